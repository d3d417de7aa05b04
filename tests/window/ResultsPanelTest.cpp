// After a run: the results panel, the output as the next sources, domain statistics, undo of the last
// run, the question before an output replaces an input, and the close question that follows the run.
#include "WindowFixture.h"

#include "window/DomainChart.h"
#include "window/ResultsPanel.h"

#include <QSplitter>
#include <QTableWidget>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace listora;
using namespace listora::testing;

namespace {

// Gives the inode number of the file at the path, or 0 when stat fails. The undo test compares it
// before and after to show the path still names the very file it named before the run.
ino_t inodeOf(const std::string& path)
{
    struct stat st {
    };
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Reads a label's text by object name. The result of find is dereferenced without a check.
QString labelText(const WindowFixture& f, const char* name)
{
    return f.find<QLabel>(name)->text();
}

} // namespace

// Each private slot is one Qt Test case, run in order by QTEST_MAIN below. Each case sets up its
// own fixture or temporary folder, so no files or window state pass from one case to the next.
class ResultsPanelTest : public QObject
{
    Q_OBJECT
private slots:
    void aDoneRunFillsThePanelInsteadOfABox()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        // Four lines: one blank, and two that differ only in letter case. The expected numbers
        // below are 4 read, 1 duplicate and 3 written, with the blank line among the three
        // written.
        const std::string source = f.programFolder.writeLines("a.txt", {"b@x.test", "", "B@X.test", "a@y.test"});
        const std::string out = f.programFolder.path("out.txt");
        f.setSources({source});
        f.setOutput(out);
        QVERIFY(f.runFrom(removeDuplicates));

        // The success box is off at first, so a finished run raises no info box and its report
        // goes to the panel's labels.
        QCOMPARE(f.boxes->infos, QStringList());
        QCOMPARE(labelText(f, "resultReport"), QStringLiteral("整理完成！最后输出总个数[3], 原总个数[4]！"));
        QCOMPARE(labelText(f, "resultCounts"), QStringLiteral("读取 4 行，写入 3 行；重复的行 1"));
        QCOMPARE(window.resultsPanel().previewText(), QStringLiteral("\na@y.test\nB@X.test"));

        QList<QUrl> opened;
        // The recorder stands in for the desktop opener, so clicking opens nothing. The URLs
        // arrive in click order: the output file first, then the folder that holds it.
        window.resultsPanel().setUrlOpener([&opened](const QUrl& url) { opened << url; });
        f.find<QPushButton>("openFileButton")->click();
        f.find<QPushButton>("openFolderButton")->click();
        QCOMPARE(opened, (QList<QUrl>{QUrl::fromLocalFile(Q(out)), QUrl::fromLocalFile(Q(f.programFolder.folder()))}));

        // The output path becomes the whole source list, ending in a newline like every path the
        // list holds.
        f.find<QPushButton>("useAsSourcesButton")->click();
        QCOMPARE(f.find<QPlainTextEdit>(componentName::sourceList)->toPlainText(), Q(out + "\n"));

        // The box comes back for those who want it.
        window.setSuccessBoxShown(true);
        QVERIFY(f.runFrom(removeDuplicates));
        // Exactly one info box arrives after the switch, so the first run added none.
        QCOMPARE(f.boxes->infos.size(), 1);
    }

