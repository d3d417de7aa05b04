// The main window: its start state, translation, operations run from its buttons, and closing.
#include "WindowFixture.h"

#include "window/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace listora;
using namespace listora::testing;

namespace {

// This is the built-in title, expected both as the window title and, once the window is shown, as
// the about tab's caption.
const QString kWindowTitle = QStringLiteral("Listora--专用版");

using OperationFunction = std::string (*)(Run& run);

// Gives the object name of the operation's button, taken from its row.
const char* buttonOf(OperationFunction operation)
{
    return operationOf(operation).row.button;
}

const char* numberOf(OperationFunction operation)
{
    return operationOf(operation).row.number;
}

// The control at `index` of those beside the operation's button.
const char* besideButtonOf(OperationFunction operation, size_t index)
{
    // Indices follow the order of the row's own controls. For splitOutput, index 0 is the "每"
    // label and index 2 is "一个文件！".
    return operationOf(operation).row.controls.at(index);
}

// Builds the built-in completion report, with the output count first and the input count second;
// for example, report(4, 4) is what a four-line merge of four input lines shows.
QString report(int output, int input)
{
    return QStringLiteral("整理完成！最后输出总个数[%1], 原总个数[%2]！").arg(output).arg(input);
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void startsWithTheDesignedControls()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        // The window's object name must be componentName::window; the lookups in these tests go by
        // object names.
        QCOMPARE(window.objectName(), QString::fromLatin1(componentName::window));
        QCOMPARE(window.windowTitle(), kWindowTitle);
        // The window is built without a maximize button, so this hint must be absent.
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window.font().family(), QStringLiteral("宋体"));
        QCOMPARE(window.language().getText("BefExit"), std::string("确认要退出吗？"));
        // The status bar's second panel is blank, so its texts are collected with a trailing comma.
        QCOMPARE(window.language().getText("ToolsFrm.StatusBar1"),
                 std::string("Listora：开放源代码的邮件地址列表整理工具,"));

        auto* tabs = f.find<QTabWidget>(componentName::tabs);
        // There are five tabs, and the mail-header tab at index 2 counts even though it is not
        // visible.
        QCOMPARE(tabs->count(), 5);
        const QStringList captions{"地址整理", "一键清理", "读取邮件标头", "关于系统", "官方更新"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tabs->tabText(i), captions[i]);
        QCOMPARE(tabs->currentWidget(), f.find<QWidget>(componentName::listToolsTab));
        QVERIFY(!tabs->isTabVisible(2));

        // Each pair is an object name and its expected caption; the letter after & is the Alt
        // letter.
        const std::pair<const char*, const char*> buttons[] = {
            {componentName::listFolderButton, "选择所有(&A)"},
            {componentName::chooseSourcesButton, "打开(&O)"},
            {componentName::chooseOutputButton, "选地址(&S)"},
            {buttonOf(groupByDomain), "同一域名在一起输出(&G)"},
            {buttonOf(sortAddresses), "打乱输出(&T)"},
            {buttonOf(mergeFiles), "合并输出(&M)"},
            {buttonOf(splitOutput), "分割输出(&P)"},
            {buttonOf(removeDuplicates), "过虑重复后输出(&D)"},
            {buttonOf(excludeList), "排除后输出(&E)"},
            {componentName::chooseExcludeButton, "选择排除的地址文件"},
            {buttonOf(deleteByKeywords), "删除后输出(&K)"},
            {buttonOf(appendSuffix), "在地址后追加(&Y)"},
            {buttonOf(extractContaining), "提取(&R)"},
            {buttonOf(extractFromText), "从文件中提取地址(&X)"},
            {buttonOf(countAddresses), "统计(&Q)"},
            {buttonOf(extractNewAddresses), "提取新地址(&W)"},
        };
        for (const auto& [name, caption] : buttons)
            QCOMPARE(f.find<QPushButton>(name)->text(), QString::fromUtf8(caption));
        const std::pair<const char*, const char*> labels[] = {
            {componentName::sourceListCaption, "源地址"},
            {componentName::outputPathCaption, "输出地址"},
            {numberOf(groupByDomain), "1."},
            {besideButtonOf(splitOutput, 0), "每"},
            {besideButtonOf(splitOutput, 2), "一个文件！"},
            {componentName::deletedFileCaption, "删除的行总会写入"},
            {numberOf(appendSuffix), "8."},
            {componentName::busyCaption, "正在整理，请稍候..."},
            {besideButtonOf(extractContaining, 0), "包含"},
            {besideButtonOf(extractContaining, 2), "的地址"},
            {componentName::slowNote, "注意：如果整理的地址较多，可能会较慢，请耐心等待！"},
            {componentName::sourceCount, ""},
            {componentName::aboutCaption, ""},
        };
        for (const auto& [name, caption] : labels)
            QCOMPARE(f.find<QLabel>(name)->text(), QString::fromUtf8(caption));
        QCOMPARE(f.find<QLabel>(componentName::slowNote)->font().pixelSize(), 15);
        // The line edits start with a split size of 200000 lines per file and a suffix of ",".
        QCOMPARE(f.find<QLineEdit>(componentName::linesPerFile)->text(), QStringLiteral("200000"));
        QCOMPARE(f.find<QLineEdit>(componentName::suffix)->text(), QStringLiteral(","));
        for (const char* check : {componentName::appendUserNames, componentName::appendDomains,
                                  componentName::countPerDomain, componentName::keepDeletedLines})
            QVERIFY(!f.find<QCheckBox>(check)->isChecked());

