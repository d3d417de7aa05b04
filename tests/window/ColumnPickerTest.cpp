// The key column of a table source: chosen from the first source's header or by number, previewed
// with the column marked, and taken by the run; no column leaves the operations on plain lines.
#include "WindowFixture.h"

#include "window/ColumnPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include <sys/stat.h>

using namespace listora;
using namespace listora::testing;

namespace {

// The list tab's picker.
ColumnPicker* listPicker(const WindowFixture& f)
{
    return f.find<QWidget>(componentName::listToolsTab)->findChild<ColumnPicker*>();
}

QStringList choices(const ColumnPicker* picker)
{
    QStringList texts;
    const auto* column = picker->findChild<QComboBox*>(QStringLiteral("keyColumn"));
    for (int i = 0; i < column->count(); ++i)
        texts << column->itemText(i);
    return texts;
}

void choose(ColumnPicker* picker, int index)
{
    picker->findChild<QComboBox*>(QStringLiteral("keyColumn"))->setCurrentIndex(index);
}

} // namespace

class ColumnPickerTest : public QObject
{
    Q_OBJECT
private slots:
    void offersTheHeaderAndPreviewsTheChosenColumn()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        std::string text = "\xEF\xBB\xBFname;email\r\n\"Lee; Al\";al@x.com\r\n";
        for (int i = 0; i < 8; ++i)
            text += "n" + std::to_string(i) + ";u" + std::to_string(i) + "@x.com\r\n";
        f.setSources({f.configFolder.write("s.csv", text)});
        ColumnPicker* picker = listPicker(f);
        QCOMPARE(choices(picker), (QStringList{"不按列（整行）", "name", "email"}));
        const auto* preview = picker->findChild<QTableWidget*>();
        QVERIFY(!preview->isVisibleTo(&window)); // plain lines until a column is chosen
        QVERIFY(!picker->recordOptions().inUse());

        choose(picker, 2);
        QVERIFY(preview->isVisibleTo(&window));
        QCOMPARE(preview->rowCount(), ColumnPicker::kPreviewRows);
        QCOMPARE(preview->item(0, 0)->text(), QStringLiteral("Lee; Al"));
        QVERIFY(preview->horizontalHeaderItem(1)->font().bold());
        QVERIFY(!preview->horizontalHeaderItem(0)->font().bold());
        QVERIFY(preview->item(0, 1)->background() != preview->item(0, 0)->background());
        QCOMPARE(picker->recordOptions().column, std::string("email"));
        QVERIFY(picker->recordOptions().header);
    }

    // The list tab's operations that work on a key take the column: whole records de-duplicated by
    // their key. Those that work on whole lines leave it aside.
    void theChosenColumnReachesTheRun()
    {
        WindowFixture f;
        f.open();
        const std::string out = f.configFolder.path("out.csv");
        f.setSources({f.configFolder.write("s.csv", "name,email\r\nann,a@x.com\r\nbob,A@X.COM\r\ncy,c@x.com\r\n")});
        f.setOutput(out);
        choose(listPicker(f), 2);
        QVERIFY(f.runFrom(removeDuplicates));
        QCOMPARE(readBytes(out), std::string("name,email\r\nbob,A@X.COM\r\ncy,c@x.com\r\n"));
        QVERIFY(f.runFrom(mergeFiles)); // an operation on whole lines takes them as they are
        QCOMPARE(readLines(out).size(), size_t(4));

        choose(listPicker(f), 0); // plain lines again: every line a line
        QVERIFY(f.runFrom(removeDuplicates));
        QCOMPARE(readLines(out).size(), size_t(4));
    }

    // A first row of addresses is data: the columns go by number, and the header box says so.
    void takesColumnsByNumberWhenTheFirstRowIsData()
    {
        WindowFixture f;
        f.open();
        f.setSources({f.configFolder.write("s.tsv", "Ann\ta@x.com\r\nBob\tb@x.com\r\n")});
        ColumnPicker* picker = listPicker(f);
        auto* header = picker->findChild<QCheckBox*>(QStringLiteral("keyColumnHeader"));
        QVERIFY(!header->isChecked());
        QCOMPARE(choices(picker), (QStringList{"不按列（整行）", "第 1 列 (Ann)", "第 2 列 (a@x.com)"}));
        choose(picker, 2);
        QCOMPARE(picker->recordOptions().column, std::string("2"));
        QVERIFY(!picker->recordOptions().header);
        QCOMPARE(picker->findChild<QTableWidget*>()->rowCount(), 2);

        header->setChecked(true); // the same column, now named by the first row
        QCOMPARE(picker->recordOptions().column, std::string("a@x.com"));
        QCOMPARE(picker->findChild<QTableWidget*>()->rowCount(), 1);
    }

    // A name the run would read otherwise (digits are a number, blanks are trimmed, a repeated name
    // finds its first) is passed as the column's number with the header.
    void passesANameTheRunWouldMisreadAsANumber_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("column");
        QTest::newRow("plain name") << "id,Email,city" << 2 << "Email";
        QTest::newRow("digits") << "id,2,city" << 2 << "2";
        QTest::newRow("blanks around") << "id, email ,city" << 2 << "2";
        QTest::newRow("repeated") << "email,EMAIL,city" << 2 << "2";
        QTest::newRow("blank") << "id,,city" << 2 << "2";
    }

    void passesANameTheRunWouldMisreadAsANumber()
    {
        QFETCH(QString, header);
        QFETCH(int, choice);
        QFETCH(QString, column);
        WindowFixture f;
        f.open();
        f.setSources({f.configFolder.write("s.csv", header.toStdString() + "\r\n1,a@x.com,Oslo\r\n")});
        choose(listPicker(f), choice);
        QCOMPARE(Q(listPicker(f)->recordOptions().column), column);
        QVERIFY(listPicker(f)->recordOptions().header);
    }

    // The choices follow the first source; the column asked for is found again by name, and a source
    // that is no regular file is never waited on.
    void followsTheFirstSource()
    {
        WindowFixture f;
        f.open();
        const std::string a = f.configFolder.write("a.csv", "name,email\r\nann,a@x.com\r\n");
        const std::string b = f.configFolder.write("b.csv", "EMAIL;city;name\r\nb@x.com;Oslo;bob\r\n");
        const std::string pipe = f.configFolder.path("pipe");
        QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
        ColumnPicker* picker = listPicker(f);
        f.setSources({a, b});
        choose(picker, 2);
        f.setSources({b, a});
        QCOMPARE(choices(picker).size(), 4);
        QCOMPARE(picker->recordOptions().column, std::string("EMAIL"));
        f.setSources({pipe, a});
        QCOMPARE(choices(picker).size(), 1);
        QVERIFY(!picker->recordOptions().inUse());
        f.setSources({a});
        QCOMPARE(picker->recordOptions().column, std::string("email"));
        // A file that is no table offers a bounded number of columns, at once.
        f.setSources({f.configFolder.write("commas.bin", std::string(60000, ','))});
        QCOMPARE(choices(picker).size(), 257);
    }
};

QTEST_MAIN(ColumnPickerTest)
#include "ColumnPickerTest.moc"
