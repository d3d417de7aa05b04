// Filling the source list and the output path: dialogs, folder trees, dropped files, count label.
#include "WindowFixture.h"

#include "window/BoxLines.h"
#include "window/CommandLineFiles.h"

#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <filesystem>

using namespace listora;
using namespace listora::testing;

namespace {

// Drops local files on a widget as the file manager would, and tells whether the drop was taken.
bool dropFiles(QWidget* target, const QStringList& paths)
{
    // Sends a drag-enter event and then a drop event carrying file URLs. The drop counts as taken
    // only if both events are accepted and the widget settled on copying.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPointF at(5, 5);
    // Both copy and move are offered, so the Copy check below proves the widget chose copy itself.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the acceptance flags can be read as soon as it returns.
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return enter.isAccepted() && drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

} // namespace

class FileChoosingTest : public QObject
{
    Q_OBJECT
private slots:
    // Two typed entries plus three dropped files (one name with a space, one 200-character name)
    // must give five lines. They are dropped on the viewport because that is where a plain-text
    // edit takes drag events.
    void droppingThreeFilesOnTwoEntriesGivesFive()
    {
        WindowFixture f;
        f.open();
        auto* sources = f.find<QPlainTextEdit>(componentName::sourceList);
        sources->setPlainText(QStringLiteral("/a.txt\n/b.txt\n"));
        QCOMPARE(f.find<QLabel>(componentName::sourceCount)->text(), QStringLiteral("2个"));
        const QStringList dropped{Q(f.programFolder.path("c.txt")), Q(f.programFolder.path("d d.txt")),
                                  Q(f.programFolder.path(std::string(200, 'x') + ".txt"))};

        QVERIFY(dropFiles(sources->viewport(), dropped));

        // Dropped paths are appended after the typed entries, in drop order, unchanged.
        QCOMPARE(boxLines(*sources), QStringList({"/a.txt", "/b.txt"}) + dropped);
        QCOMPARE(f.find<QLabel>(componentName::sourceCount)->text(), QStringLiteral("5个"));
    }

    // A path field takes the first file of a drop; the source list stays as it was.
    void fileDroppedOnAPathFieldFillsIt_data()
    {
        // The three single-path line edits, by object name.
        QTest::addColumn<QString>("field");
        QTest::newRow("output") << componentName::outputPath;
        QTest::newRow("exclude") << componentName::excludePath;
        QTest::newRow("known addresses") << componentName::knownAddressesPath;
    }

    void fileDroppedOnAPathFieldFillsIt()
    {
        QFETCH(QString, field);
        WindowFixture f;
        f.open();
        auto* target = f.window->findChild<QLineEdit*>(field);
        // Old text is there to show that a drop replaces it rather than adding to it.
        target->setText(QStringLiteral("/old.txt"));
        f.find<QPlainTextEdit>(componentName::sourceList)->setPlainText(QStringLiteral("/typed.txt\n"));

        // Two files are dropped; only the first goes into the field.
        QVERIFY(dropFiles(target, {QStringLiteral("/d/first.csv"), QStringLiteral("/d/second.txt")}));

        QCOMPARE(target->text(), QStringLiteral("/d/first.csv"));
        QCOMPARE(boxLines(*f.find<QPlainTextEdit>(componentName::sourceList)), QStringList{"/typed.txt"});
    }

    void dropOnAnyOtherControlFillsTheSourceList()
    {
        WindowFixture f;
        f.open();
        auto* keywords = f.find<QLineEdit>(componentName::keywords);
        // With no trailing line break, the dropped path must still start a line of its own and not
        // join "/typed.txt".
        f.find<QPlainTextEdit>(componentName::sourceList)->setPlainText(QStringLiteral("/typed.txt")); // no final break

        QVERIFY(dropFiles(keywords, {QStringLiteral("/dropped.txt")}));

        // The keywords field is not a path field: it stays empty, and the file goes to the source
        // list.
        QCOMPARE(keywords->text(), QString());
        QCOMPARE(boxLines(*f.find<QPlainTextEdit>(componentName::sourceList)),
                 QStringList({"/typed.txt", "/dropped.txt"}));
    }

    // "listora FILE..." and "Open with": the files join the source list, named whatever the folder the
    // window was started in; options are not files unless they follow "--".
    void filesOnTheCommandLineJoinTheSourceList()
    {
        WindowFixture f;
        f.open();
        auto* sources = f.find<QPlainTextEdit>(componentName::sourceList);
        sources->setPlainText(QStringLiteral("/typed.txt\n"));
        // Relative names are expected to resolve against the process's current folder.
        const QString here = QDir::currentPath();

        // A null target routes the files to the source list. "-style" is dropped as an option.
        // After the first "--", both "-c.txt" and the second "--" count as file names.
        f.window->addDroppedFiles(nullptr,
                                  filesNamedOnCommandLine({"a.txt", "/d/b d.txt", "-style", "--", "-c.txt", "--"}));

        QCOMPARE(boxLines(*sources),
                 QStringList({"/typed.txt", here + "/a.txt", "/d/b d.txt", here + "/-c.txt", here + "/--"}));
    }

