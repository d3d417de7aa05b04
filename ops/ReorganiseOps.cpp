// Operations that reorganise the whole list: group by domain, sort, split, merge, remove duplicates.
#include "ops/Operations.h"

#include "common/TextCase.h"
#include "ops/AddressParts.h"

#include <algorithm>
#include <vector>

namespace listora {

namespace {

// What lines of one domain are grouped under: the text after the first "@", upper-cased.
std::string domainKey(std::string_view line)
{
    return upperAscii(domainOf(line));
}

// Flags every line of a sorted list that equals the line before it, so the first of each run stays.
std::vector<bool> repeatsInSortedList(const LineList& lines)
{
    std::vector<bool> repeated(static_cast<size_t>(lines.lineCount()), false);
    for (int i = 1, kept = 0; i < lines.lineCount(); ++i) {
        if (lines.keyAt(i) == lines.keyAt(kept))
            repeated[static_cast<size_t>(i)] = true;
        else
            kept = i;
    }
    return repeated;
}

} // namespace

// Every line once, the lines of each domain together, domains in ascending order.
std::string groupByDomain(Run& run)
{
    const LineList& gathered = run.gatherSources();
    LineList& keys = run.scratch();
    keys.clearLines();
    keys.reserve(gathered.lineCount());
    for (int i = 0; i < gathered.lineCount(); ++i) {
        run.step(i, gathered.lineCount());
        keys.addTaggedLine(domainKey(gathered.lineAt(i)), i);
    }
    const int inputCount = keys.lineCount();
    // Sorting the short keys with their source indexes leaves equal domains in the order this exact
    // sort gives, which is the order users get; each line is then copied once by its index.
    keys.sortLines();
    LineList output;
    output.reserve(keys.lineCount());
    for (int i = 0; i < keys.lineCount(); ++i) {
        run.step(i, keys.lineCount());
        output.addLine(gathered.lineAt(keys.tagAt(i)));
    }
    run.saveOutput(output);
    return run.standardReport(output.lineCount(), inputCount);
}

// Every line, in ascending order with letter case ignored.
std::string sortAddresses(Run& run)
{
    LineList& lines = run.gatherSources();
    lines.sortLines();
    return run.saveAndReport(lines);
}

// Numbered files of N lines each, in gathered order, named from the output path; the last may hold fewer.
std::string splitOutput(Run& run)
{
    const int linesPerFile = run.request().linesPerFile;
    if (linesPerFile < 1)
        throw RunRefused("");
    const LineList& gathered = run.gatherSources();
    const std::string& outputPath = run.request().outputPath;
    // Each file is written straight from its stretch of the gathered list, without a copy of its lines;
    // a file that cannot be written ends the run, and the report names it.
    int fileNumber = 1;
    for (int first = 0; first < gathered.lineCount(); first += linesPerFile, ++fileNumber) {
        const int count = std::min(linesPerFile, gathered.lineCount() - first);
        run.saveRange(gathered, first, count, numberedFileName(outputPath, fileNumber));
    }
    return run.texts().getText("Fisn4");
}

// Every line of every source, in order, unchanged.
std::string mergeFiles(Run& run)
{
    return run.saveAndReport(run.gatherSources());
}

// Sorted output; lines that differ only in letter case count as repeats, and the first of each run
// of equal lines that the sort leaves is the one kept.
std::string removeDuplicates(Run& run)
{
    LineList& lines = run.gatherSources();
    lines.setDuplicatePolicy(DuplicatePolicy::IgnoreDuplicates);
    lines.setSortedMode(true);
    // Re-adding the sorted lines one by one to the sorted list would keep exactly the first of each
    // run of equal lines; dropping the rest of each run directly gives the same list without a copy.
    lines.removeFlagged(repeatsInSortedList(lines));
    return run.saveAndReport(lines);
}

} // namespace listora
