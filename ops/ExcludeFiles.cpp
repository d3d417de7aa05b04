/*
 * Reads an exclude file into a LineList, either as plain lines or as one column of a table split
 * by the request's delimiter. readExcludeLines checks the path, then reads under a progress phase
 * renamed to ReadingExclude.
 */
#include "ops/ExcludeFiles.h"

#include "csv/CsvTable.h"
#include "csv/RecordSet.h"
#include "io/FileIo.h"
#include "run/Progress.h"
#include "text/TextRoutines.h"

namespace listora {
namespace {

// The key column of a table as lines; a column given by name leaves out the header it is found in.
void addKeyColumn(const Run& run, const std::string& path, const std::string& column, std::string_view text,
                  LineList& lines)
{
    const CsvTable table(text, run.request().records.delimiter);
    KeyColumn key;
    try {
        key = findKeyColumn(table, column, false);
    } catch (const RecordsRefused&) {
        // The message joins the column and quoted path with '\r'.
        throw RunRefused(run.texts().getText("ColNotFound") + '\r' + column + '\r' + run.texts().quotedPath(path));
    }
    lines.reserve(static_cast<int>(table.rowCount()));
    // Starting at row 1 keeps the header's own name out of the excluded lines.
    for (size_t row = key.header ? 1 : 0; row < table.rowCount(); ++row)
        lines.addLine(table.fieldOrEmpty(row, key.index));
}

} // namespace

LineList readExcludeLines(const Run& run, const std::string& path, const std::string& column)
{
    if (trimmed(path).empty())
        throw RunRefused(run.texts().getText("OtAddrNull"));
    if (!readableAsFile(path))
        throw RunRefused(run.fileMessage("OtFileFail", "ReadFail2", FileError(path, unusablePathError(path))));
    LineList lines;
    RenamedPhaseSink readingExclude(currentProgressSink(), Phase::Reading, Phase::ReadingExclude);
    const ProgressScope scope(&readingExclude);
    try {
        if (column.empty())
            lines.loadLines(path);
        else
            addKeyColumn(run, path, column, readTextFile(path).view(), lines);
    } catch (const FileError& error) {
        throw RunFailed(run.fileMessage("OtFileFail", "ReadFail2", error));
    }
    return lines;
}

} // namespace listora