    // Wherever it lands, a folder adds the files of its tree, as the folder button lists them, after
    // the entries there are.
    void droppedFolderAddsTheFilesOfItsTree()
    {
        WindowFixture f;
        f.open();
        TempDir tree;
        std::filesystem::create_directories(tree.path("S"));
        tree.write("a.txt", "");
        tree.write("S/b.txt", "");
        auto* sources = f.find<QPlainTextEdit>(componentName::sourceList);
        sources->setPlainText(QStringLiteral("/typed.txt\n"));

        // The folder is expanded into the source list. The output field takes "/d/out.txt", so a
        // folder does not count as the field's first file.
        QVERIFY(
            dropFiles(f.find<QLineEdit>(componentName::outputPath), {Q(tree.folder()), QStringLiteral("/d/out.txt")}));

        // Tree files come after the typed entry in the folder button's order: "S/b.txt" sorts
        // before "a.txt" because 'S' precedes 'a' in byte order.
        QCOMPARE(boxLines(*sources), (QStringList{"/typed.txt", Q(tree.path("S/b.txt")), Q(tree.path("a.txt"))}));
        QCOMPARE(f.find<QLineEdit>(componentName::outputPath)->text(), QStringLiteral("/d/out.txt"));
        QCOMPARE(f.find<QLabel>(componentName::sourceCount)->text(), QStringLiteral("3个"));
    }

    // A dialog opens in the folder of its field's path; without one, in the folder last chosen from,
    // which the next start remembers.
    void dialogsOpenWhereTheFieldPoints()
    {
        WindowFixture f;
        f.open();
        TempDir mail, other;
        f.find<QLineEdit>(componentName::excludePath)->setText(Q(mail.path("exclude.txt")));
        f.find<QLineEdit>(componentName::outputPath)->setText(Q(other.path("out.txt")));

        // Only the first dialog gets an answer; the later dialogs are cancelled.
        f.boxes->openAnswers << QStringList{Q(mail.path("new.txt"))};
        f.find<QPushButton>(componentName::chooseExcludeButton)->click(); // the exclude field's folder
        f.find<QPushButton>(componentName::chooseOutputButton)->click();  // the output path, its name proposed
        f.find<QPushButton>(componentName::chooseSourcesButton)->click(); // no source yet: the last folder chosen from
        f.find<QLineEdit>(componentName::outputPath)->setText(QStringLiteral("/no/such/folder/out.txt"));
        f.find<QPushButton>(componentName::chooseOutputButton)->click();
        // In order: the exclude field's folder; the output's full path, so its name is proposed;
        // the folder last chosen from (mail) when no source is set; and mail again, since the
        // output's folder does not exist.
        QCOMPARE(f.boxes->dialogFolders,
                 (QStringList{Q(mail.folder()), Q(other.path("out.txt")), Q(mail.folder()), Q(mail.folder())}));

        // The window is shown and then closed so a new window can be opened. The new window's
        // folder dialog must start in the folder chosen before closing.
        f.window->show();
        QVERIFY(f.window->close());
        f.open();
        f.find<QPushButton>(componentName::listFolderButton)->click();
        QCOMPARE(f.boxes->dialogFolders, QStringList{Q(mail.folder())});
    }

    void listingAFolderTakesItsTreeDepthFirst()
    {
        WindowFixture f;
        f.open();
        TempDir tree;
        namespace fs = std::filesystem;
        // The tree mixes a nested folder, a hidden file, plain files, and a link that points back
        // to the root.
        fs::create_directories(tree.path("S"));
        fs::create_directories(tree.path("E/F"));
        tree.write("E/F/g.txt", "");
        tree.write("a.txt", "");
        tree.write(".hidden", "");
        tree.write("S/b.txt", "");
        tree.write("S/c.txt", "");
        fs::create_directory_symlink(tree.folder(), tree.path("S/loop")); // a link back up is not followed
        f.find<QPlainTextEdit>(componentName::sourceList)->setPlainText(QStringLiteral("/old.txt\n"));
        f.boxes->folderAnswers << Q(tree.folder());

        f.find<QPushButton>(componentName::listFolderButton)->click();

        // The chosen tree replaces "/old.txt". Hidden files are included, and names go in byte
        // order (".hidden", "E", "S", "a") with each subfolder's files listed in place.
        QCOMPARE(boxLines(*f.find<QPlainTextEdit>(componentName::sourceList)),
                 (QStringList{Q(tree.path(".hidden")), Q(tree.path("E/F/g.txt")), Q(tree.path("S/b.txt")),
                              Q(tree.path("S/c.txt")), Q(tree.path("a.txt"))}));
        QCOMPARE(f.find<QLabel>(componentName::sourceCount)->text(), QStringLiteral("5个"));
        // The folder dialog is titled "打开" ("Open").
        QCOMPARE(f.boxes->dialogTitles, QStringList{QStringLiteral("打开")});

        // A folder holding only a subfolder still yields that subfolder's file.
        f.boxes->folderAnswers << Q(tree.path("E")); // a folder that holds only a subfolder
        f.find<QPushButton>(componentName::listFolderButton)->click();
        QCOMPARE(boxLines(*f.find<QPlainTextEdit>(componentName::sourceList)), QStringList{Q(tree.path("E/F/g.txt"))});

        // No answer is queued, so the dialog is cancelled and the list keeps its one entry.
        f.find<QPushButton>(componentName::listFolderButton)->click(); // cancelled: nothing changes
        QCOMPARE(f.find<QLabel>(componentName::sourceCount)->text(), QStringLiteral("1个"));
    }

