// The clean tab: the recipe run from its check boxes over a table's column, its files, its results
// by reason, and the choices it keeps.
#include "WindowFixture.h"

#include "window/BoxLines.h"
#include "window/CleanTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace listora;
using namespace listora::testing;

namespace {

QWidget* cleanTab(const WindowFixture& f)
{
    return f.find<QWidget>("cleanTab");
}

template <class Control> Control* onCleanTab(const WindowFixture& f, const char* name)
{
    return cleanTab(f)->findChild<Control*>(QString::fromLatin1(name));
}

} // namespace

class CleanTabTest : public QObject
{
    Q_OBJECT
private slots:
    // A CRM export as it comes (byte-order mark, CR LF, quoted names with commas, a repeat differing by
    // case, a malformed address, a role account, a provider's typo, a bounced address) cleaned on its
    // email column: whole records kept, every removed one in the rejected file, the counts by reason.
    void cleansATableColumnAndShowsWhyLinesWent()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        f.find<QTabWidget>(componentName::tabs)->setCurrentWidget(cleanTab(f));
        const std::string source = f.configFolder.write("s.csv", "\xEF\xBB\xBFname,email,city\r\n"
                                                                 "\"Lee, Al\",Al@Example.com,Oslo\r\n"
                                                                 "ann,al@example.com,Rome\r\n"
                                                                 "eve,not-an-address,Nice\r\n"
                                                                 "adm,admin@shop.com,Lyon\r\n"
                                                                 "typo,x@gmial.com,Bonn\r\n"
                                                                 "\"Smith, J\",bounced@z.com,Rome\r\n");
        const std::string except = f.configFolder.writeLines("ex.txt", {"BOUNCED@Z.COM"});
        const std::string out = f.configFolder.path("out.csv");
        const std::string rejected = f.configFolder.path("rej.csv");
        // The list tab's sources and output are the clean tab's.
        f.setSources({source});
        f.setOutput(out);
        QCOMPARE(onCleanTab<QPlainTextEdit>(f, "cleanSources")->toPlainText(), Q(source + "\n"));
        QCOMPARE(onCleanTab<QLineEdit>(f, "cleanOutput")->text(), Q(out));

        auto* column = onCleanTab<QComboBox>(f, "keyColumn");
        QCOMPARE(column->count(), 4);
        column->setCurrentIndex(column->findText(QStringLiteral("email")));
        onCleanTab<QCheckBox>(f, "CleanTypos")->setChecked(true);
        onCleanTab<QCheckBox>(f, "CleanRole")->setChecked(true);
        onCleanTab<QPlainTextEdit>(f, "cleanExcludeFiles")->setPlainText(Q(except));
        QVERIFY(onCleanTab<QCheckBox>(f, "CleanExclude")->isChecked()); // naming a file checks its step
        onCleanTab<QLineEdit>(f, "cleanRejectedFile")->setText(Q(rejected));
        QVERIFY(f.runFrom("cleanStart"));

