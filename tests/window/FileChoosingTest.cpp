// Filling the source list and the output path: dialogs, folder trees, dropped files, count label.
#include "WindowFixture.h"

#include "window/BoxLines.h"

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
bool DropFiles(QWidget* target, const QStringList& paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPointF at(5, 5);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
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
    void droppingThreeFilesOnTwoEntriesGivesFive()
    {
        WindowFixture f;
        f.Open();
        auto* sources = f.Find<QPlainTextEdit>("edtSourceAddr");
        sources->setPlainText(QStringLiteral("/a.txt\n/b.txt\n"));
        QCOMPARE(f.Find<QLabel>("Label27")->text(), QStringLiteral("2个"));
        const QStringList dropped{Q(f.programFolder.Path("c.txt")), Q(f.programFolder.Path("d d.txt")),
                                  Q(f.programFolder.Path(std::string(200, 'x') + ".txt"))};

        QVERIFY(DropFiles(sources->viewport(), dropped));

        QCOMPARE(BoxLines(*sources), QStringList({"/a.txt", "/b.txt"}) + dropped);
        QCOMPARE(f.Find<QLabel>("Label27")->text(), QStringLiteral("5个"));
    }

    void dropOnAnyOtherControlAlsoFillsTheSourceList()
    {
        WindowFixture f;
        f.Open();
        auto* output = f.Find<QLineEdit>("edtOutAddr");
        output->setText(QStringLiteral("/out.txt"));
        f.Find<QPlainTextEdit>("edtSourceAddr")->setPlainText(QStringLiteral("/typed.txt")); // no final break

        QVERIFY(DropFiles(output, {QStringLiteral("/dropped.txt")}));

        QCOMPARE(output->text(), QStringLiteral("/out.txt"));
        QCOMPARE(BoxLines(*f.Find<QPlainTextEdit>("edtSourceAddr")), QStringList({"/typed.txt", "/dropped.txt"}));
    }

    void button16ListsAFolderTreeDepthFirst()
    {
        WindowFixture f;
        f.Open();
        TempDir tree;
        namespace fs = std::filesystem;
        fs::create_directories(tree.Path("S"));
        fs::create_directories(tree.Path("E/F"));
        tree.Write("a.txt", "");
        tree.Write(".hidden", "");
        tree.Write("S/b.txt", "");
        tree.Write("S/c.txt", "");
        fs::create_directory_symlink(tree.Folder(), tree.Path("S/loop")); // a link back up is not followed
        f.Find<QPlainTextEdit>("edtSourceAddr")->setPlainText(QStringLiteral("/old.txt\n"));
        f.boxes->openAnswers << QStringList{Q(tree.Path("a.txt"))};

        f.Find<QPushButton>("Button16")->click();

        QCOMPARE(BoxLines(*f.Find<QPlainTextEdit>("edtSourceAddr")),
                 (QStringList{Q(tree.Path(".hidden")), Q(tree.Path("S/b.txt")), Q(tree.Path("S/c.txt")),
                              Q(tree.Path("a.txt"))}));
        QCOMPARE(f.Find<QLabel>("Label27")->text(), QStringLiteral("4个"));
        QCOMPARE(f.boxes->dialogTitles, QStringList{QStringLiteral("打开")});

        f.boxes->openAnswers << QStringList{Q(tree.Path("E/F"))}; // a folder of folders only
        f.Find<QPushButton>("Button16")->click();
        QCOMPARE(f.Find<QLabel>("Label27")->text(), QStringLiteral("0个"));

        f.Find<QPushButton>("Button16")->click(); // cancelled: nothing changes
        QCOMPARE(f.Find<QLabel>("Label27")->text(), QStringLiteral("0个"));
    }

    void button11ReplacesTheSourceList()
    {
        WindowFixture f;
        f.Open();
        auto* sources = f.Find<QPlainTextEdit>("edtSourceAddr");
        sources->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n"));
        f.Find<QPushButton>("Button11")->click(); // cancelled
        QCOMPARE(BoxLineCount(*sources), 5);

        f.boxes->openAnswers << QStringList{"/d/x.txt", "/d/y.txt"};
        f.Find<QPushButton>("Button11")->click();
        QCOMPARE(BoxLines(*sources), (QStringList{"/d/x.txt", "/d/y.txt"}));
        QCOMPARE(f.Find<QLabel>("Label27")->text(), QStringLiteral("2个"));
    }

    void button12ForcesTheTxtExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("deletedCaption");
        QTest::newRow("other extension") << "/d/list.csv"
                                         << "/d/list.txt"
                                         << "同时生成删除的文件[list_Del.txt]";
        QTest::newRow("no extension") << "/d/report"
                                      << "/d/report.txt"
                                      << "同时生成删除的文件[report_Del.txt]";
        QTest::newRow("dot in a folder") << "/a.b/out"
                                         << "/a.b/out.txt"
                                         << "同时生成删除的文件[out_Del.txt]";
        QTest::newRow("already txt") << "/d/out.txt"
                                     << "/d/out.txt"
                                     << "同时生成删除的文件[out_Del.txt]";
    }

    void button12ForcesTheTxtExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, output);
        QFETCH(QString, deletedCaption);
        WindowFixture f;
        f.Open();
        f.boxes->saveAnswers << chosen;
        f.Find<QPushButton>("Button12")->click();
        QCOMPARE(f.Find<QLineEdit>("edtOutAddr")->text(), output);
        QCOMPARE(f.Find<QLabel>("Label35")->text(), deletedCaption);
    }

    void excludeButtonsTakeTheFirstChosenFile()
    {
        WindowFixture f;
        f.Open();
        f.boxes->openAnswers << QStringList{"/x/one.txt", "/x/two.txt"} << QStringList{"/y/new.txt"};
        f.window->Button14Click();
        f.window->Button28Click();
        QCOMPARE(f.Find<QLineEdit>("edtExceptFile")->text(), QStringLiteral("/x/one.txt"));
        QCOMPARE(f.Find<QLineEdit>("edtExceptFile2")->text(), QStringLiteral("/y/new.txt"));
        QCOMPARE(f.boxes->dialogTitles, (QStringList{QString(), QString()})); // the platform's own title
    }

    void emptyingTheOutputLeavesTheBareDeletedCaption()
    {
        WindowFixture f;
        f.Open();
        auto* output = f.Find<QLineEdit>("edtOutAddr");
        output->setText(QStringLiteral("/d/out.txt"));
        output->clear();
        QCOMPARE(f.Find<QLabel>("Label35")->text(), QStringLiteral("同时生成删除的文件"));
    }
};

QTEST_MAIN(FileChoosingTest)
#include "FileChoosingTest.moc"