        // The rows shown only once every operation is: their buttons, numbers and inputs.
        std::vector<const char*> hidden = {componentName::promotionLink, componentName::busyPanel};
        // Every operation whose row is not shown at first contributes its button, its number label
        // when it has one, and every control beside the button.
        for (const Operation& operation : allOperations()) {
            const OperationRow& row = operation.row;
            if (row.shownAtFirst)
                continue;
            hidden.push_back(row.button);
            if (row.number)
                hidden.push_back(row.number);
            hidden.insert(hidden.end(), row.controls.begin(), row.controls.end());
        }
        // isVisibleTo(&window) checks the widget's own hidden state relative to the window, so
        // this works before the window is shown.
        for (const char* name : hidden)
            QVERIFY2(!f.find<QWidget>(name)->isVisibleTo(&window), name);
        for (const char* shown :
             {componentName::suffixPanel, buttonOf(appendSuffix), componentName::suffix, buttonOf(extractContaining),
              componentName::containingKeywords, componentName::aboutLink, componentName::listFolderButton})
            QVERIFY2(f.find<QWidget>(shown)->isVisibleTo(&window), shown);

        // The about caption and the update page are checked only after showing, because the
        // caption is filled in at that point.
        window.show();
        QCOMPARE(f.find<QLabel>(componentName::aboutCaption)->text(), kWindowTitle);
        QVERIFY(f.find<QTextBrowser>(componentName::updatePage)
                    ->toPlainText()
                    .contains(QStringLiteral("Listora 更新说明")));
    }

    void promotionalLabelLeadsToTheAboutTab()
    {
        WindowFixture f;
        f.open().show();
        // A left click on the promotional label must switch the tabs to the about page.
        QTest::mouseClick(f.find<QLabel>(componentName::aboutLink), Qt::LeftButton);
        QCOMPARE(f.find<QTabWidget>(componentName::tabs)->currentWidget(), f.find<QWidget>(componentName::aboutTab));
    }

    void languageFileWithOnlyOneCaption()
    {
        WindowFixture f;
        // The file beside the program translates only the button of operation 1.
        f.programFolder.write("ToolsBig5.ini", "[ToolsFrm]\r\nToolsFrm.Button6=Group\r\n");
        MainWindow& window = f.open();

        QPushButton* translated = f.button(groupByDomain);
        QCOMPARE(translated->text(), QStringLiteral("Group"));
        // Loading a language file switches the font family even for controls it does not
        // translate, while the slow note keeps its 15-pixel size.
        QCOMPARE(translated->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(f.find<QLabel>(componentName::slowNote)->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(f.find<QLabel>(componentName::slowNote)->font().pixelSize(), 15);

        // Every other caption and message keeps its built-in text.
        QCOMPARE(f.button(mergeFiles)->text(), QStringLiteral("合并输出(&M)"));
        QCOMPARE(f.find<QTabWidget>(componentName::tabs)->tabText(0), QStringLiteral("地址整理"));
        QCOMPARE(f.find<QLabel>(componentName::folderHint)->text().left(3), QStringLiteral("提示："));
        QCOMPARE(window.language().getText("BefExit"), std::string("确认要退出吗？"));
        // A run still works and reports with the built-in text, since the file holds no message
        // texts.
        f.setSources({f.programFolder.writeLines("a.txt", {"x@a.test", "y@a.test"})});
        f.setOutput(f.programFolder.path("out.txt"));
        QVERIFY(f.runFrom(mergeFiles));
        QCOMPARE(f.shownReports(), QStringList{report(2, 2)});
    }

    // A language file that is no language file at all leaves the window as it is built in.
    void garbageLanguageFileLeavesTheBuiltInTexts()
    {
        WindowFixture f;
        f.programFolder.write("ToolsBig5.ini", std::string("\x00\xff\xfe garbage =\r\n[", 20));
        MainWindow& window = f.open();
        // An unreadable file leaves the built-in captions in place.
        QCOMPARE(f.button(groupByDomain)->text(), QStringLiteral("同一域名在一起输出(&G)"));
        window.show();
        f.boxes->answer = false;
        // The exit question falls back to the built-in text as well.
        QVERIFY(!window.close());
        QCOMPARE(f.boxes->questions, QStringList{QStringLiteral("确认要退出吗？")});
    }

    void translatedCaptionStaysWhenShown()
    {
        WindowFixture f;
        // This file sits in the configuration folder and translates only the window caption.
        f.configFolder.write("ToolsBig5.ini", "[ToolsFrm]\r\nFormCaption=Tools\r\n");
        MainWindow& window = f.open();
        QCOMPARE(window.windowTitle(), QStringLiteral("Tools"));
        window.show();
        // Showing the window must not reset the title to the built-in one.
        QCOMPARE(window.windowTitle(), QStringLiteral("Tools"));
        // The about caption copies the translated title.
        QCOMPARE(f.find<QLabel>(componentName::aboutCaption)->text(), QStringLiteral("Tools"));
    }

    void languageFileBesideTheProgramComesFirst()
    {
        WindowFixture f;
        // When both folders hold a language file, the one beside the program is used and the one
        // in the configuration folder is ignored.
        f.programFolder.write("ToolsBig5.ini", "[ToolsFrm]\r\nUnit=files\r\n");
        f.configFolder.write("ToolsBig5.ini", "[ToolsFrm]\r\nUnit=ignored\r\n");
        QCOMPARE(f.open().language().getText("Unit"), std::string("files"));
    }

    void mergeButtonWritesTheMergeAndReports()
    {
        WindowFixture f;
        f.open();
        const std::string a = f.programFolder.writeLines("a.txt", {"b@x.test", "A@y.test"});
        const std::string c = f.programFolder.write("c.txt", "a@y.test\nc@z.test");
        const std::string out = f.programFolder.path("out.txt");
        // The source list holds one file path per line; the trailing newline adds no extra source.
        f.find<QPlainTextEdit>(componentName::sourceList)->setPlainText(Q(a + "\n" + c + "\n"));
        f.find<QLineEdit>(componentName::outputPath)->setText(Q(out));

        QVERIFY(f.runFrom(mergeFiles));

        QCOMPARE(readLines(out), (std::vector<std::string>{"b@x.test", "A@y.test", "a@y.test", "c@z.test"}));
        QCOMPARE(f.shownReports(), QStringList{report(4, 4)});
        // The busy panel must be hidden again once the run has finished.
        QVERIFY(!f.find<QWidget>(componentName::busyPanel)->isVisibleTo(f.window.get()));
    }

    // A typo in the source list stops the run with a message naming the line; the output keeps its bytes.
    void sourceThatNamesNoFileLeavesTheOutputAsItWas()
    {
        WindowFixture f;
        f.open();
        const std::string a = f.programFolder.writeLines("a.txt", {"a@x.test"});
        const std::string out = f.programFolder.writeLines("out.txt", {"19 lines of earlier work"});
        // The second source is the first path with its last character dropped, so it names no
        // file.
        f.setSources({a, a.substr(0, a.size() - 1)});
        f.setOutput(out);
        QVERIFY(f.runFrom(mergeFiles));
        // The warning quotes the path that names no file.
        QCOMPARE(f.boxes->warnings, QStringList{QStringLiteral("以下源地址不是可读取的文件，没有写入任何文件：\n“") +
                                                Q(a.substr(0, a.size() - 1)) + QStringLiteral("”")});
        // The output file still holds its one earlier line.
        QCOMPARE(readLines(out), std::vector<std::string>{"19 lines of earlier work"});
    }

    void missingInputsAreNamedLineByLineInAWarning()
    {
        WindowFixture f;
        f.open();
        // With neither sources nor output set, pressing the button warns and does not run.
        QVERIFY(f.runFrom(mergeFiles));
        // Both missing inputs are named in one warning, one per line, and no information box
        // appears.
        QCOMPARE(f.boxes->warnings, QStringList{QStringLiteral("源地址地址为空！\n输出地址为空！")});
        QCOMPARE(f.boxes->infos, QStringList());
    }

    // The operation itself refuses such a size without a word; the window says why nothing happens.
    void splitSizeBelowOneIsExplained_data()
    {
        // Each row is a split size that is not an integer of at least 1.
        QTest::addColumn<QString>("size");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-5";
        QTest::newRow("not a number") << "lots";
    }

    void splitSizeBelowOneIsExplained()
    {
        QFETCH(QString, size);
        WindowFixture f;
        MainWindow& window = f.open();
        f.setSources({f.programFolder.writeLines("a.txt", {"x@a.test"})});
        f.setOutput(f.programFolder.path("out.txt"));
        f.find<QLineEdit>(componentName::linesPerFile)->setText(size);
        // The button is clicked directly; the check on the size stops the run before it starts.
        f.button(splitOutput)->click();
        QVERIFY(!window.isRunning());
        QCOMPARE(f.boxes->warnings, QStringList{QStringLiteral("每个文件的行数必须是不小于1的整数！")});
        // The test looks for out1.txt as the first split file, and it must not exist.
        QVERIFY(!fileExists(f.programFolder.path("out1.txt")));
    }

    void everyOperationButtonSaysWhatItWrites()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        // Each tooltip says what the operation writes, or says that it writes nothing.
        QCOMPARE(f.button(groupByDomain)->toolTip(),
                 QStringLiteral("写入输出文件：全部地址，同一域名的排在一起，域名按顺序排列"));
        QCOMPARE(f.button(countAddresses)->toolTip(), QStringLiteral("不写文件：只统计所有源文件的总行数"));
        int withTips = 0;
        for (const QPushButton* button : window.findChildren<QPushButton*>())
            if (!button->toolTip().isEmpty())
                ++withTips;
        // This counts every push button in the window that has a tooltip, so adding or removing a
        // tooltip anywhere changes the expected 19.
        QCOMPARE(withTips, 19);
    }

    void keyboardReachesEveryPartOfTheWindow()
    {
        WindowFixture f;
        // openActive makes the window active, so key clicks reach the focused widget.
        MainWindow& window = f.openActive();
        QVERIFY(window.isActiveWindow());
        auto* tabs = f.find<QTabWidget>(componentName::tabs);

        // Tab leaves the source list instead of typing into it.
        auto* sources = f.find<QPlainTextEdit>(componentName::sourceList);
        sources->setFocus();
        // A Tab in the source list must move the focus on and leave the list's text empty.
        QTest::keyClick(sources, Qt::Key_Tab);
        QCOMPARE(sources->toPlainText(), QString());
        QVERIFY(!sources->hasFocus());

        // Ctrl+Tab passes the hidden mail-header tab by, from wherever the focus is.
        QStringList visited;
        // Starting on the address tab, five Ctrl+Tabs visit clean, about and update, skip the
        // hidden header tab, wrap around to the address tab, and then reach clean again.
        for (int i = 0; i < 5; ++i) {
            // The keys go to whichever widget has focus, so the shortcut must work from anywhere
            // in the window.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            visited << tabs->currentWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"cleanTab", componentName::aboutTab, componentName::updateTab,
                                       componentName::listToolsTab, "cleanTab"}));

        tabs->setCurrentIndex(0);
        // F1 jumps to the about tab.
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(tabs->currentWidget(), f.find<QWidget>(componentName::aboutTab));

        f.boxes->answer = false;
        // With the answer set to no, Ctrl+Q asks the exit question and the window stays visible;
        // with yes, it closes and writes the settings file.
        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(f.boxes->questions, QStringList{QStringLiteral("确认要退出吗？")});
        QVERIFY(window.isVisible());
        f.boxes->answer = true;
        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!window.isVisible());
        QVERIFY(fileExists(f.settingsPath()));
    }

    // Alt and the letter of a button presses it.
    void operationButtonsAnswerTheirMnemonic()
    {
        WindowFixture f;
        MainWindow& window = f.openActive();
        QVERIFY(window.isActiveWindow());
        f.setSources({f.programFolder.writeLines("a.txt", {"x@a.test"})});
        f.setOutput(f.programFolder.path("out.txt"));
        // The run finishes asynchronously, so the spy waits up to 30 seconds for the finished
        // signal. Alt+M is the merge button's letter, from "合并输出(&M)".
        QSignalSpy finished(&window.runner(), &OperationRunner::finished);
        QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
        QVERIFY(finished.wait(30000));
        QCOMPARE(f.shownReports(), QStringList{report(1, 1)});
    }

    void errorBoxesShowTheWarningIcon()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        // Error boxes use the same Warning icon as warnings; information boxes use the Information
        // icon.
        QCOMPARE(newMessageBox(BoxKind::Error, &window, QStringLiteral("x"))->icon(), QMessageBox::Warning);
        QCOMPARE(newMessageBox(BoxKind::Warning, &window, QStringLiteral("x"))->icon(), QMessageBox::Warning);
        QCOMPARE(newMessageBox(BoxKind::Information, &window, QStringLiteral("x"))->icon(), QMessageBox::Information);
        // However short the text, the box leaves its title bar room for the title.
        QVERIFY(newMessageBox(BoxKind::Information, &window, QStringLiteral("!"))->sizeHint().width() >= 320);
    }

    // A translated text that would not format its number is left built in, and the window says so once.
    void languageTextThatDoesNotFitIsNamedOnceAndLeftBuiltIn()
    {
        WindowFixture f;
        // Neither All=%s nor Fisn6=%d %d fits the number its built-in text formats. The quotes
        // around Fisn4's value are removed, and its trailing space is kept.
        f.programFolder.write("ToolsBig5.ini", "[ToolsFrm]\r\nAll=%s\r\nFisn6=%d %d\r\nFisn4=\"done \"\r\n");
        MainWindow& window = f.open();
        window.show();
        // The warning may appear only after showing, so QTRY_COMPARE retries until it does.
        QTRY_COMPARE(f.boxes->warnings,
                     QStringList{QStringLiteral("语言文件中以下文字的格式与程序不符，已改用内置文字：\nFisn6\nAll")});
        // Hiding and showing the window again must not repeat the warning.
        window.hide();
        window.show();
        QCOMPARE(f.boxes->warnings.size(), 1);

        f.setSources({f.programFolder.writeLines("a.txt", {"x@a.test"})});
        QVERIFY(f.runFrom(countAddresses));
        // The count report uses the built-in text, because the translation of All was rejected.
        QCOMPARE(f.shownReports(), QStringList{QStringLiteral("总数为[1]个！")});
        // The surrounding quotes are stripped, leaving the trailing space in the text.
        QCOMPARE(window.language().getText("Fisn4"), std::string("done "));
    }

    void errorBoxAddsAFullStopAfterLaterCharacters_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The rows expect a full stop to be added only when the last character comes after the
        // full stop in character order: a letter or "！" gets one, while a comma, a full stop or an
        // empty text does not.
        QTest::newRow("letter") << "Disk full"
                                << "Disk full.";
        QTest::newRow("full stop") << "Disk full."
                                   << "Disk full.";
        QTest::newRow("comma comes before") << "a,"
                                            << "a,";
        QTest::newRow("chinese") << QStringLiteral("错误！") << QStringLiteral("错误！.");
        QTest::newRow("empty") << ""
                               << "";
    }

    void errorBoxAddsAFullStopAfterLaterCharacters()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // errorBoxText is tested on its own, without a window.
        QCOMPARE(errorBoxText(message), shown);
    }

    void refusedCloseKeepsTheWindowAndWritesNoSettings()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        window.show();
        // With the answer set to no, the close is refused and no settings file is written.
        f.boxes->answer = false;
        QVERIFY(!window.close());
        QCOMPARE(f.boxes->questions, QStringList{QStringLiteral("确认要退出吗？")});
        QVERIFY(window.isVisible());
        QVERIFY(!fileExists(f.settingsPath()));

        // With the answer set to yes, the close succeeds and writes the settings file.
        f.boxes->answer = true;
        QVERIFY(window.close());
        QVERIFY(fileExists(f.settingsPath()));
    }
};

// QTEST_MAIN supplies main for this test class, and the .moc include is required for its Q_OBJECT
// declaration in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