    // A long path among the files written, on either tab, neither widens the window nor pushes the
    // buttons beside it out of sight.
    void aLongPathKeepsTheWindowAsItWas()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize before = window.size();
        // A folder name of 200 characters makes every written path far wider than the panel.
        const std::string folder = f.programFolder.path(std::string(200, 'd'));
        std::filesystem::create_directories(folder);
        f.setSources({f.programFolder.writeLines("a.txt", {"b@x.test", "B@x.test"})});
        f.setOutput(folder + "/out.txt");
        // Flushes pending layout requests so the new texts are laid out before anything is
        // measured. The suffix "penFolderButton" matches folder buttons whose names begin with
        // either "o" or "O", and each visible one must end at or before the window's right edge.
        const auto keepsItsSize = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCOMPARE(window.size(), before);
            QVERIFY(window.minimumSizeHint().width() <= before.width());
            for (const QPushButton* open : window.findChildren<QPushButton*>())
                if (open->isVisible() && open->objectName().endsWith(QStringLiteral("penFolderButton")))
                    QVERIFY(open->mapTo(&window, QPoint(open->width(), 0)).x() <= window.width());
        };
        QVERIFY(f.runFrom(removeDuplicates));
        keepsItsSize();
        // The clean tab has its own run and results, so the same checks are made there too.
        f.find<QTabWidget>(componentName::tabs)->setCurrentWidget(f.find<QWidget>("cleanTab"));
        QVERIFY(f.runFrom("cleanStart"));
        keepsItsSize();
    }

    // The results take room below the operation rows, split as the user last left it, and the split
    // outlives the session.
    void resultsShareASplitThatIsRemembered()
    {
        WindowFixture f;
        // Written before the window opens, so the start reads a split of 100 and 300.
        f.programFolder.write("tools-setting.ini", "resultssplit=100,300\r\n");
        MainWindow& window = f.open();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        f.setSources({f.programFolder.writeLines("a.txt", {"b@x.test", "a@y.test"})});
        f.setOutput(f.programFolder.path("out.txt"));
        QVERIFY(f.runFrom(sortAddresses));

        const QList<int> sizes = f.find<QSplitter>("resultsSplit")->sizes();
        QCOMPARE(sizes.size(), 2);
        // Only the order of the two sizes is checked, since the laid-out sizes depend on the
        // window. The message shows both sizes on failure.
        QVERIFY2(sizes[0] > 0 && sizes[0] < sizes[1], qPrintable(QStringLiteral("%1,%2").arg(sizes[0]).arg(sizes[1])));
        QVERIFY(window.close());
        // After closing, the stored split entry is still in the settings file for the next
        // session.
        QVERIFY(readBytes(f.settingsPath()).find("resultssplit=100,300") != std::string::npos);
    }

    // The preview reads the head of the output only, so a huge output shows at once.
    void previewReadsOnlyTheHeadOfAHugeFile()
    {
        TempDir dir;
        std::string lines;
        for (int i = 0; i < 300; ++i)
            lines += "user" + std::to_string(i) + "@example.test\r\n";
        const std::string huge = dir.write("huge.txt", lines);
        QVERIFY(::truncate(huge.c_str(), 1LL << 30) == 0); // 1 GiB, the rest a hole of NUL bytes
        const QStringList preview =
            ResultsPanel::headLines(Q(huge), ResultsPanel::kPreviewLines).split(QLatin1Char('\n'));
        QCOMPARE(preview.size(), 200);
        QCOMPARE(preview.front(), QStringLiteral("user0@example.test"));
        QCOMPARE(preview.back(), QStringLiteral("user199@example.test"));
        // A file that is not there gives an empty string rather than a failure.
        QCOMPARE(ResultsPanel::headLines(Q(dir.path("missing.txt")), 200), QString());
    }

    // Sorting a source into itself: the window asks once, and undo brings the very file back.
    void undoPutsAReplacedSourceBackByteForByte()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        // Mixes CR LF and LF endings and adds two bytes above 0x7F, so only a byte-exact restore
        // compares equal.
        const std::string original = "b@x.test\r\na@x.test\n\xd5\xfb\r\n";
        const std::string source = f.programFolder.write("list.txt", original);
        const ino_t inode = inodeOf(source);
        f.setSources({source});
        // Output and source are the same path, which is what raises the replace question.
        f.setOutput(source);
        QVERIFY(f.runFrom(sortAddresses));
        QCOMPARE(f.boxes->questions.size(), 1);
        // The question opens with the source path in double quotes, followed by a newline.
        QVERIFY(f.boxes->questions.front().startsWith(Q("\"" + source + "\"\n")));
        QVERIFY(readBytes(source) != original);
        QVERIFY(f.find<QPushButton>("undoButton")->isVisibleTo(&window));

        f.find<QPushButton>("undoButton")->click();
        QCOMPARE(readBytes(source), original);
        // The same inode after undo means the path names the very file it did before, not a copy
        // put in its place.
        QCOMPARE(inodeOf(source), inode);
        QCOMPARE(f.boxes->infos, QStringList{QStringLiteral("已撤销上次整理：文件已恢复原样。")});
        QVERIFY(!f.find<QPushButton>("undoButton")->isVisibleTo(&window));
        // Undo leaves no backup or other file behind in the folder.
        QCOMPARE(fileNames(f.programFolder.folder()), (std::vector<std::string>{"list.txt"}));

        QVERIFY(f.runFrom(sortAddresses)); // asked once only
        QCOMPARE(f.boxes->questions.size(), 1);
    }

    // Undo removes what the run created; the next run removes the backups of the one before, and no
    // file of the user's.
    void undoRemovesCreatedFilesAndOnlyTheWindowsBackupsGo()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        const std::string source = f.programFolder.writeLines("a.txt", {"b", "a"});
        const std::string out = f.programFolder.writeLines("out.txt", {"old"});
        // The user's own file takes backup number 1, so the window's backups must use other
        // numbers.
        f.programFolder.write("out.txt.~1~", "the user's own");
        f.setSources({source});
        f.setOutput(out);
        QVERIFY(f.runFrom(sortAddresses));
        // The first backup skips the taken number 1 and lands at 2. It holds the old output with a
        // CR LF line end.
        QCOMPARE(readBytes(out + ".~2~"), std::string("old\r\n"));
        QVERIFY(f.runFrom(sortAddresses));
        QVERIFY(!fileExists(out + ".~2~")); // the last run's backup went
        QCOMPARE(readBytes(out + ".~1~"), std::string("the user's own"));
        // The second run's backup takes number 3 and holds the first run's sorted output; the
        // user's number 1 is untouched.
        QCOMPARE(readBytes(out + ".~3~"), std::string("a\r\nb\r\n"));

        f.find<QLineEdit>(componentName::keywords)->setText(QStringLiteral("a"));
        QVERIFY(f.runFrom(deleteByKeywords)); // creates out_Del.txt
        QVERIFY(fileExists(f.programFolder.path("out_Del.txt")));
        // Undo reverses the keyword run only: the file it created goes, and out.txt is as the sort
        // left it.
        window.undoLastRun();
        QVERIFY(!fileExists(f.programFolder.path("out_Del.txt")));
        QCOMPARE(readBytes(out), std::string("a\r\nb\r\n"));

        // A file changed since the run is left as it is, and said so.
        QVERIFY(f.runFrom(sortAddresses));
        f.programFolder.write("out.txt", "edited by hand since");
        window.undoLastRun();
        QCOMPARE(readBytes(out), std::string("edited by hand since"));
        // Exactly one warning reports that the changed file was left as it is.
        QCOMPARE(f.boxes->warnings.size(), 1);
    }

    // Four addresses remain once the blank line is dropped. Domains are counted without regard to
    // case, so big.test has 3 of 4 (75.00%) and small.test 1 of 4 (25.00%). Each is shown with a
    // leading @, the larger first.
    void domainStatisticsShowTheLargestFirstAndExportThem()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        f.setSources(
            {f.programFolder.writeLines("a.txt", {"a@small.test", "b@big.test", "c@BIG.test", "", "d@big.test"})});
        f.find<QPushButton>("domainStatsButton")->click();
        auto* chart = window.findChild<DomainChart*>();
        QVERIFY(chart);
        // The spy is made after the click, so this relies on counted arriving later through the
        // event loop, within 30 seconds.
        QSignalSpy counted(chart, &DomainChart::counted);
        QVERIFY(counted.wait(30000));
        auto* table = chart->findChild<QTableWidget*>(QStringLiteral("domainTable"));
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("@big.test"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("3"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("75.00%"));
        // Sorting by count ascending puts small.test first. The export below still lists the
        // larger first, so the export does not follow the table's sort.
        table->sortItems(1, Qt::AscendingOrder);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("@small.test"));

        const std::string csv = f.programFolder.path("domains.csv");
        QVERIFY(chart->exportCsv(Q(csv)));
        // A header row, then one row per domain with its count and percentage, each row ending in
        // CR LF.
        QCOMPARE(readBytes(csv), std::string("域名,个数,比例\r\n@big.test,3,75.00%\r\n@small.test,1,25.00%\r\n"));
    }

    // The question on closing follows the run: answered after the run ended, yes still quits.
    void closeQuestionAnsweredAfterTheRunEndedQuits()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        window.show();
        const std::string fifo = f.programFolder.path("feed");
        // The run blocks reading the FIFO until something writes to it, so it is certainly going
        // when close is asked.
        QVERIFY(::mkfifo(fifo.c_str(), 0600) == 0);
        f.setSources({fifo});
        f.setOutput(f.programFolder.path("out.txt"));
        QSignalSpy finished(&window.runner(), &OperationRunner::finished);
        f.button(sortAddresses)->click();
        QVERIFY(window.isRunning());
        f.boxes->whileAsking = [&] { // the run ends while the question is open
            // Opening the FIFO for writing, writing one line and closing it lets the run read to
            // the end of the stream. The wait makes sure finished has come before the answer
            // returns.
            const int fd = ::open(fifo.c_str(), O_WRONLY);
            QVERIFY(fd >= 0);
            QVERIFY(::write(fd, "a\n", 2) == 2);
            ::close(fd);
            QVERIFY(finished.wait(30000));
        };
        // Close still succeeds and hides the window, though the run the question was about has
        // already ended.
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
    }

    void theSourceListHoldsEachPathOnceAndTakesFileUris()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        std::filesystem::create_directories(f.programFolder.path("dir"));
        const std::string a = f.programFolder.writeLines("dir/a.txt", {"x@a.test"});
        window.addDroppedFiles(&window, {Q(f.programFolder.path("dir"))});
        // The folder is dropped, then the folder again together with the file inside it. The list
        // ends with that file once, so a dropped folder adds its files and a path already listed
        // is not added again.
        window.addDroppedFiles(&window, {Q(f.programFolder.path("dir")), Q(a)});
        QCOMPARE(f.find<QPlainTextEdit>(componentName::sourceList)->toPlainText(), Q(a + "\n"));

        f.setSources({"file://" + a});
        f.setOutput(f.programFolder.path("out.txt"));
        QVERIFY(f.runFrom(mergeFiles));
        QCOMPARE(readBytes(f.programFolder.path("out.txt")), std::string("x@a.test\r\n"));
    }
};

// QTEST_MAIN supplies main, which creates the application and runs the slots. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ResultsPanelTest)
#include "ResultsPanelTest.moc"
