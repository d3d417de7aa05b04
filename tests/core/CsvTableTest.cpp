/*
 * Checks CsvTable's reading of quotes, line breaks and malformed rows, delimiter sniffing from the
 * first line outside quotes, and that appendCsvRow output reads back, with rowAsWritten giving
 * source text only where rewriting the fields would match it.
 */
#include "csv/CsvTable.h"

#include <gtest/gtest.h>

using namespace listora;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Copies each row's field views into strings so rows can be compared by value.
Rows rowsOf(const CsvTable& table)
{
    Rows rows;
    for (size_t r = 0; r < table.rowCount(); ++r) {
        std::vector<std::string>& row = rows.emplace_back();
        for (const std::string_view field : table.row(r))
            row.emplace_back(field);
    }
    return rows;
}

struct ParseCase {
    const char* name;
    std::string text;
    Rows rows;
    // How many rows the table should count as irregular: ragged rows and rows whose quote never
    // closes.
    size_t irregular;
};

} // namespace

TEST(CsvTable, ReadsQuotedFieldsBreaksAndMalformedRows)
{
    const std::vector<ParseCase> cases = {
        {"crlf and a byte-order mark",
         "\xEF\xBB\xBFname,email\r\nAnn,a@x.com\r\n",
         {{"name", "email"}, {"Ann", "a@x.com"}},
         0},
        {"lf and no final break", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, 0},
        {"lone cr", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}, 0},
        {"comma, break and doubled quotes inside quotes",
         "n,e\n\"Lee, \"\"Al\"\"\nJr\",al@x.com\n",
         {{"n", "e"}, {"Lee, \"Al\"\nJr", "al@x.com"}},
         0},
        {"empty fields and a final delimiter", "a,,\n,,\n", {{"a", "", ""}, {"", "", ""}}, 0},
        {"a blank line is a blank row, not a ragged one", "a,b\n\nc,d\n", {{"a", "b"}, {""}, {"c", "d"}}, 0},
        {"ragged rows are kept and counted", "a,b\nc\nd,e,f\n", {{"a", "b"}, {"c"}, {"d", "e", "f"}}, 2},
        {"a quote inside a plain field is a byte", "a,b\"c\n", {{"a", "b\"c"}}, 0},
        {"text after a closing quote joins the field", "\"ab\"cd,e\n", {{"abcd", "e"}}, 0},
        {"a quote never closed stays on its own line", "a,b\n\"c,d\ne,f\n", {{"a", "b"}, {"\"c", "d"}, {"e", "f"}}, 1},
        {"a doubled quote then no close", "a,b\n\"c\"\"d,e\n", {{"a", "b"}, {"\"c\"\"d", "e"}}, 1},
    };
    for (const ParseCase& c : cases) {
        // The delimiter is given, so these cases skip sniffing.
        const CsvTable table(c.text, ',');
        EXPECT_EQ(rowsOf(table), c.rows) << c.name;
        EXPECT_EQ(table.irregularRows(), c.irregular) << c.name;
    }
}

TEST(CsvTable, SniffsTheDelimiterOfTheFirstLineOutsideQuotes)
{
    EXPECT_EQ(sniffDelimiter("name;email;city\na,b"), ';');
    EXPECT_EQ(sniffDelimiter("\xEF\xBB\xBFname\temail\n"), '\t');
    EXPECT_EQ(sniffDelimiter("a|b|c,d\n"), '|');
    EXPECT_EQ(sniffDelimiter("\"x;y;z\",e\n"), ',');
    EXPECT_EQ(sniffDelimiter("only@one.column\n"), ',');
    // Without a delimiter the table sniffs one, after which the comma inside "A, B" is plain text.
    const CsvTable tsv("n\te\nA, B\ta@x\n");
    EXPECT_EQ(tsv.delimiter(), '\t');
    EXPECT_EQ(rowsOf(tsv), (Rows{{"n", "e"}, {"A, B", "a@x"}}));
}

// Written back, a field is quoted only when it must be, and reads back as it was.
TEST(CsvTable, WritesQuotesOnlyWhereNeededAndReadsBackTheSameRows)
{
    std::string out;
    appendCsvRow({"plain", "a,b", "say \"hi\"", "two\nlines", "semi;colon"}, ',', out);
    // The row ends with CR LF; a field is quoted only for a comma, quote or line break, and a
    // semicolon needs none under a comma delimiter.
    EXPECT_EQ(out, "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",semi;colon\r\n");
    const CsvTable back(out, ',');
    EXPECT_EQ(rowsOf(back), (Rows{{"plain", "a,b", "say \"hi\"", "two\nlines", "semi;colon"}}));

    // A row is copied as read only where writing its fields would give the same text.
    const CsvTable read("a,\"b,c\",\"d\"\"e\"\n\"needless\",x\n\"open,y\n", ',');
    // The view holds the row's source text without its line break.
    EXPECT_EQ(read.rowAsWritten(0), "a,\"b,c\",\"d\"\"e\"");
    // A null data pointer means no source copy: writing would drop the needless quotes, and the
    // third row's quote never closes.
    EXPECT_EQ(read.rowAsWritten(1).data(), nullptr);
    EXPECT_EQ(read.rowAsWritten(2).data(), nullptr);

    std::string tsv;
    appendCsvRow({"a,b", "c\td"}, '\t', tsv);
    // Under a tab delimiter the comma needs no quotes but the tab does.
    EXPECT_EQ(tsv, "a,b\t\"c\td\"\r\n");
}
