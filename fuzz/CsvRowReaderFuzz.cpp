// Reads arbitrary bytes from a file as comma-separated text a piece at a time, with the bytes set across
// the border of two pieces, and checks that its rows are those of the whole text.
#include "csv/CsvRowReader.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace listora;
using listora::fuzz::check;
using listora::fuzz::fileWith;
using listora::fuzz::placedText;

namespace {

std::vector<std::string> valuesOf(const std::vector<CsvField>& fields)
{
    std::vector<std::string> values;
    for (const CsvField& field : fields)
        values.push_back(field.escaped ? unescapedCsvField(field.text) : std::string(field.text));
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text = placedText(data, size);
    const std::string& path = fileWith(text);
    // A file in UTF-16 is read turned into UTF-8, which the whole text here is not.
    if (startsAsUtf16(text))
        return 0;

    const CsvTable table(text);
    CsvRowReader reader(path, 0);
    CsvRowScan row;
    std::vector<CsvField> fields;
    RaggedRows ragged;
    size_t r = 0;
    while (reader.next(row, fields)) {
        check(r < table.rowCount());
        const std::vector<std::string> values = valuesOf(fields);
        check(std::vector<std::string_view>(values.begin(), values.end()) == table.row(r));
        check(row.asWritten == (table.rowAsWritten(r).data() != nullptr));
        ragged.count(fields, row.quoteLeftOpen);
        ++r;
    }
    check(r == table.rowCount());
    check(ragged.irregular() == table.irregularRows());
    check(reader.delimiter() == table.delimiter());
    return 0;
}
