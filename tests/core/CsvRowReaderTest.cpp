// Rows read a piece at a time against the rows of the whole text.
#include "csv/CsvRowReader.h"

#include "fakes/TempDir.h"

#include <gtest/gtest.h>

using namespace listora;
using listora::testing::TempDir;

namespace {

// Each row as its fields' values, then whether it is written as read, as one line of text.
std::vector<std::string> rowsOfTable(const std::string& text)
{
    const CsvTable table(text);
    std::vector<std::string> rows;
    for (size_t r = 0; r < table.rowCount(); ++r) {
        std::string row;
        appendCsvRow(table.row(r), table.delimiter(), row);
        rows.push_back(row + (table.rowAsWritten(r).data() ? "=" : "~"));
    }
    return rows;
}

std::vector<std::string> rowsRead(const std::string& path, char& delimiter)
{
    CsvRowReader reader(path, 0);
    std::vector<std::string> rows;
    CsvRowScan row;
    std::vector<CsvField> fields;
    while (reader.next(row, fields)) {
        std::vector<std::string> values;
        for (const CsvField& field : fields)
            values.push_back(field.escaped ? unescapedCsvField(field.text) : std::string(field.text));
        std::string text;
        appendCsvRow({values.begin(), values.end()}, reader.delimiter(), text);
        rows.push_back(text + (row.asWritten ? "=" : "~"));
    }
    delimiter = reader.delimiter();
    return rows;
}

} // namespace

// Rows that cross the reader's pieces, a CR LF split between two, a first line longer than a piece and
// a quote left open far from its end are read as the whole text holds them.
TEST(CsvRowReader, ReadsTheRowsOfTheWholeText)
{
    const std::string bulk(kLineReaderPiece - 7, 'a');
    const std::string longField = "\"" + std::string(kLineReaderPiece, 'b') + "\nc,\"\"d\"\"\"";
    const std::string texts[] = {
        "",
        "\xEF\xBB\xBF",
        "plain,a@x\r\nquoted \"\"name,b@x\n",
        "\"needless\",\"c@x\"\n\"two\nlines\",\"d\"\"q\"\"@x\"\n",
        "\"after\"text,e@x\rshort\n,\n\"a,b\",f@x,extra",
        "x,\"open\nnever closed\n",
        "\xEF\xBB\xBFn;m\n\"a;b\";g@x\n",
        "n,m\r\n" + bulk + ",1\r\nnext,2\r\n",                      // the CR LF splits at the piece's end
        "n,m\n1," + longField + "\n2,x\n",                          // a quoted field longer than a piece
        "h|" + longField + "\n1|2\n",                               // so is the first line, to sniff
        "n,m\n1,\"open\n" + bulk + bulk + "\n2,x\n",                // open to the end, two pieces on
        "n,m\n1,\"closes far\n" + bulk + bulk + "\",x\n2,\"\"\"\n", // and closed two pieces on
    };
    TempDir dir;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        char delimiter = 0;
        EXPECT_EQ(rowsRead(dir.write("t.csv", text), delimiter), rowsOfTable(text));
        EXPECT_EQ(delimiter, sniffDelimiter(text));
    }
}
