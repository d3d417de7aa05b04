// "显示全部功能": the ten operations the window hides unless asked, and every operation of the window
// writing what the command line writes from the same inputs.
#include "OperationButtons.h"
#include "WindowFixture.h"

#include "window/WindowText.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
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
    // Keys each file by its bare name, so two folders holding the same names compare equal
    // wherever they sit; subfolders are read as entries, not walked.
    std::map<std::string, std::string> files;
    // Listing order is unspecified, but the std::map orders the names, so the comparison below
    // does not depend on it.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = readBytes(entry.path().string());
    return files;
}

} // namespace

class AllOperationsTest : public QObject
{
    Q_OBJECT
private slots:
    // The "show all" action is found by its caption and starts unchecked. The first trigger must
    // show every table button in table order, plus the five inputs only hidden operations read.
    // The second trigger must hide them again.
    void hiddenOperationsShowOnRequest()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        // The last action whose caption matches wins; if none does, the QVERIFY below fails the
        // test.
        QAction* showAll = nullptr;
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == QStringLiteral("显示全部功能(&A)"))
                showAll = action;
        QVERIFY(showAll);
        QVERIFY(!showAll->isChecked());
        // isVisibleTo judges each button against the window, so the window need not be on screen.
        // The names come out in table order, so comparing them also checks the order.
        const auto shownButtons = [&] {
            std::vector<std::string> shown;
            for (const OperationButton& row : kOperationButtons)
                if (f.find<QWidget>(row.button)->isVisibleTo(&window))
                    shown.push_back(row.button);
            return shown;
        };
        // Both lists follow the table's order, to match what shownButtons returns.
        std::vector<std::string> atFirst, every;
        for (const OperationButton& row : kOperationButtons) {
            every.push_back(row.button);
            if (row.shownAtFirst)
                atFirst.push_back(row.button);
        }
        const char* const hiddenInputs[] = {componentName::appendUserNames, componentName::appendDomains,
                                            componentName::countPerDomain, componentName::chooseKnownButton,
                                            componentName::knownAddressesPath};
        QCOMPARE(shownButtons(), atFirst);
        for (const char* control : hiddenInputs)
            QVERIFY2(!f.find<QWidget>(control)->isVisibleTo(&window), control);

        showAll->trigger();
        QCOMPARE(shownButtons(), every);
        for (const char* control : hiddenInputs)
            QVERIFY2(f.find<QWidget>(control)->isVisibleTo(&window), control);
        QVERIFY(window.allOperationsShown());

        // Triggering again hides the extras; one button that only "show all" reveals stands for
        // them all.
        showAll->trigger();
        QVERIFY(!f.button(extractFromText)->isVisibleTo(&window));
    }

    // The window is built from the table of operations: one button for each, in its order, and a name
    // misspelt there leaves a button without its caption or tooltip.
    void everyOperationHasItsCaptionedButton()
    {
        WindowFixture f;
        f.open();
        std::vector<std::string> expected, built;
        for (const OperationButton& row : kOperationButtons)
            expected.push_back(row.operation);
        // Operations must come in exactly the table's order, so a table row with no operation, or
        // an operation with no row, shows up in the final list comparison.
        for (const Operation& operation : allOperations()) {
            built.push_back(operation.name);
            const auto* button = f.find<QPushButton>(operation.row.button);
            QVERIFY2(button, operation.name);
            QVERIFY2(!button->text().isEmpty() && !button->toolTip().isEmpty(), operation.name);
            // A row may name no number label or no note label (null); only the labels it does name
            // must carry text.
            for (const char* label : {operation.row.number, operation.row.noteBelow})
                QVERIFY2(!label || !f.find<QLabel>(label)->text().isEmpty(), operation.name);
        }
        QCOMPARE(built, expected);
    }

    // One data row per table entry, named by the operation, carrying the button's object name and
    // the operation's name.
    void everyButtonWritesWhatTheCommandLineWrites_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("operation");
        for (const OperationButton& row : kOperationButtons)
            QTest::newRow(row.operation) << row.button << row.operation;
    }

    // Every input that any operation reads is set, so each reads what concerns it.
    void everyButtonWritesWhatTheCommandLineWrites()
    {
        QFETCH(QString, button);
        QFETCH(QString, operation);
        WindowFixture f;
        MainWindow& window = f.open();
        // Hidden buttons must be shown before they can be clicked.
        window.showAllOperations(true);
        const TempDir inputs, fromWindow, fromCommandLine;
        // The inputs cover case-only repeats, a malformed line, an address inside text, and a
        // second file that repeats one address. The exclude list names two of the addresses.
        const std::string source = inputs.writeLines(
            "a.txt", {"B@x.test", "a@y.test", "A@y.test", "not an address!", "c@x.test", "see <d@z.test> here"});
        const std::string more = inputs.writeLines("b.txt", {"e@y.test", "a@y.test"});
        const std::string exclude = inputs.writeLines("exclude.txt", {"a@y.test", "c@x.test"});

        f.setSources({source, more});
        f.setOutput(fromWindow.path("out.txt"));
        // One exclude file serves both path fields, since the request below has a single
        // excludePath.
        for (const char* path : {componentName::excludePath, componentName::knownAddressesPath})
            f.find<QLineEdit>(path)->setText(Q(exclude));
        // Both keyword fields hold the same text as request.keywords, whichever of them an
        // operation reads.
        for (const char* keywords : {componentName::keywords, componentName::containingKeywords})
            f.find<QLineEdit>(keywords)->setText(QStringLiteral("x.test,z"));
        f.find<QLineEdit>(componentName::suffix)->setText(QStringLiteral(";"));
        f.find<QLineEdit>(componentName::linesPerFile)->setText(QStringLiteral("3"));
        for (const char* check :
             {componentName::appendUserNames, componentName::appendDomains, componentName::countPerDomain})
            f.find<QCheckBox>(check)->setChecked(true);
        QVERIFY(f.runFrom(button.toLatin1().constData()));

        // Same inputs as the window, but writing into a folder of its own so the two runs share no
        // output.
        const Request request{.sources = {source, more},
                              .outputPath = fromCommandLine.path("out.txt"),
                              .excludePath = exclude,
                              .keywords = "x.test,z",
                              .suffix = ";",
                              .linesPerFile = 3,
                              .append = true,
                              .withCounts = true};
        // The messages are registered so the command line's result message can be turned into the
        // text the window shows.
        Catalogue texts;
        texts.registerMessages();
        const Result expected = runOperation(*findOperation(operation.toStdString()), request, texts);

        // Requiring Done means two runs that fail in the same way cannot pass as equal.
        QCOMPARE(expected.outcome, Outcome::Done);
        QCOMPARE(f.shownReports(), QStringList{displayText(expected.message)});
        // Every file either run writes is compared by name and bytes, not only out.txt.
        QCOMPARE(filesOf(fromWindow.folder()), filesOf(fromCommandLine.folder()));
    }
};

QTEST_MAIN(AllOperationsTest)
#include "AllOperationsTest.moc"