        QCOMPARE(f.boxes->warnings + f.boxes->errors, QStringList());
        QCOMPARE(readBytes(out), std::string("name,email,city\r\n"
                                             "\"Lee, Al\",Al@Example.com,Oslo\r\n"
                                             "typo,x@gmail.com,Bonn\r\n"));
        QCOMPARE(readBytes(rejected), std::string("name,email,city,reason\r\n"
                                                  "ann,al@example.com,Rome,duplicate\r\n"
                                                  "eve,not-an-address,Nice,malformed\r\n"
                                                  "adm,admin@shop.com,Lyon,role-account\r\n"
                                                  "typo,x@gmial.com,Bonn,typo-fixed x@gmail.com\r\n"
                                                  "\"Smith, J\",bounced@z.com,Rome,excluded\r\n"));
        // The results show on the clean tab, by reason (every step that ran, none the ones left out), the
        // fixed typo included; the list tab's stay hidden.
        QVERIFY(f.find<QWidget>("resultsPanel")->isHidden());
        const auto* counts = cleanTab(f)->findChild<QLabel*>(QStringLiteral("cleanResultCounts"));
        QCOMPARE(counts->text(), QStringLiteral("读取 6 行，写入 2 行；空行 0；书写不规范的行 1；角色账号 1；"
                                                "排除地址文件中有的行 1；重复的行 1；修正了域名拼写的地址 1"));
        QVERIFY(cleanTab(f)->findChild<QPushButton*>(QStringLiteral("cleanUndoButton"))->isVisibleTo(&window));
        QVERIFY(onCleanTab<QPushButton>(f, "cleanStart")->isEnabled());
    }

    // A bounce export is a table: a folder holding one, dropped on the exclude box, lists its files
    // (each once, however often dropped), and its key column, chosen from its header, is what is
    // excluded, here from a list of plain lines. Read whole, its lines would exclude nothing.
    void excludesByTheKeyColumnOfADroppedExport()
    {
        WindowFixture f;
        f.open();
        TempDir bounces;
        const std::string bounced = bounces.write("bounced.csv", "email,reason\r\n"
                                                                 "B@X.COM,hard bounce\r\n"
                                                                 "\"c@x.com\",\"mailbox full, retry\"\r\n");
        const std::string out = f.configFolder.path("out.txt");
        f.setSources({f.configFolder.writeLines("a.txt", {"a@x.com", "b@x.com", "c@x.com"})});
        f.setOutput(out);
        auto* excludeBox = onCleanTab<QPlainTextEdit>(f, "cleanExcludeFiles");
        for (int drop = 0; drop < 2; ++drop)
            f.window->addDroppedFiles(excludeBox->viewport(), {Q(bounces.folder())});
        QCOMPARE(boxLines(*excludeBox), QStringList{Q(bounced)});
        QCOMPARE(boxLines(*f.find<QPlainTextEdit>(componentName::sourceList)).size(), 1);

        auto* column = onCleanTab<QComboBox>(f, "excludeKeyColumn");
        QCOMPARE(column->currentIndex(), 0); // whole lines until a column is chosen
        QVERIFY(onCleanTab<QCheckBox>(f, "excludeKeyColumnHeader")->isChecked());
        column->setCurrentIndex(column->findText(QStringLiteral("email")));
        QCOMPARE(f.find<CleanTab>("cleanTab")->recordOptions().excludeColumn, std::string("email"));
        QVERIFY(f.runFrom("cleanStart"));
        QCOMPARE(f.boxes->warnings + f.boxes->errors, QStringList());
        QCOMPARE(readLines(out), (std::vector<std::string>{"a@x.com"}));
    }

    // The counts of the last clean go to a JSON file the user names, proposed beside the output; a
    // file already there is replaced only when the user says so.
    void savesTheReportAsJson()
    {
        WindowFixture f;
        f.open();
        f.setSources({f.configFolder.writeLines("a.txt", {"a@x.com", "A@x.com", ""})});
        f.setOutput(f.configFolder.path("out.txt"));
        auto* save = onCleanTab<QPushButton>(f, "cleanSaveReportButton");
        QVERIFY(!save->isVisibleTo(cleanTab(f)));
        QVERIFY(f.runFrom("cleanStart"));
        QVERIFY(save->isVisibleTo(cleanTab(f)));

        const std::string kept = f.configFolder.writeLines("r.json", {"a list, not a report"});
        f.boxes->saveAnswers << Q(f.configFolder.path("r")); // the extension is added
        f.boxes->answer = false;
        save->click();
        QCOMPARE(f.boxes->dialogFolders, QStringList{Q(f.configFolder.path("out.json"))});
        QCOMPARE(f.boxes->questions.size(), 1);
        QCOMPARE(readLines(kept), std::vector<std::string>{"a list, not a report"});

        f.boxes->saveAnswers << Q(kept);
        f.boxes->answer = true;
        save->click();
        const std::string json = readBytes(kept);
        for (const char* part : {"\"operation\": \"clean\"", "\"read\": 3", "\"written\": 1", "\"reason\": \"blank\"",
                                 "\"reason\": \"duplicate\""})
            QVERIFY2(json.find(part) != std::string::npos, part);
        QCOMPARE(f.boxes->warnings + f.boxes->errors, QStringList());

        f.boxes->saveAnswers << QStringLiteral("/no/such/folder/r.json"); // a failure is said, not hidden
        save->click();
        QCOMPARE(f.boxes->warnings,
                 QStringList{QStringLiteral("无法写入 JSON 报告“/no/such/folder/r.json”：没有这个文件或文件夹")});
    }

    // On its tab, Alt and the start button's letter starts the run, as on the list tab.
    void startsFromTheKeyboard()
    {
        WindowFixture f;
        MainWindow& window = f.openActive();
        f.find<QTabWidget>(componentName::tabs)->setCurrentWidget(cleanTab(f));
        f.setSources({f.configFolder.writeLines("a.txt", {"b@x.com", "B@x.com"})});
        f.setOutput(f.configFolder.path("out.txt"));
        QSignalSpy finished(&window.runner(), &OperationRunner::finished);
        QTest::keyClick(&window, Qt::Key_R, Qt::AltModifier);
        QVERIFY(finished.wait(30000));
        QCOMPARE(readLines(f.configFolder.path("out.txt")), std::vector<std::string>{"b@x.com"});
    }

    // Before a clean replaces a file it reads (an exclude file here, as its rejected-lines file), the
    // window asks; a no leaves every file as it was.
    void asksBeforeReplacingAFileItReads()
    {
        WindowFixture f;
        f.open();
        const std::string except = f.configFolder.writeLines("ex.txt", {"a@x.com"});
        f.setSources({f.configFolder.writeLines("a.txt", {"a@x.com", "b@x.com"})});
        f.setOutput(f.configFolder.path("out.txt"));
        onCleanTab<QPlainTextEdit>(f, "cleanExcludeFiles")->setPlainText(Q(except));
        onCleanTab<QLineEdit>(f, "cleanRejectedFile")->setText(Q(except));
        f.boxes->answer = false;
        QVERIFY(!f.runFrom("cleanStart"));
        QCOMPARE(f.boxes->questions.size(), 1);
        QVERIFY(f.boxes->questions.front().startsWith(Q("\"" + except + "\"")));
        QCOMPARE(readLines(except), std::vector<std::string>{"a@x.com"});
        QVERIFY(!fileExists(f.configFolder.path("out.txt")));
    }

    // An edit on the clean tab is an edit of the window's one source list and output.
    void sharesTheSourcesAndOutputWithTheListTab()
    {
        WindowFixture f;
        f.open();
        onCleanTab<QPlainTextEdit>(f, "cleanSources")->setPlainText(QStringLiteral("/a.csv\n/b.csv\n"));
        onCleanTab<QLineEdit>(f, "cleanOutput")->setText(QStringLiteral("/out.csv"));
        QCOMPARE(boxLines(*f.find<QPlainTextEdit>(componentName::sourceList)), (QStringList{"/a.csv", "/b.csv"}));
        QCOMPARE(f.find<QLineEdit>(componentName::outputPath)->text(), QStringLiteral("/out.csv"));
        QCOMPARE(f.find<QLabel>(componentName::sourceCount)->text(), QStringLiteral("2个"));
    }

    // A step that needs a file and names none is said so, and nothing runs.
    void refusesACheckedStepWithoutItsFile()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        f.setSources({f.configFolder.writeLines("a.txt", {"a@x.com"})});
        f.setOutput(f.configFolder.path("out.txt"));
        onCleanTab<QCheckBox>(f, "CleanBlocked")->setChecked(true);
        onCleanTab<QPushButton>(f, "cleanStart")->click();
        QVERIFY(!window.isRunning());
        QCOMPARE(f.boxes->warnings, QStringList{QStringLiteral("已勾选的这一步还没有选择文件：删除这些域名的地址：")});
        QVERIFY(!fileExists(f.configFolder.path("out.txt")));
    }
};

QTEST_MAIN(CleanTabTest)
#include "CleanTabTest.moc"
