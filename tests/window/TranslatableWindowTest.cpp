// The base window's translation: collecting captions under component keys and applying a language
// file to every kind of control, on a small window of each kind.
#include "window/TranslatableWindow.h"
#include "window/Controls.h"

#include "WindowFixture.h"
#include "fakes/TempDir.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <map>

using namespace listora;
using listora::testing::TempDir;

namespace {

// One control of every kind the translation knows, plus a label it must leave alone.
class TestWindow : public TranslatableWindow
{
public:
    // Keyed by object name; growth() subtracts these from the width each label has after
    // construction.
    std::map<QString, int> designWidths; // of the labels, before the language file

    // Every control is named and given its caption first and createTranslation runs last, so
    // caption collection and any language file in the program folder see the finished window.
    explicit TestWindow(ProgramPlaces places) : TranslatableWindow(std::move(places))
    {
        setObjectName(QStringLiteral("TestFrm"));
        setWindowTitle(QStringLiteral("测试窗口"));
        // own() returns the control with its own type, so setup calls chain on it, as adjustSize
        // and resize do below; its name becomes the second half of its key, as in TestFrm.Label1.
        auto* pages = own(new QTabWidget(this), "PageControl1");
        auto* page = own(new TabPage, "TabSheet1");
        pages->addTab(page, QStringLiteral("页"));
        // adjustSize fits Label1 to its text before the widths are recorded, so its design width
        // is that of its caption.
        own(new QLabel(QStringLiteral("标签"), page), "Label1")->adjustSize();
        auto* fixed = own(new QLabel(QStringLiteral("不译"), page), "Label2");
        // The tag marks Label2 as one the translation skips; the tests expect it unregistered and
        // its width unchanged.
        fixed->setProperty(kTagProperty, kUntranslatedTag);
        // A blank label with a fixed size shows that it gets no key yet still takes the 6-pixel
        // growth of translated labels.
        own(new QLabel(page), "Label3")->resize(40, 14); // blank at creation
        own(new QPushButton(QStringLiteral("按钮"), page), "Button1");
        own(new QCheckBox(QStringLiteral("选项"), page), "CheckBox1");
        own(new QLineEdit(QStringLiteral("keep"), page), "Edit1");
        // The integer box has text but, like Edit1, registers no caption; its arrow buttons are
        // checked separately.
        own(new IntegerBox(page), "SpinEdit1")->setText(QStringLiteral("7"));
        own(new QToolButton(page), "SpeedButton1")->setText(QStringLiteral("刷新"));
        own(new GroupPanel(page), "Panel1");
        // The status bar hangs on the window, not the page; its three panels, the middle one
        // blank, collect as the one value "A,,C".
        auto* bar = own(new PanelStatusBar(this), "StatusBar1");
        bar->addPanel(100, QStringLiteral("A"));
        bar->addPanel(100);
        bar->addPanel(100, QStringLiteral("C"));
        // findChildren searches the whole tree, so labels on the tab page are measured too.
        for (QLabel* label : findChildren<QLabel*>())
            designWidths[label->objectName()] = label->width();
        createTranslation();
    }

    // Looks a control up by object name anywhere under the window; null when no child has that
    // name and type.
    template <class Control> Control* find(const char* name) const
    {
        return findChild<Control*>(QString::fromLatin1(name));
    }
    // Reads a collected caption; the lowercased lookup in the first test shows keys match
    // regardless of case.
    QString text(const char* key) const { return QString::fromStdString(language().getText(key)); }
    bool registered(const char* key) const { return language().hasKey(key); }
    // Positive when translation widened the label; designWidths.at throws for a name that was not
    // a label at construction.
    int growth(const char* label) const
    {
        return find<QLabel>(label)->width() - designWidths.at(QString::fromLatin1(label));
    }
    QString panel(int index) const { return find<PanelStatusBar>("StatusBar1")->panelText(index); }
};

// A window whose program folder holds the given language file.
struct Translated {
    // Separate fresh folders, so no other test sees this language file and the configuration
    // starts empty.
    TempDir program, config;
    std::unique_ptr<TestWindow> window;
    // The file is written before the window exists, because the window applies its translation
    // while it is constructed.
    explicit Translated(const std::string& file)
    {
        program.write("ToolsBig5.ini", file);
        window = std::make_unique<TestWindow>(ProgramPlaces{program.folder() + "/", config.folder() + "/"});
    }
};

} // namespace

