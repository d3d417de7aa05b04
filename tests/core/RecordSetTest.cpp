// The records of a table, kept as the bytes of their rows, against the table of every field.
#include "csv/RecordSet.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace listora;

namespace {

FileBytes bytesOf(const std::string& text)
{
    FileBytes bytes{std::make_unique<char[]>(text.size()), text.size()};
    std::memcpy(bytes.bytes.get(), text.data(), text.size());
    return bytes;
}

} // namespace

// Each record, written unchanged or with a new key, is what writing the table's own fields gives, and
// its key is the table's field: whatever quoting the row holds, right or malformed.
TEST(RecordSet, WritesEachRecordAsTheTableOfItsFieldsWould)
{
    const std::string texts[] = {
        "plain,a@x\r\nquoted \"\"name,b@x\n",
        "\"needless\",\"c@x\"\n\"two\nlines\",\"d\"\"q\"\"@x\"\n",
        "\"after\"text,e@x\rshort\n,\n\"a,b\",f@x,extra\n",
        "x,\"open\nnever closed\n",
        "\xEF\xBB\xBFn;m\n\"a;b\";g@x\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const CsvTable table(text);
        RecordSet records({.column = "2"});
        records.addSource("t.csv", bytesOf(text));
        ASSERT_EQ(records.recordCount(), table.rowCount());
        EXPECT_EQ(records.irregularRows(), table.irregularRows());
        EXPECT_EQ(records.delimiter(), table.delimiter());
        for (size_t r = 0; r < table.rowCount(); ++r) {
            EXPECT_EQ(records.keyAt(r), table.fieldOrEmpty(r, 1));
            std::string ours, theirs;
            records.appendRecord(r, ours);
            appendCsvRow(table.row(r), table.delimiter(), theirs);
            EXPECT_EQ(ours, theirs);

            std::vector<std::string_view> fields = table.row(r);
            fields.resize(std::max<size_t>(fields.size(), 2));
            fields[1] = "NEW@X";
            ours.clear();
            theirs.clear();
            records.appendRecord(r, ours, {.key = "NEW@X"});
            appendCsvRow(fields, table.delimiter(), theirs);
            EXPECT_EQ(ours, theirs);
        }
    }
}