    void choosingSourcesReplacesTheSourceList()
    {
        WindowFixture f;
        f.open();
        auto* sources = f.find<QPlainTextEdit>(componentName::sourceList);
        sources->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n"));
        // No answer is queued; a cancelled dialog leaves all five lines in place.
        f.find<QPushButton>(componentName::chooseSourcesButton)->click(); // cancelled
        QCOMPARE(boxLineCount(*sources), 5);

        f.boxes->openAnswers << QStringList{"/d/x.txt", "/d/y.txt"};
        // A chosen set replaces the whole list instead of being appended to it.
        f.find<QPushButton>(componentName::chooseSourcesButton)->click();
        QCOMPARE(boxLines(*sources), (QStringList{"/d/x.txt", "/d/y.txt"}));
        QCOMPARE(f.find<QLabel>(componentName::sourceCount)->text(), QStringLiteral("2个"));
    }

    // Whatever is chosen, the output path ends in ".txt". The caption names the deleted-lines
    // file: the output's base name plus "_Del.txt".
    void choosingTheOutputForcesTheTxtExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("deletedCaption");
        QTest::newRow("other extension") << "/d/list.csv"
                                         << "/d/list.txt"
                                         << "删除的行总会写入[list_Del.txt]";
        QTest::newRow("no extension") << "/d/report"
                                      << "/d/report.txt"
                                      << "删除的行总会写入[report_Del.txt]";
        // A dot in a folder name is not an extension: "out" gains ".txt" and the folder stays
        // "a.b".
        QTest::newRow("dot in a folder") << "/a.b/out"
                                         << "/a.b/out.txt"
                                         << "删除的行总会写入[out_Del.txt]";
        QTest::newRow("already txt") << "/d/out.txt"
                                     << "/d/out.txt"
                                     << "删除的行总会写入[out_Del.txt]";
    }

    void choosingTheOutputForcesTheTxtExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, output);
        QFETCH(QString, deletedCaption);
        WindowFixture f;
        f.open();
        f.boxes->saveAnswers << chosen;
        f.find<QPushButton>(componentName::chooseOutputButton)->click();
        QCOMPARE(f.find<QLineEdit>(componentName::outputPath)->text(), output);
        QCOMPARE(f.find<QLabel>(componentName::deletedFileCaption)->text(), deletedCaption);
    }

    // Answers are used in click order. The exclude field takes the first of two files, and the
    // known-addresses field takes its own answer.
    void excludeButtonsTakeTheFirstChosenFile()
    {
        WindowFixture f;
        f.open();
        f.boxes->openAnswers << QStringList{"/x/one.txt", "/x/two.txt"} << QStringList{"/y/new.txt"};
        f.find<QPushButton>(componentName::chooseExcludeButton)->click();
        f.find<QPushButton>(componentName::chooseKnownButton)->click();
        QCOMPARE(f.find<QLineEdit>(componentName::excludePath)->text(), QStringLiteral("/x/one.txt"));
        QCOMPARE(f.find<QLineEdit>(componentName::knownAddressesPath)->text(), QStringLiteral("/y/new.txt"));
        QCOMPARE(f.boxes->dialogTitles, (QStringList{QString(), QString()})); // the platform's own title
    }

    void emptyingTheOutputLeavesTheBareDeletedCaption()
    {
        WindowFixture f;
        f.open();
        auto* output = f.find<QLineEdit>(componentName::outputPath);
        output->setText(QStringLiteral("/d/out.txt"));
        // With the output cleared, the caption loses its bracketed file name.
        output->clear();
        QCOMPARE(f.find<QLabel>(componentName::deletedFileCaption)->text(), QStringLiteral("删除的行总会写入"));
    }
};

QTEST_MAIN(FileChoosingTest)
#include "FileChoosingTest.moc"
