#include "cli/RecordFlags.h"

namespace listora {
namespace {

// A delimiter as typed: one character, or a tab spelt "tab" or "\t" since a shell makes a real one awkward.
bool delimiterOf(const std::string& text, char& delimiter)
{
    if (text == "tab" || text == "TAB" || text == "\\t") {
        delimiter = '\t';
        return true;
    }
    if (text.size() != 1 || text[0] == '"' || text[0] == '\r' || text[0] == '\n')
        return false;
    delimiter = text[0];
    return true;
}

} // namespace

void addRecordFlags(CLI::App& sub, const Operation& op, RecordFlags& flags)
{
    const bool takesColumn = op.keyUse != KeyUse::None;
    const std::string group = takesColumn ? "Records (CSV, TSV)" : "";
    sub.add_option("--column", flags.column,
                   "read the sources as records and work on this column: a header name or a number from 1")
        ->type_name("NAME|N")
        ->group(group);
    sub.add_flag("--header", flags.header, "with a column number: the first record is a header")->group(group);
    sub.add_option("--delimiter", flags.delimiter, "the field delimiter (default: sniffed from the first line)")
        ->type_name("CHAR|tab")
        ->group(group);
    // A plain list less a table of bounces is the common case, so the exclude file's column stands alone.
    if (op.usesExcludePath || op.usesCleanSteps)
        sub.add_option("--exclude-column", flags.excludeColumn,
                       "read the exclude file as records and take this column (default: plain lines)")
            ->type_name("NAME|N")
            ->group(group);
}

std::string recordOptionsOf(const RecordFlags& flags, RecordOptions& options, const Catalogue& texts)
{
    options.column = flags.column;
    options.header = flags.header;
    options.excludeColumn = flags.excludeColumn;
    if (!flags.delimiter.empty() && !delimiterOf(flags.delimiter, options.delimiter))
        return texts.getText("CliDelimBad");
    if (flags.column.empty() && (flags.header || !flags.delimiter.empty()))
        return texts.getText("CliNeedColumn");
    return {};
}

} // namespace listora
