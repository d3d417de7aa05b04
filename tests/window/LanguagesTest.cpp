// The window in one language throughout: its captions from the table the command line lists, the
// shipped languages and the menu that chooses them, Qt's own texts, and Alt letters that never clash.
#include "OperationButtons.h"
#include "WindowFixture.h"

#include "lang/WindowCaptions.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <map>

using namespace listora;
using namespace listora::testing;

namespace {

// A catalogue's keys (letter case ignored) with their texts.
std::map<std::string, std::string> textsOf(const Catalogue& catalogue)
{
    // The keys are lowercased so two catalogues that differ only in key case compare equal; if one
    // catalogue holds two keys differing only in case, the later one overwrites the earlier. A
    // std::map keeps the keys sorted, so the comparison does not depend on the order in which the
    // texts were registered.
    std::map<std::string, std::string> texts;
    for (const std::string& key : catalogue.keys())
        texts[QString::fromStdString(key).toLower().toStdString()] = catalogue.getText(key);
    return texts;
}

// Walks every menu-bar title's menu for the item whose text is exactly the bilingual caption and
// returns its submenu, or nullptr when no item matches. If that caption changes, every test that
// calls QVERIFY(languageMenu(...)) fails.
QMenu* languageMenu(const MainWindow& window)
{
    for (const QAction* title : window.findChild<QMenuBar*>()->actions())
        for (QAction* item : title->menu()->actions())
            if (item->text() == QStringLiteral("语言 / &Language"))
                return item->menu();
    return nullptr;
}

} // namespace

// Each private slot runs as one test; a slot ending in _data supplies the rows that the slot of
// the same name without the suffix fetches with QFETCH.
class LanguagesTest : public QObject
{
    Q_OBJECT
private slots:
    // What the window registers is what `listora-cli language-template` lists.
    void windowRegistersTheListedCaptionsAndMessages()
    {
        WindowFixture f;
        const MainWindow& window = f.open();
        // A fresh catalogue is filled by the same two registration calls, so any text the window
        // registers beyond them, or any text it leaves out, makes the maps differ.
        Catalogue listed;
        registerWindowCaptions(listed);
        listed.registerMessages();
        QCOMPARE(textsOf(window.language()), textsOf(listed));
    }