class TranslatableWindowTest : public QObject
{
    Q_OBJECT
private slots:
    // With empty folders there is no language file, so only collection runs: one key per captioned
    // control, window name then control name, plus FormCaption for the title.
    void collectsCaptionsUnderComponentKeys()
    {
        TempDir program, config;
        TestWindow window({program.folder() + "/", config.folder() + "/"});

        QCOMPARE(window.text("TestFrm.Label1"), QStringLiteral("标签"));
        QCOMPARE(window.text("testfrm.button1"), QStringLiteral("按钮"));
        QCOMPARE(window.text("TestFrm.CheckBox1"), QStringLiteral("选项"));
        QCOMPARE(window.text("TestFrm.SpeedButton1"), QStringLiteral("刷新"));
        QCOMPARE(window.text("TestFrm.TabSheet1"), QStringLiteral("页"));
        // Panel texts join with commas, blank ones included, so three panels give two commas.
        QCOMPARE(window.text("TestFrm.StatusBar1"), QStringLiteral("A,,C"));
        QCOMPARE(window.text("FormCaption"), QStringLiteral("测试窗口"));
        QVERIFY(!window.registered("TestFrm.Label2")); // tag 10001
        QVERIFY(!window.registered("TestFrm.Label3")); // blank
        QVERIFY(!window.registered("TestFrm.Edit1"));  // text boxes contribute nothing
        QVERIFY(!window.registered("SpinEdit1."));     // nor do the arrows of the integer box

        // Without a language file nothing changes.
        QCOMPARE(window.find<QPushButton>("Button1")->font().family(), QStringLiteral("宋体"));
        // Zero growth shows labels widen only when a language file is applied.
        QCOMPARE(window.growth("Label1"), 0);
        QCOMPARE(window.growth("Label3"), 0);
        QCOMPARE(window.windowTitle(), QStringLiteral("测试窗口"));
    }

