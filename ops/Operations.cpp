/*
 * Holds the table of list operations, the cleaning recipe kept apart from it, the lookups into
 * both by name or by function, and the frame that runs one. A host finds an Operation through
 * allOperations, cleanOperation or findOperation and hands it to runOperation. runOperation builds
 * a Run from the request, checks the inputs and applies the record rule. It then calls the
 * operation's function, commits its outputs and gathers counts and notes into a Result. Whatever
 * the handlers below catch becomes an outcome and a message rather than leaving the call.
 */
#include "ops/Operations.h"

#include "io/FileIo.h"

#include <stdexcept>

namespace listora {
namespace {

// In the order of the window's list tab. The comments of OperationRow say how each row is shown.
const std::vector<Operation> kOperations = {
    {.name = "group-by-domain",
     .summary = "write the addresses of each domain together, domains sorted",
     .perform = groupByDomain,
     .keyUse = KeyUse::Records,
     .row = {.button = "Button6", .number = "Label4", .tooltipKey = "TipGroupByDomain"}},
    {.name = "sort-addresses",
     .summary = "write the lines sorted, letter case ignored",
     .perform = sortAddresses,
     .keyUse = KeyUse::Records,
     .row = {.button = "Button7", .number = "Label5", .tooltipKey = "TipSort", .controls = {"Label9"}}},
    {.name = "merge-files",
     .summary = "write every line of every source, in order",
     .perform = mergeFiles,
     .row = {.button = "Button9", .number = "Label7", .tooltipKey = "TipMerge", .controls = {"Label10"}}},
    {.name = "split-output",
     .summary = "cut the lines into numbered files of --lines lines",
     .perform = splitOutput,
     .writesOneFile = false,
     .usesLinesPerFile = true,
     .keyUse = KeyUse::Records,
     .row = {.button = "Button8",
             .number = "Label8",
             .tooltipKey = "TipSplit",
             .controls = {"Label13", "SpinEdit1", "Label14"}}},
    {.name = "remove-duplicates",
     .summary = "write the lines sorted, each once",
     .perform = removeDuplicates,
     .keyUse = KeyUse::Records,
     .row = {.button = "Button10", .number = "Label11", .tooltipKey = "TipRemoveDuplicates", .controls = {"Label12"}}},
    {.name = "exclude-list",
     .summary = "drop the lines found in the --exclude file",
     .perform = excludeList,
     .usesExcludePath = true,
     .keyUse = KeyUse::Records,
     .row = {.button = "Button13",
             .number = "Label19",
             .tooltipKey = "TipExclude",
             .controls = {"Button14", "edtExceptFile"}}},
    {.name = "delete-by-keywords",
     .summary = "drop lines containing --keywords, keeping them in a _Del file",
     .perform = deleteByKeywords,
     .writesOneFile = false,
     .usesKeywords = true,
     .keyUse = KeyUse::Records,
     .row = {.button = "Button15",
             .number = "Label20",
             .tooltipKey = "TipDeleteByKeywords",
             .controls = {"Label21", "Edit1", "Label23", "cbxDelete", "Label35"},
             .noteBelow = "Label22"}},
    {.name = "append-suffix",
     .summary = "append --suffix to every line",
     .perform = appendSuffix,
     .usesSuffix = true,
     .row = {.button = "Button17",
             .number = "Label29",
             .tooltipKey = "TipAppendSuffix",
             .controls = {"Edit2"},
             .panel = "Panel3"}},
    {.name = "extract-from-text",
     .summary = "find the addresses inside arbitrary text",
     .perform = extractFromText,
     .row = {.button = "Button18", .number = "Label30", .tooltipKey = "TipExtractFromText", .shownAtFirst = false}},
    {.name = "to-upper-case",
     .summary = "upper-case the letters of every line",
     .perform = toUpperCase,
     .keyUse = KeyUse::Records,
     .row = {.button = "Button19", .number = "Label31", .tooltipKey = "TipUpperCase", .shownAtFirst = false}},
    {.name = "to-lower-case",
     .summary = "lower-case the letters of every line",
     .perform = toLowerCase,
     .keyUse = KeyUse::Records,
     .row = {.button = "Button20", .tooltipKey = "TipLowerCase", .joinsRowAbove = true, .shownAtFirst = false}},
    {.name = "strip-illegal-chars",
     .summary = "remove the characters no address may hold",
     .perform = stripIllegalChars,
     .keyUse = KeyUse::Records,
     .row = {.button = "Button21", .number = "Label32", .tooltipKey = "TipStripIllegal", .shownAtFirst = false}},
    {.name = "extract-user-names",
     .summary = "write the distinct user names, sorted",
     .perform = extractUserNames,
     .usesAppend = true,
     .keyUse = KeyUse::Values,
     .row = {.button = "Button22",
             .number = "Label33",
             .tooltipKey = "TipUserNames",
             .controls = {"cbxUser"},
             .shownAtFirst = false}},
    {.name = "extract-domains",
     .summary = "write the distinct domains, optionally with --count",
     .perform = extractDomains,
     .usesAppend = true,
     .usesCounts = true,
     .keyUse = KeyUse::Values,
     .row = {.button = "Button23",
             .number = "Label34",
             .tooltipKey = "TipDomains",
             .controls = {"cbxDomain", "CheckBox1"},
             .shownAtFirst = false}},
    {.name = "drop-invalid-addresses",
     .summary = "drop the lines that are not plainly written addresses",
     .perform = dropInvalidAddresses,
     .keyUse = KeyUse::Records,
     .row = {.button = "Button24", .number = "Label36", .tooltipKey = "TipDropInvalid", .shownAtFirst = false}},
    {.name = "count-addresses",
     .summary = "count the lines of the sources; writes nothing",
     .perform = countAddresses,
     .needsOutput = false,
     .row = {.button = "Button25", .number = "Label37", .tooltipKey = "TipCount", .shownAtFirst = false}},
    {.name = "one-per-domain",
     .summary = "keep one address of each domain",
     .perform = onePerDomain,
     .keyUse = KeyUse::Records,
     .row = {.button = "Button26", .number = "Label38", .tooltipKey = "TipOnePerDomain", .shownAtFirst = false}},
    {.name = "extract-new-addresses",
     .summary = "keep the lines missing from the --exclude file",
     .perform = extractNewAddresses,
     .usesExcludePath = true,
     .keyUse = KeyUse::Records,
     .row = {.button = "Button27",
             .number = "Label39",
             .tooltipKey = "TipNewAddresses",
             .controls = {"Button28", "edtExceptFile2"},
             .shownAtFirst = false}},
    {.name = "extract-containing",
     .summary = "keep the distinct lines containing --keywords",
     .perform = extractContaining,
     .usesKeywords = true,
     .keyUse = KeyUse::Records,
     .row = {.button = "Button29", .tooltipKey = "TipContaining", .controls = {"Label40", "edtGet", "Label41"}}},
};

// Kept out of kOperations, so the list tab gets no row for it and only cleanOperation and
// findOperation reach it; it is the one entry that sets usesCleanSteps.
const Operation kClean = {.name = "clean",
                          .summary = "trim, drop blanks, malformed addresses and repeats, and more, in one run",
                          .perform = clean,
                          .keyUse = KeyUse::Records,
                          .usesCleanSteps = true};

} // namespace

const Operation& cleanOperation()
{
    return kClean;
}

const std::vector<Operation>& allOperations()
{
    return kOperations;
}

const Operation* findOperation(std::string_view name)
{
    // A linear search in table order, so of two entries with one name the earlier wins; the
    // cleaning recipe is compared only after the whole table misses, and any other name gives
    // nullptr.
    for (const Operation& operation : allOperations())
        if (name == operation.name)
            return &operation;
    return name == kClean.name ? &kClean : nullptr;
}

const Operation& operationOf(std::string (*perform)(Run& run))
{
    // Function pointers are compared against the table only; kClean is not searched, so passing
    // clean here throws like any function not in the table.
    for (const Operation& operation : allOperations())
        if (operation.perform == perform)
            return operation;
    throw std::logic_error("no operation in the table runs that function");
}

Result runOperation(const Operation& operation, const Request& request, const Catalogue& texts, ProgressSink* progress)
{
    // Installs `progress` as this thread's sink until the call returns; runInParts reads that sink
    // and gives it to its helper threads, so parallel work reports through it too.
    const ProgressScope scope(progress);
    // Built before the try so the lines after the handlers can still read the files written, the
    // notice and the keywords used, whatever the outcome.
    Run run(request, texts);
    Result result;
    try {
        // Inputs are checked before anything else runs; in the table only count-addresses passes
        // false here, as it writes nothing.
        run.checkInputs(operation.needsOutput);
        if (request.records.inUse()) {
            // With records in use, an operation whose keyUse is None is refused before any source
            // is read. For example, merge-files gets the catalogue's ColNotTaken text followed by
            // "merge-files".
            if (operation.keyUse == KeyUse::None)
                throw RunRefused(texts.getText("ColNotTaken") + operation.name);
            run.useRecords(operation.keyUse);
        }
        // The operation's returned text becomes the message. commitOutputs is reached only if
        // perform returns, so a thrown run skips it and leaves the counts below at Result's
        // defaults.
        result.message = operation.perform(run);
        run.commitOutputs();
        result.linesRead = run.inputCount();
        result.linesWritten = run.linesWritten();
        result.removed = run.removals();
        result.changed = run.changes();
        // A non-empty records note is joined after a '\r', the same separator splitOutput puts
        // between the names in its notice.
        if (const std::string note = run.recordsNote(); !note.empty())
            result.message += '\r' + note;
        // Set only when the run read records; otherwise raggedRecords keeps its default.
        if (const RecordSet* records = run.records())
            result.raggedRecords = static_cast<int64_t>(records->irregularRows());
    } catch (const RunRefused& refusal) {
        // Refusals, such as the record rule above or splitOutput's refusal of fewer than one line
        // per file, become Outcome::Refused with the refusal's own text.
        result.outcome = Outcome::Refused;
        result.message = refusal.what();
    } catch (const RunFailed& failure) {
        result.outcome = Outcome::Failed;
        result.message = failure.what();
    } catch (const std::bad_alloc&) {
        // Running out of memory counts as a failure, and the message comes from the catalogue's
        // NoMemory text rather than from the exception.
        result.outcome = Outcome::Failed;
        result.message = texts.getText("NoMemory");
    } catch (const Cancelled&) {
        // A cancellation gets an outcome of its own and the catalogue's Cancelled text.
        result.outcome = Outcome::Cancelled;
        result.message = texts.getText("Cancelled");
    } catch (const FileError& error) {
        result.outcome = Outcome::Failed;
        result.message = error.what();
    } catch (const std::exception& error) {
        // Handlers are tried in order, so this last one takes only std::exception types that none
        // of the earlier ones match and marks them Error rather than Failed; throws not derived
        // from std::exception are not caught here.
        result.outcome = Outcome::Error;
        result.message = error.what();
    }
    // Read on every path, success or not: the files written so far, the notice and its warning
    // flag, and the keywords as the run recorded them through takeKeywords.
    result.filesWritten = run.filesWritten();
    result.notice = run.notice();
    result.noticeWarns = run.noticeWarns();
    result.keywordsUsed = run.keywordsUsed();
    return result;
}

} // namespace listora
