#include "ops/Operations.h"

#include "io/FileIo.h"

namespace listora {
namespace {

// In the order of the window's list tab.
const std::vector<Operation> kOperations = {
    {.name = "group-by-domain",
     .summary = "write the addresses of each domain together, domains sorted",
     .perform = groupByDomain},
    {.name = "sort-addresses", .summary = "write the lines sorted, letter case ignored", .perform = sortAddresses},
    {.name = "merge-files", .summary = "write every line of every source, in order", .perform = mergeFiles},
    {.name = "split-output",
     .summary = "cut the lines into numbered files of --lines lines",
     .perform = splitOutput,
     .writesOneFile = false,
     .usesLinesPerFile = true},
    {.name = "remove-duplicates", .summary = "write the lines sorted, each once", .perform = removeDuplicates},
    {.name = "exclude-list",
     .summary = "drop the lines found in the --exclude file",
     .perform = excludeList,
     .usesExcludePath = true},
    {.name = "delete-by-keywords",
     .summary = "drop lines containing --keywords, keeping them in a _Del file",
     .perform = deleteByKeywords,
     .writesOneFile = false,
     .usesKeywords = true},
    {.name = "append-suffix", .summary = "append --suffix to every line", .perform = appendSuffix, .usesSuffix = true},
    {.name = "extract-from-text", .summary = "find the addresses inside arbitrary text", .perform = extractFromText},
    {.name = "to-upper-case", .summary = "upper-case the letters of every line", .perform = toUpperCase},
    {.name = "to-lower-case", .summary = "lower-case the letters of every line", .perform = toLowerCase},
    {.name = "strip-illegal-chars",
     .summary = "remove the characters no address may hold",
     .perform = stripIllegalChars},
    {.name = "extract-user-names",
     .summary = "write the distinct user names, sorted",
     .perform = extractUserNames,
     .usesAppend = true},
    {.name = "extract-domains",
     .summary = "write the distinct domains, optionally with --count",
     .perform = extractDomains,
     .usesAppend = true,
     .usesCounts = true},
    {.name = "drop-invalid-addresses",
     .summary = "drop the lines that are not plainly written addresses",
     .perform = dropInvalidAddresses},
    {.name = "count-addresses",
     .summary = "count the lines of the sources; writes nothing",
     .perform = countAddresses,
     .needsOutput = false},
    {.name = "one-per-domain", .summary = "keep one address of each domain", .perform = onePerDomain},
    {.name = "extract-new-addresses",
     .summary = "keep the lines missing from the --exclude file",
     .perform = extractNewAddresses,
     .usesExcludePath = true},
    {.name = "extract-containing",
     .summary = "keep the distinct lines containing --keywords",
     .perform = extractContaining,
     .usesKeywords = true},
};

} // namespace

const std::vector<Operation>& allOperations()
{
    return kOperations;
}

const Operation* findOperation(std::string_view name)
{
    for (const Operation& operation : allOperations())
        if (name == operation.name)
            return &operation;
    return nullptr;
}

Result runOperation(const Operation& operation, const Request& request, const Catalogue& texts, ProgressSink* progress)
{
    const ProgressScope scope(progress);
    Run run(request, texts);
    Result result;
    try {
        run.checkInputs(operation.needsOutput);
        result.message = operation.perform(run);
        run.commitOutputs();
    } catch (const RunRefused& refusal) {
        result.outcome = Outcome::Refused;
        result.message = refusal.what();
    } catch (const RunFailed& failure) {
        result.outcome = Outcome::Failed;
        result.message = failure.what();
    } catch (const std::bad_alloc&) {
        result.outcome = Outcome::Failed;
        result.message = texts.getText("NoMemory");
    } catch (const Cancelled&) {
        result.outcome = Outcome::Cancelled;
        result.message = texts.getText("Cancelled");
    } catch (const FileError& error) {
        result.outcome = Outcome::Failed;
        result.message = error.what();
    } catch (const std::exception& error) {
        result.outcome = Outcome::Error;
        result.message = error.what();
    }
    result.filesWritten = run.filesWritten();
    result.keywordsUsed = run.keywordsUsed();
    return result;
}

} // namespace listora