    void shippedLanguageTranslatesTheWholeWindow_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("groupButton");
        QTest::addColumn<QString>("exitQuestion");
        QTest::addColumn<QString>("qtYes");
        QTest::addColumn<QString>("updatePage");
        QTest::addColumn<QStringList>("cleanTab"); // its caption, a step, the key column's first choice
        QTest::newRow("built-in") << QString() << "同一域名在一起输出(&G)"
                                  << "确认要退出吗？"
                                  << "是(&Y)"
                                  << "Listora 更新说明"
                                  << QStringList{"一键清理", "修正常见邮箱域名的拼写", "不按列（整行）"};
        QTest::newRow("English") << "en"
                                 << "&Group by domain"
                                 << "Do you really want to quit?"
                                 << "&Yes"
                                 << "About Listora updates"
                                 << QStringList{"Clean in one run", "Fix provider typos", "No column (plain lines)"};
        QTest::newRow("Traditional Chinese")
            << "zh_TW"
            << "同一網域在一起輸出(&G)"
            << "確認要退出嗎？"
            << "是(&Y)"
            << "Listora 更新說明" << QStringList{"一鍵清理", "修正常見信箱網域的拼寫", "不按欄（整行）"};
    }

    void shippedLanguageTranslatesTheWholeWindow()
    {
        QFETCH(QString, language);
        QFETCH(QString, groupButton);
        QFETCH(QString, exitQuestion);
        QFETCH(QString, qtYes);
        QFETCH(QString, updatePage);
        QFETCH(QStringList, cleanTab);
        WindowFixture f;
        // An empty language opens the window as a first start does; any other value opens it in
        // that shipped language.
        MainWindow& window = language.isEmpty() ? f.open() : f.openIn(language.toStdString());
        QCOMPARE(f.button(groupByDomain)->text(), groupButton);
        // The clean tab's caption is found through its page widget's index, because the tab's
        // position alone is not checked here.
        const auto* tabs = f.find<QTabWidget>(componentName::tabs);
        const QWidget* clean = f.find<QWidget>("cleanTab");
        QCOMPARE((QStringList{tabs->tabText(tabs->indexOf(clean)),
                              clean->findChild<QAbstractButton*>(QStringLiteral("CleanTypos"))->text(),
                              clean->findChild<QComboBox*>(QStringLiteral("keyColumn"))->itemText(0)}),
                 cleanTab);
        // The expected tooltip is read from the window's own catalogue, not written out, so this
        // row passes in any language as long as the tooltip comes from that text.
        QCOMPARE(f.button(groupByDomain)->toolTip(), Q(window.language().getText("TipGroupByDomain")));
        // The title is compared only after showing, so a caption that showing resets would fail
        // here.
        window.show();
        QCOMPARE(window.windowTitle(), Q(window.language().getText("FormCaption")));
        QVERIFY(f.find<QTextBrowser>(componentName::updatePage)->toPlainText().contains(updatePage));
        // With the answer set to no, closing asks its question and is refused, so the window stays
        // open for the Qt box below.
        f.boxes->answer = false;
        QVERIFY(!window.close());
        QCOMPARE(f.boxes->questions, QStringList{exitQuestion});
        // The buttons of Qt's own boxes and dialogs speak the window's language.
        const auto box = newMessageBox(BoxKind::Question, &window, QStringLiteral("?"));
        QCOMPARE(box->button(QMessageBox::Yes)->text(), qtYes);
    }

    // Every operation button has a letter, and no two controls usable at once share one: on each tab,
    // its buttons with the menu titles and the tab titles.
    void altLettersNeverClash_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("built-in") << QString();
        QTest::newRow("English") << "en";
        QTest::newRow("Traditional Chinese") << "zh_TW";
    }

    void altLettersNeverClash()
    {
        QFETCH(QString, language);
        WindowFixture f;
        MainWindow& window = language.isEmpty() ? f.open() : f.openIn(language.toStdString());
        // This shows the rows that are hidden at first, so that their buttons are held to the
        // letter checks too.
        window.showAllOperations(true);
        // QKeySequence::mnemonic returns an empty sequence for a text without an &-letter, so any
        // operation button lacking one fails with its object name.
        for (const OperationButton& row : kOperationButtons)
            QVERIFY2(!QKeySequence::mnemonic(f.find<QPushButton>(row.button)->text()).isEmpty(), row.button);

        auto* tabs = f.find<QTabWidget>(componentName::tabs);
        // The clean tab must exist, or the loop below would pass without ever checking it.
        QVERIFY(tabs->indexOf(f.find<QWidget>("cleanTab")) >= 0);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            // A disabled tab cannot be reached, so its letters cannot clash with anything.
            if (!tabs->isTabEnabled(tab))
                continue;
            // QTabWidget hides every page but the current one, so switching makes isVisibleTo
            // count only this tab's buttons.
            tabs->setCurrentIndex(tab);
            // Each letter maps to everything that uses it. For example, buttons "&Group" and "&Go"
            // would both land under Alt+G, giving a list of two and a failure naming both.
            std::map<QKeySequence, QStringList> owners;
            for (const QAbstractButton* button : tabs->widget(tab)->findChildren<QAbstractButton*>())
                if (button->isVisibleTo(&window) && !button->text().isEmpty())
                    owners[QKeySequence::mnemonic(button->text())] << button->objectName() + '=' + button->text();
            // Menu titles are reachable from every tab, so they join each tab's check.
            for (const QAction* title : window.findChild<QMenuBar*>()->actions())
                owners[QKeySequence::mnemonic(title->text())] << title->text();
            // The titles of all visible tabs count, the current one included, because Alt with a
            // tab's letter switches to that tab.
            for (int other = 0; other < tabs->count(); ++other)
                if (tabs->isTabVisible(other))
                    owners[QKeySequence::mnemonic(tabs->tabText(other))] << tabs->tabText(other);
            // Controls without a letter all collect under the empty sequence, which would
            // otherwise look like a clash.
            owners.erase(QKeySequence());
            for (const auto& [letter, controls] : owners)
                QVERIFY2(controls.size() == 1, qPrintable(tabs->tabText(tab) + ": " + controls.join(", ")));
        }

        // The items of each menu have letters apart, the language menu's among those of the View menu.
        QVERIFY(languageMenu(window));
        // Letters need only differ within one menu, so each menu gets its own map.
        for (const QAction* title : window.findChild<QMenuBar*>()->actions()) {
            std::map<QKeySequence, QStringList> items;
            for (const QAction* item : title->menu()->actions())
                items[QKeySequence::mnemonic(item->text())] << item->text();
            items.erase(QKeySequence());
            for (const auto& [letter, texts] : items)
                QVERIFY2(texts.size() == 1, qPrintable(texts.join(QStringLiteral(", "))));
        }
    }

    void languageMenuOffersTheBuiltInTextsAndTheShippedFiles()
    {
        WindowFixture f;
        // After shipLanguages the menu lists the built-in texts followed by two shipped choices.
        f.shipLanguages();
        MainWindow& window = f.open();
        QMenu* menu = languageMenu(window);
        QVERIFY(menu);
        QStringList names;
        // The checked choice is marked with " *", so one comparison checks both the order and
        // which choice is current.
        for (const QAction* choice : menu->actions())
            names << choice->text() + (choice->isChecked() ? QStringLiteral(" *") : QString());
        QCOMPARE(names, (QStringList{"简体中文 *", "English", "繁體中文"}));

        // Index 1 is English in the list above.
        menu->actions().at(1)->trigger();
        // The notice is given in both languages, with the current language's line first and the
        // chosen language's line second.
        QCOMPARE(f.boxes->infos,
                 QStringList{QStringLiteral("下次启动 Listora 时界面语言将改为：English\n"
                                            "From its next start, Listora's language will be: English")});
        // The choice only takes effect at the next start, so the open window keeps the built-in
        // texts.
        QCOMPARE(f.button(groupByDomain)->text(), QStringLiteral("同一域名在一起输出(&G)")); // not yet
        window.show();
        QVERIFY(window.close());

        // Reopening on the same fixture starts the window again with the stored choice.
        MainWindow& again = f.open();
        QCOMPARE(f.button(groupByDomain)->text(), QStringLiteral("&Group by domain"));
        QVERIFY(languageMenu(again)->actions().at(1)->isChecked());
        languageMenu(again)->actions().at(0)->trigger();
        // The window now runs in English, so the English line leads and the Simplified Chinese
        // line follows.
        QCOMPARE(f.boxes->infos,
                 QStringList{QStringLiteral("From its next start, Listora's language will be: 简体中文\n"
                                            "下次启动 Listora 时界面语言将改为：简体中文")});
    }

    void ownLanguageFileOutranksTheChoice()
    {
        WindowFixture f;
        // This file in the configuration folder translates one caption and names English as its
        // locale.
        f.configFolder.write("ToolsBig5.ini", "[ToolsFrm]\r\nToolsFrm.Button6=Mine\r\nLocale=en\r\n");
        MainWindow& window = f.openIn("zh_TW");
        QCOMPARE(f.button(groupByDomain)->text(), QStringLiteral("Mine"));
        // The file's own entry is the last item in the menu. It is checked and disabled, so the
        // menu cannot switch away from it.
        const QAction* own = languageMenu(window)->actions().last();
        QCOMPARE(own->text(), Q(f.configFolder.path("ToolsBig5.ini")));
        QVERIFY(own->isChecked() && !own->isEnabled());

        // Choosing the built-in texts still shows exactly one notice, and that notice ends with
        // the file's quoted path.
        languageMenu(window)->actions().at(0)->trigger();
        QCOMPARE(f.boxes->infos.size(), 1);
        QVERIFY(f.boxes->infos.front().endsWith("“" + Q(f.configFolder.path("ToolsBig5.ini")) + "”"));
        // Qt's texts follow the language the file names.
        QCOMPARE(newMessageBox(BoxKind::Question, &window, QStringLiteral("?"))->button(QMessageBox::Yes)->text(),
                 QStringLiteral("&Yes"));
        // A caption the file lacks falls back to the built-in text shown elsewhere, even though
        // the window was opened in zh_TW.
        QCOMPARE(f.button(mergeFiles)->text(), QStringLiteral("合并输出(&M)"));
    }
};

// QTEST_MAIN supplies main, which creates the application and runs every slot. The .moc include is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(LanguagesTest)
#include "LanguagesTest.moc"
