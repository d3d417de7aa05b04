// Reads arbitrary bytes as comma-separated text, checking that the rows written back read back the same.
#include "csv/CsvTable.h"
#include "csv/RecordSet.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

using namespace listora;
using listora::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CsvTable table(text);
    std::string written;
    for (size_t r = 0; r < table.rowCount(); ++r) {
        const size_t start = written.size();
        appendCsvRow(table.row(r), table.delimiter(), written);
        // A row kept as read must be exactly what writing its fields gives.
        if (const std::string_view asRead = table.rowAsWritten(r); asRead.data())
            check(std::string_view(written).substr(start) == std::string(asRead) + "\r\n");
    }
    // The records of the same text, kept as the bytes of their rows, write back as the table does.
    RecordSet records({.column = "1"});
    FileBytes bytes{std::make_unique<char[]>(size), size};
    std::copy(text.begin(), text.end(), bytes.bytes.get());
    records.addSource("fuzz.csv", std::move(bytes));
    check(records.recordCount() == table.rowCount());
    check(records.irregularRows() == table.irregularRows());
    std::string recordsWritten;
    for (size_t r = 0; r < records.recordCount(); ++r) {
        check(records.keyAt(r) == table.fieldOrEmpty(r, 0));
        records.appendRecord(r, recordsWritten);
    }
    check(recordsWritten == written);

    // A row that starts with a second byte-order mark would lose it on the way back, as the first one was.
    if (written.rfind("\xEF\xBB\xBF", 0) == 0)
        return 0;

    const CsvTable again(written, table.delimiter());
    check(again.rowCount() == table.rowCount());
    check(again.irregularRows() <= table.irregularRows());
    for (size_t r = 0; r < table.rowCount(); ++r)
        check(again.row(r) == table.row(r));
    return 0;
}
