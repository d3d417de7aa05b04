// "显示全部功能": the ten operations the window hides unless asked, and every operation of the window
// writing what the command line writes from the same inputs.
#include "WindowFixture.h"

#include "window/WindowText.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <map>

using namespace listora;
using namespace listora::testing;

namespace {

// Every file of a folder, by name, with its bytes.
std::map<std::string, std::string> filesOf(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = readBytes(entry.path().string());
    return files;
}

} // namespace

class AllOperationsTest : public QObject
{
    Q_OBJECT
private slots:
    void hiddenOperationsShowOnRequest()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        QAction* showAll = nullptr;
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == QStringLiteral("显示全部功能(&A)"))
                showAll = action;
        QVERIFY(showAll);
        QVERIFY(!showAll->isChecked());
        const char* const hiddenRows[] = {"Button18", "Button19", "Button20",  "Button21",  "Button22",
                                          "cbxUser",  "Button23", "cbxDomain", "CheckBox1", "Button24",
                                          "Button25", "Button26", "Button27",  "Button28",  "edtExceptFile2"};
        for (const char* control : hiddenRows)
            QVERIFY2(!f.find<QWidget>(control)->isVisibleTo(&window), control);

        showAll->trigger();
        for (const char* control : hiddenRows)
            QVERIFY2(f.find<QWidget>(control)->isVisibleTo(&window), control);
        QVERIFY(window.allOperationsShown());

        showAll->trigger();
        QVERIFY(!f.find<QWidget>("Button18")->isVisibleTo(&window));
    }

    void everyButtonWritesWhatTheCommandLineWrites_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("operation");
        const std::pair<const char*, const char*> rows[] = {
            {"Button6", "group-by-domain"},
            {"Button7", "sort-addresses"},
            {"Button9", "merge-files"},
            {"Button8", "split-output"},
            {"Button10", "remove-duplicates"},
            {"Button13", "exclude-list"},
            {"Button15", "delete-by-keywords"},
            {"Button17", "append-suffix"},
            {"Button18", "extract-from-text"},
            {"Button19", "to-upper-case"},
            {"Button20", "to-lower-case"},
            {"Button21", "strip-illegal-chars"},
            {"Button22", "extract-user-names"},
            {"Button23", "extract-domains"},
            {"Button24", "drop-invalid-addresses"},
            {"Button25", "count-addresses"},
            {"Button26", "one-per-domain"},
            {"Button27", "extract-new-addresses"},
            {"Button29", "extract-containing"},
        };
        for (const auto& [button, operation] : rows)
            QTest::newRow(operation) << button << operation;
    }

    // Every input that any operation reads is set, so each reads what concerns it.
    void everyButtonWritesWhatTheCommandLineWrites()
    {
        QFETCH(QString, button);
        QFETCH(QString, operation);
        WindowFixture f;
        MainWindow& window = f.open();
        window.showAllOperations(true);
        const TempDir inputs, fromWindow, fromCommandLine;
        const std::string source = inputs.writeLines(
            "a.txt", {"B@x.test", "a@y.test", "A@y.test", "not an address!", "c@x.test", "see <d@z.test> here"});
        const std::string more = inputs.writeLines("b.txt", {"e@y.test", "a@y.test"});
        const std::string exclude = inputs.writeLines("exclude.txt", {"a@y.test", "c@x.test"});

        f.setSources({source, more});
        f.setOutput(fromWindow.path("out.txt"));
        for (const char* path : {"edtExceptFile", "edtExceptFile2"})
            f.find<QLineEdit>(path)->setText(Q(exclude));
        for (const char* keywords : {"Edit1", "edtGet"})
            f.find<QLineEdit>(keywords)->setText(QStringLiteral("x.test,z"));
        f.find<QLineEdit>("Edit2")->setText(QStringLiteral(";"));
        f.find<QLineEdit>("SpinEdit1")->setText(QStringLiteral("3"));
        for (const char* check : {"cbxUser", "cbxDomain", "CheckBox1"})
            f.find<QCheckBox>(check)->setChecked(true);
        QVERIFY(f.runFrom(button.toLatin1().constData()));

        const Request request{.sources = {source, more},
                              .outputPath = fromCommandLine.path("out.txt"),
                              .excludePath = exclude,
                              .keywords = "x.test,z",
                              .suffix = ";",
                              .linesPerFile = 3,
                              .append = true,
                              .withCounts = true};
        Catalogue texts;
        texts.registerMessages();
        const Result expected = runOperation(*findOperation(operation.toStdString()), request, texts);

        QCOMPARE(expected.outcome, Outcome::Done);
        QCOMPARE(f.boxes->infos, QStringList{displayText(expected.message)});
        QCOMPARE(filesOf(fromWindow.folder()), filesOf(fromCommandLine.folder()));
    }
};

QTEST_MAIN(AllOperationsTest)
#include "AllOperationsTest.moc"