    // A file listing only Button1 still switches fonts everywhere and widens every translated
    // label, while captions missing from the file keep their text.
    void fileWithOneKeyTranslatesThatCaption()
    {
        Translated t("[TestFrm]\r\nTestFrm.Button1=Group\r\n");
        TestWindow& window = *t.window;

        auto* button = window.find<QPushButton>("Button1");
        QCOMPARE(button->text(), QStringLiteral("Group"));
        // The font changes with the language although the file lists only text.
        QCOMPARE(button->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(window.find<QLabel>("Label2")->text(), QStringLiteral("不译"));
        QCOMPARE(window.find<QLineEdit>("Edit1")->text(), QStringLiteral("keep"));
        QCOMPARE(window.find<QLineEdit>("Edit1")->font().family(), QStringLiteral("MS Sans Serif"));
        // Panels keep their text when the file has no StatusBar1 key.
        QCOMPARE(window.panel(0), QStringLiteral("A"));
        QCOMPARE(window.panel(2), QStringLiteral("C"));

        // Every translated label grows by 6 pixels, listed or not; the untranslated one stays.
        QCOMPARE(window.growth("Label1"), 6);
        QCOMPARE(window.growth("Label3"), 6);
        QCOMPARE(window.growth("Label2"), 0);

        // The arrows of the integer box get an empty caption and the language font.
        const QList<QToolButton*> arrows = window.find<IntegerBox>("SpinEdit1")->findChildren<QToolButton*>();
        QCOMPARE(arrows.size(), 2);
        for (QToolButton* arrow : arrows) {
            QCOMPARE(arrow->text(), QString());
            QCOMPARE(arrow->font().family(), QStringLiteral("MS Sans Serif"));
        }

        QCOMPARE(window.find<QLabel>("Label1")->text(), QStringLiteral("标签"));
        QCOMPARE(window.find<QCheckBox>("CheckBox1")->text(), QStringLiteral("选项"));
        QCOMPARE(window.find<QToolButton>("SpeedButton1")->text(), QStringLiteral("刷新"));
        QCOMPARE(window.find<TabPage>("TabSheet1")->caption(), QStringLiteral("页"));
        QCOMPARE(window.windowTitle(), QStringLiteral("测试窗口"));
    }

    // An empty file still counts as a language file: the window, panel and tab widget switch font,
    // and no caption or title changes.
    void emptyFileSwitchesTheFontsOnly()
    {
        Translated t("");
        TestWindow& window = *t.window;
        QCOMPARE(window.font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(window.find<GroupPanel>("Panel1")->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(window.find<QTabWidget>("PageControl1")->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(window.find<QPushButton>("Button1")->text(), QStringLiteral("按钮"));
        QCOMPARE(window.find<QLabel>("Label1")->text(), QStringLiteral("标签"));
        QCOMPARE(window.windowTitle(), QStringLiteral("测试窗口"));
    }

    // A language-file line holds no line break; "\n" stands for one in a caption.
    void captionLineBreaksAreWrittenAsBackslashN()
    {
        // The literal "\\n" writes a backslash and an n into the file, which the translation turns
        // into a real line break.
        Translated t("[TestFrm]\r\nTestFrm.Label1=one\\ntwo\r\n");
        QCOMPARE(t.window->find<QLabel>("Label1")->text(), QStringLiteral("one\ntwo"));
    }

    void quotedValuesKeepTheirInnerBlanks()
    {
        // The lowercase section, blanks around key, equals sign and value, and Label1 listed twice
        // show that sections and keys match regardless of case, blanks outside quotes are trimmed,
        // quotes of either kind are removed, and the first of duplicate keys wins.
        Translated t("[testfrm]\r\n"
                     " TestFrm.Button1 = \"  Go  \" \r\n"
                     "TestFrm.Label1='One'\r\n"
                     "TestFrm.Label1=Second line loses\r\n");
        QCOMPARE(t.window->find<QPushButton>("Button1")->text(), QStringLiteral("  Go  "));
        QCOMPARE(t.window->find<QLabel>("Label1")->text(), QStringLiteral("One"));
    }

    // Runs without a window: arrows[0] steps up, arrows[1] steps down, text that is no number
    // counts as 0, and typed letters are refused while digits and minus signs stay.
    void integerBoxStepsByOneAndTakesNoLetters()
    {
        IntegerBox box;
        const QList<QToolButton*> arrows = box.findChildren<QToolButton*>();
        QCOMPARE(arrows.size(), 2);
        box.setText(QStringLiteral("7"));
        arrows[0]->click();
        QCOMPARE(box.text(), QStringLiteral("8"));
        // " 500 x" is no plain number, so it reads as 0 and the down arrow gives -1.
        box.setText(QStringLiteral(" 500 x")); // a settings file may put any text there; it counts as 0
        arrows[1]->click();
        QCOMPARE(box.text(), QStringLiteral("-1"));
        // Typing goes in at the end: "-1" with "2" and "-" gives "-12-", and the 'a' is dropped.
        QTest::keyClicks(&box, QStringLiteral("2a-"));
        QCOMPARE(box.text(), QStringLiteral("-12-"));
        QTest::keyClick(&box, Qt::Key_Up);
        // The up key steps like the up arrow, from 0 because the text is no number.
        QCOMPARE(box.text(), QStringLiteral("1")); // "-12-" is no number
    }

    // Each row is a StatusBar1 value and the three panel texts expected after it; the design
    // panels are A, blank and C.
    void statusBarTranslationSplitsIntoPanels_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QStringList>("panels");
        // Items fill panels from the first; panels beyond the items keep their design text.
        QTest::newRow("two items") << QByteArray("X,Y") << QStringList{"X", "Y", "C"};
        QTest::newRow("one item leaves the rest") << QByteArray("X") << QStringList{"X", "", "C"};
        QTest::newRow("a blank splits") << QByteArray("X Y") << QStringList{"X", "Y", "C"};
        // The outer single quotes go with the value's quoting, and the inner double quotes keep X
        // Y as one item.
        QTest::newRow("quoted blank stays") << QByteArray("'\"X Y\"'") << QStringList{"X Y", "", "C"};
    }

    void statusBarTranslationSplitsIntoPanels()
    {
        QFETCH(QByteArray, value);
        QFETCH(QStringList, panels);
        Translated t("[TestFrm]\r\nTestFrm.StatusBar1=" + value.toStdString() + "\r\n");
        // The extra parentheses keep the braced list's commas from splitting the QCOMPARE macro
        // arguments.
        QCOMPARE((QStringList{t.window->panel(0), t.window->panel(1), t.window->panel(2)}), panels);
    }
};

// QTEST_MAIN builds the application the widgets need and runs each private slot as a test; the moc
// include supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(TranslatableWindowTest)
#include "TranslatableWindowTest.moc"
