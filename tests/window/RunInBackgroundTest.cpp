// Operations run on a worker thread: the window stays live, shows the run and can cancel it.
#include "WindowFixture.h"

#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace listora;
using namespace listora::testing;

namespace {

// A source the run blocks on until the test feeds it: the run is certainly going meanwhile.
class FeedSource
{
public:
    explicit FeedSource(std::string path) : m_path(std::move(path)) { ::mkfifo(m_path.c_str(), 0600); }
    const std::string& path() const { return m_path; }
    ~FeedSource() { end(); }
    // Writes the bytes, the stream left open; the first write waits for the run to open it.
    void write(const std::string& bytes)
    {
        if (m_fd < 0)
            m_fd = ::open(m_path.c_str(), O_WRONLY);
        QVERIFY(m_fd >= 0);
        for (size_t written = 0; written < bytes.size();) {
            const ssize_t n = ::write(m_fd, bytes.data() + written, bytes.size() - written);
            if (n <= 0)
                break;
            written += static_cast<size_t>(n);
        }
    }
    void end()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // Writes the bytes and ends the stream.
    void feed(const std::string& bytes)
    {
        write(bytes);
        end();
    }

private:
    std::string m_path;
    int m_fd = -1;
};

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class RunInBackgroundTest : public QObject
{
    Q_OBJECT
private slots:
    void windowStaysLiveAndStartsNoSecondRun()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        window.show();
        FeedSource source(f.programFolder.path("feed"));
        f.setSources({source.path()});
        f.setOutput(f.programFolder.path("out.txt"));
        QSignalSpy finished(&window.runner(), &OperationRunner::finished);

        f.button(mergeFiles)->click();
        QVERIFY(window.isRunning());
        QVERIFY(f.find<QWidget>(componentName::busyPanel)->isVisible());
        QVERIFY(f.find<QPushButton>(componentName::cancelButton)->isEnabled());
        for (const char* input :
             {operationOf(sortAddresses).row.button, operationOf(countAddresses).row.button, componentName::sourceList,
              componentName::outputPath, componentName::linesPerFile, componentName::chooseSourcesButton})
            QVERIFY2(!f.find<QWidget>(input)->isEnabled(), input);
        f.button(countAddresses)->click(); // a second run cannot start
        window.startOperation(operationOf(countAddresses));

        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(5);
        QTRY_VERIFY(ticks >= 5); // the event loop turns while the run waits for its source
        QVERIFY(window.isRunning());
        // A stream's size is not known: the bar names the phase, as text it draws, and moves without a
        // percentage; once bytes come, it counts them.
        const auto* bar = f.find<QProgressBar>(componentName::progressBar);
        QTRY_COMPARE(bar->text(), QStringLiteral("正在读取"));
        QCOMPARE(bar->maximum(), 0);
        source.write("b@x.test\n");
        QTRY_VERIFY2(bar->text().startsWith(QStringLiteral("正在读取 9")), qPrintable(bar->text()));
        source.feed("A@y.test\n");
        QVERIFY(finished.wait(30000));

        QCOMPARE(f.shownReports(), QStringList{QStringLiteral("整理完成！最后输出总个数[2], 原总个数[2]！")});
        QCOMPARE(readBytes(f.programFolder.path("out.txt")), std::string("b@x.test\r\nA@y.test\r\n"));
        QVERIFY(!f.find<QWidget>(componentName::busyPanel)->isVisible());
        QVERIFY(f.button(sortAddresses)->isEnabled());
    }

    void cancelLeavesTheOutputAsItWas()
    {
        WindowFixture f;
        MainWindow& window = f.openActive();
        QVERIFY(window.isActiveWindow());
        FeedSource source(f.programFolder.path("feed"));
        const std::string out = f.programFolder.write("out.txt", "old line\n");
        f.setSources({source.path()});
        f.setOutput(out);
        QSignalSpy finished(&window.runner(), &OperationRunner::finished);

        f.button(sortAddresses)->click();
        QVERIFY(window.isRunning());
        QTest::keyClick(&window, Qt::Key_Escape); // the run stops while it still waits for its source
        QVERIFY(finished.wait(30000));

        QCOMPARE(f.boxes->infos, QStringList{QStringLiteral("整理已取消！")});
        QCOMPARE(readBytes(out), std::string("old line\n"));
        QCOMPARE(filesIn(f.programFolder.folder()), (std::vector<std::string>{"feed", "out.txt"}));
    }

    void closingDuringARunAsksToCancelThenCloses()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        window.show();
        FeedSource source(f.programFolder.path("feed"));
        const std::string out = f.programFolder.write("out.txt", "old line\n");
        f.setSources({source.path()});
        f.setOutput(out);
        QSignalSpy finished(&window.runner(), &OperationRunner::finished);
        f.button(removeDuplicates)->click();

        f.boxes->answer = false;
        QVERIFY(!window.close());
        QVERIFY(window.isRunning());
        f.boxes->answer = true;
        QVERIFY(!window.close()); // closes once the run has stopped
        QCOMPARE(f.boxes->questions, (QStringList{QStringLiteral("正在整理，要取消并退出吗？"),
                                                  QStringLiteral("正在整理，要取消并退出吗？")}));
        QVERIFY(finished.wait(30000));

        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(readBytes(out), std::string("old line\n"));
        QVERIFY(fileExists(f.settingsPath()));
        QCOMPARE(f.boxes->infos, QStringList()); // no report on the way out
    }
};

QTEST_MAIN(RunInBackgroundTest)
#include "RunInBackgroundTest.moc"
