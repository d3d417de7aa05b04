// The settings file: what closing the window writes, and what the next start reads back.
#include "WindowFixture.h"

#include "window/BoxLines.h"
#include "window/CleanTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <sys/stat.h>

using namespace listora;
using namespace listora::testing;

namespace {

// What a control holds, as one text: a check box gives "1" or "0".
QString valueOf(const QWidget* control)
{
    // qobject_cast yields null for any other type, and for a null control too. A name found on no
    // control, or on a type not listed, therefore gives the marker text and fails the comparison
    // visibly instead of crashing.
    if (auto* check = qobject_cast<const QCheckBox*>(control))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* box = qobject_cast<const QPlainTextEdit*>(control))
        return box->toPlainText();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return QStringLiteral("<unknown control>");
}

// Shows the window, makes the fixture answer yes to any question on the way out, and requires the
// close to go through. That close is what writes the settings file the tests then read.
void closeConfirmed(WindowFixture& f)
{
    f.window->show();
    f.boxes->answer = true;
    QVERIFY(f.window->close());
}

} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT
private slots:
    // The source list is written as one comma-separated line, with a path holding a space put in
    // double quotes. The other inputs follow in a fixed order, carrying design values where the
    // test set nothing, such as 200000 lines per file.
    void closingWritesTheInputsInOrder()
    {
        WindowFixture f;
        f.open();
        f.find<QPlainTextEdit>(componentName::sourceList)
            ->setPlainText(QStringLiteral("/mail/a.txt\n/my mail/b.txt\n"));
        f.find<QLineEdit>(componentName::outputPath)->setText(QStringLiteral("/out.txt"));
        closeConfirmed(f);

        std::vector<std::string> lines = readLines(f.settingsPath());
        // The file holds 24 fixed lines plus the geometry line. The geometry value depends on the
        // window, so only its 15-character name and = are checked before the line is dropped.
        QCOMPARE(lines.size(), size_t(25));
        QCOMPARE(lines.back().substr(0, 15), std::string("windowgeometry="));
        lines.pop_back();
        QCOMPARE(lines, (std::vector<std::string>{
                            "sourceaddrlist=/mail/a.txt,\"/my mail/b.txt\"",
                            "soutaddr=/out.txt",
                            "count=200000",
                            "cbuser=0",
                            "CheckBox1=0",
                            "cbdomain=0",
                            "cbdelete=0",
                            "showall=0",
                            "successbox=0",
                            "backups=last",
                            "columnheader=1",
                            "cleantrim=1",
                            "cleanblank=1",
                            "cleanlower=0",
                            "cleanmalformed=1",
                            "cleantypos=0",
                            "cleanrole=0",
                            "cleanblocked=0",
                            "cleanexclude=0",
                            "cleanduplicates=1",
                            "cleanoneperdomain=0",
                            "cleansort=0",
                            "cleancolumnheader=1",
                            "cleanexcludecolumnheader=1",
                        }));

        // Reopening the fixture makes a new window that reads the file just written.
        f.open(); // the next start reads them back
        QCOMPARE(boxLines(*f.find<QPlainTextEdit>(componentName::sourceList)),
                 (QStringList{"/mail/a.txt", "/my mail/b.txt"}));
        // The count label reflects the two paths. The deleted-file caption is derived from the
        // output name: out.txt gives out_Del.txt.
        QCOMPARE(f.find<QLabel>(componentName::sourceCount)->text(), QStringLiteral("2个"));
        QCOMPARE(f.find<QLabel>(componentName::deletedFileCaption)->text(),
                 QStringLiteral("删除的行总会写入[out_Del.txt]"));
    }

    void everyInputRoundTrips()
    {
        WindowFixture f;
        f.open();
        // "12x" is not a number, yet lines per file comes back as typed, so the text is stored
        // exactly as it stands.
        const std::pair<const char*, const char*> texts[] = {
            {componentName::excludePath, "/ex.txt"}, {componentName::knownAddressesPath, "/ex2.txt"},
            {componentName::keywords, "spam,ads"},   {componentName::containingKeywords, "@b.test"},
            {componentName::linesPerFile, "12x"},
        };
        for (const auto& [name, text] : texts)
            f.find<QLineEdit>(name)->setText(QString::fromUtf8(text));
        for (const char* check : {componentName::appendUserNames, componentName::countPerDomain,
                                  componentName::appendDomains, componentName::keepDeletedLines})
            f.find<QCheckBox>(check)->setChecked(true);
        // The semicolon is set only to show that it does not come back; the next start shows the
        // design comma.
        f.find<QLineEdit>(componentName::suffix)->setText(QStringLiteral(";"));
        closeConfirmed(f);

        f.open();
        for (const auto& [name, text] : texts)
            QCOMPARE(f.find<QLineEdit>(name)->text(), QString::fromUtf8(text));
        for (const char* check : {componentName::appendUserNames, componentName::countPerDomain,
                                  componentName::appendDomains, componentName::keepDeletedLines})
            QVERIFY(f.find<QCheckBox>(check)->isChecked());
        QCOMPARE(f.find<QLineEdit>(componentName::suffix)->text(), QStringLiteral(",")); // never stored
    }

    // Kept under names of their own, after the inputs; a file without them opens the window as before.
    void windowStateRoundTrips()
    {
        WindowFixture f;
        // Language files are put in place so that "en" can be chosen and its captions appear after
        // the restart.
        f.shipLanguages();
        MainWindow& window = f.open();
        QVERIFY(!window.allOperationsShown());
        window.showAllOperations(true);
        window.chooseLanguage("en");
        window.show();
        window.setGeometry(QRect(QPoint(40, 30), QSize(740, 600)));
        // Waits until the geometry has taken effect, so the value saved on close is the one asked
        // for.
        QTRY_COMPARE(window.geometry(), QRect(QPoint(40, 30), QSize(740, 600)));
        closeConfirmed(f);
        const std::vector<std::string> lines = readLines(f.settingsPath());
        // Each line is looked for anywhere in the file, not at a fixed position.
        for (const char* line : {"showall=1", "language=en"})
            QVERIFY2(std::find(lines.begin(), lines.end(), line) != lines.end(), line);

        MainWindow& again = f.open();
        QVERIFY(again.allOperationsShown());
        QVERIFY(f.button(extractFromText)->isVisibleTo(&again));
        // The English caption carries & before its mnemonic letter.
        QCOMPARE(f.button(groupByDomain)->text(), QStringLiteral("&Group by domain"));
        QCOMPARE(again.geometry(), QRect(QPoint(40, 30), QSize(740, 600)));
    }

    void oneEmptySourceLineIsWrittenAsTwoQuotes()
    {
        WindowFixture f;
        f.open();
        f.find<QPlainTextEdit>(componentName::sourceList)->setPlainText(QStringLiteral("\n"));
        closeConfirmed(f);
        // Two double quotes stand for one empty path, so the file can tell one empty line apart
        // from no source line at all. The reading rows below show these giving counts of 1 and 0.
        QCOMPARE(readLines(f.settingsPath()).front(), std::string("sourceaddrlist=\"\""));
    }

    // Each row is one settings line and the control it should set. Names match without regard to
    // case. A check box trims its value and is checked only on exactly "1". Lines per file keeps
    // its blanks, but an empty or blank value leaves 200000. The first soutaddr wins over a later
    // one. Lines without = are skipped, and the lines after them are still read.
    void readingAppliesEachLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quoted path") << QByteArray("sourceaddrlist=a.txt,\"/my mail/b.txt\"")
                                     << componentName::sourceList << "a.txt\n/my mail/b.txt\n";
        QTest::newRow("two quotes: one empty line")
            << QByteArray("sourceaddrlist=\"\"") << componentName::sourceList << "\n";
        QTest::newRow("count of one empty line")
            << QByteArray("sourceaddrlist=\"\"") << componentName::sourceCount << "1个";
        QTest::newRow("no source line") << QByteArray("soutaddr=/o.txt") << componentName::sourceCount << "0个";
        QTest::newRow("name case ignored") << QByteArray("CBUSER=1") << componentName::appendUserNames << "1";
        QTest::newRow("value trimmed") << QByteArray("cbuser= 1") << componentName::appendUserNames << "1";
        QTest::newRow("yes is not 1") << QByteArray("cbuser=yes") << componentName::appendUserNames << "0";
        QTest::newRow("01 is not 1") << QByteArray("cbuser=01") << componentName::appendUserNames << "0";
        QTest::newRow("count keeps its blanks") << QByteArray("count= 500 ") << componentName::linesPerFile << " 500 ";
        QTest::newRow("empty count ignored") << QByteArray("count=") << componentName::linesPerFile << "200000";
        QTest::newRow("blank count ignored") << QByteArray("count=   ") << componentName::linesPerFile << "200000";
        QTest::newRow("first soutaddr counts")
            << QByteArray("soutaddr=/first.txt\r\nsoutaddr=/second.txt") << componentName::outputPath << "/first.txt";
        // An output with no extension gives a deleted-file name with no extension either:
        // /mail/list gives list_Del, where out.txt gives out_Del.txt.
        QTest::newRow("output names the deleted file")
            << QByteArray("soutaddr=/mail/list") << componentName::deletedFileCaption << "删除的行总会写入[list_Del]";
        // Even a stored Edit2 line is not applied; the suffix stays at its design comma.
        QTest::newRow("Edit2 back to comma") << QByteArray("Edit2=;") << componentName::suffix << ",";
        QTest::newRow("lines without = ignored")
            << QByteArray("junk\r\nedtGet=x") << componentName::containingKeywords << "x";
    }

    void readingAppliesEachLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, control);
        QFETCH(QString, expected);
        WindowFixture f;
        // The row's bytes, with a CR LF end, form the whole settings file the window reads when it
        // opens.
        f.programFolder.write("tools-setting.ini", file.toStdString() + "\r\n");
        f.open();
        QCOMPARE(valueOf(f.window->findChild<QWidget*>(control)), expected);
    }

    void missingFileKeepsTheDesignValues()
    {
        WindowFixture f;
        f.open();
        // With no file the count label is empty, whereas a file without a source line gives a
        // count of 0.
        QCOMPARE(f.find<QLabel>(componentName::sourceCount)->text(), QString());
        QCOMPARE(f.find<QLineEdit>(componentName::linesPerFile)->text(), QStringLiteral("200000"));
    }

    // The program's folder is used only in a portable copy: a missing folder, one marked read-only
    // (which even root may not write into) or a system program folder (which root may write into, but
    // a package's removal would leave the file behind) sends the settings to the configuration folder,
    // where the next start finds them.
    void settingsGoToTheConfigFolderWhenTheProgramFolderIsNoPortableCopy_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("read-only") << QStringLiteral("read-only");
        QTest::newRow("installed") << QStringLiteral("/usr/bin/");
    }

    void settingsGoToTheConfigFolderWhenTheProgramFolderIsNoPortableCopy()
    {
        QFETCH(QString, where);
        TempDir program;
        TempDir config;
        // The bin folder is left unmade for "missing", made with mode 0555 for "read-only", and
        // replaced by the system path for the installed case.
        std::string programFolder = program.path("bin/");
        if (where == QStringLiteral("read-only"))
            ::mkdir(programFolder.c_str(), 0555);
        else if (where.startsWith(QLatin1Char('/')))
            programFolder = where.toStdString();
        // The configuration's listora folder is not made here, so the close must create it before
        // writing.
        const ProgramPlaces places{programFolder, config.path("listora/")};
        QCOMPARE(places.settingsPath(), config.path("listora/tools-setting.ini"));

        // The window takes ownership of the presenter. The raw pointer kept here is used to read
        // its warnings and stays valid while the window lives.
        auto presenter = std::make_unique<RecordingPresenter>();
        RecordingPresenter* boxes = presenter.get();
        MainWindow window(places, std::move(presenter));
        window.findChild<QLineEdit*>(componentName::outputPath)->setText(QStringLiteral("/out.txt"));
        window.show();
        QVERIFY(window.close());
        QVERIFY(fileExists(config.path("listora/tools-setting.ini")));
        // No warning means writing to the configuration folder succeeded.
        QCOMPARE(boxes->warnings, QStringList());

        // A second window on the same places reads the output path back from the configuration
        // folder.
        MainWindow again(places, std::make_unique<RecordingPresenter>());
        QCOMPARE(again.findChild<QLineEdit*>(componentName::outputPath)->text(), QStringLiteral("/out.txt"));
    }

    void settingsThatCannotBeWrittenAnywhereAreSaidSo()
    {
        TempDir config;
        // A plain file named blocked stands where a folder must be, so blocked/listora cannot be
        // made. The program folder does not exist either, so neither place can take the file.
        config.write("blocked", ""); // a file where the configuration folder would go
        const ProgramPlaces places{"/nonexistent-listora-folder/", config.path("blocked/listora/")};
        auto presenter = std::make_unique<RecordingPresenter>();
        RecordingPresenter* boxes = presenter.get();
        MainWindow window(places, std::move(presenter));
        window.show();
        QVERIFY(window.close()); // the window still closes
        QCOMPARE(boxes->warnings.size(), 1);
        // The one warning opens with the fixed message and the full path it failed to write,
        // followed by a colon before the rest of the text.
        QVERIFY2(boxes->warnings.front().startsWith(QStringLiteral("无法保存设置文件“") +
                                                    Q(config.path("blocked/listora/tools-setting.ini")) + "”："),
                 qPrintable(boxes->warnings.front()));
    }

    // Every choice of the clean tab, and the list tab's column, comes back at the next start; a settings
    // file without them keeps the recipe's defaults and plain lines.
    void cleanTabAndColumnChoicesRoundTrip()
    {
        WindowFixture f;
        f.open();
        // A default-constructed CleanSteps gives the recipe's defaults, which a fresh clean tab
        // must show.
        const CleanSteps defaults;
        QCOMPARE(f.find<QCheckBox>("CleanTrim")->isChecked(), defaults.trim);
        QCOMPARE(f.find<QCheckBox>("CleanDuplicates")->isChecked(), defaults.removeDuplicates);
        QCOMPARE(f.find<QCheckBox>("CleanSort")->isChecked(), defaults.sort);

        // A two-column CSV whose header gives the key column its choices.
        const std::string source = f.configFolder.write("s.csv", "name,Email\r\nann,a@x.com\r\n");
        f.setSources({source});
        const auto columnOn = [&f](const char* tab) {
            return f.find<QWidget>(tab)->findChild<QComboBox*>(QStringLiteral("keyColumn"));
        };
        QCOMPARE(columnOn(componentName::listToolsTab)->currentIndex(), 0);
        // Index 0 comes before the header's names, so index 2 is Email on the clean tab and index
        // 1 is name on the list tab. The two tabs keep separate choices.
        columnOn("cleanTab")->setCurrentIndex(2);
        columnOn(componentName::listToolsTab)->setCurrentIndex(1);
        // Each listed step is inverted from its default, so a restore that kept only the defaults
        // would fail the comparisons below.
        const char* flipped[] = {"CleanTrim", "CleanLower", "CleanDuplicates", "CleanSort"};
        for (const char* step : flipped)
            f.find<QCheckBox>(step)->toggle();
        f.find<QLineEdit>("cleanBlockedFile")->setText(QStringLiteral("/blocked.txt"));
        const QString bounces = Q(f.configFolder.write("b.csv", "mail,why\r\nx@y.com,full\r\n"));
        // Two exclude files are given; the second path holds a comma and a space but must stay one
        // line.
        f.find<QPlainTextEdit>("cleanExcludeFiles")->setPlainText(bounces + QStringLiteral("\n/u, s.txt\n"));
        // Index 1 of the exclude column is mail, the first column of b.csv.
        f.find<QComboBox>("excludeKeyColumn")->setCurrentIndex(1);
        f.find<QLineEdit>("cleanRejectedFile")->setText(QStringLiteral("/rej.csv"));
        f.find<QCheckBox>("CleanExclude")->setChecked(false); // unchecked, its files kept
        // The chosen steps are read before the close, while the window still holds them.
        const CleanSteps chosen = f.find<CleanTab>("cleanTab")->steps();
        closeConfirmed(f);

        f.open();
        const CleanSteps kept = f.find<CleanTab>("cleanTab")->steps();
        QCOMPARE(kept.trim, chosen.trim);
        QCOMPARE(kept.lower, chosen.lower);
        QCOMPARE(kept.removeDuplicates, chosen.removeDuplicates);
        QCOMPARE(kept.sort, chosen.sort);
        QCOMPARE(kept.dropDomainsPath, std::string("/blocked.txt"));
        // The exclude step is off, so it yields no paths, while the box still lists both files.
        QVERIFY(kept.excludePaths.empty());
        QCOMPARE(boxLines(*f.find<QPlainTextEdit>("cleanExcludeFiles")), (QStringList{bounces, "/u, s.txt"}));
        QCOMPARE(kept.rejectedPath, std::string("/rej.csv"));
        QCOMPARE(f.find<CleanTab>("cleanTab")->recordOptions().column, std::string("Email"));
        QCOMPARE(f.find<CleanTab>("cleanTab")->recordOptions().excludeColumn, std::string("mail"));
        QCOMPARE(columnOn(componentName::listToolsTab)->currentText(), QStringLiteral("name"));
    }
};

// QTEST_MAIN supplies main, which creates the application and runs the slots. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
