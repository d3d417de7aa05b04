// Operations that reorganise the whole list: group by domain, sort, split, merge, remove duplicates.
#include "ops/Ops.h"

#include "common/TextCase.h"
#include "ops/AddressParts.h"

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
void groupByDomain(RunFrame& frame)
{
    RunScope run(frame);
    if (!run.start())
        return;
    const LineList& gathered = run.gathered();
    LineList& keys = run.scratch();
    keys.clearLines();
    keys.reserve(gathered.lineCount());
    for (int i = 0; i < gathered.lineCount(); ++i) {
        run.yieldAt(i);
        keys.addTaggedLine(domainKey(gathered.lineAt(i)), i);
    }
    const int inputCount = keys.lineCount();
    // Sorting the short keys with their source indexes leaves equal domains in the order this exact
    // sort gives, which is the order users get; each line is then copied once by its index.
    keys.sortLines();
    LineList output;
    output.reserve(keys.lineCount());
    for (int i = 0; i < keys.lineCount(); ++i) {
        run.yieldAt(i);
        output.addLine(gathered.lineAt(keys.tagAt(i)));
    }
    run.saveOutput(output);
    run.report(run.standardReport(output.lineCount(), inputCount));
}

// Every line, in ascending order with letter case ignored.
void sortAddresses(RunFrame& frame)
{
    RunScope run(frame);
    if (!run.start())
        return;
    LineList& lines = run.gathered();
    lines.sortLines();
    run.saveAndReport(lines);
}

// Numbered files of N lines each, in gathered order, named from the output path; the last may hold fewer.
void splitOutput(RunFrame& frame)
{
    RunScope run(frame);
    if (!run.checkInputs())
        return;
    // Read once: a value typed while the run yields applies to the next run, not to this one.
    const int linesPerFile = inputNumber(frame, Input::SpinEdit1);
    if (linesPerFile < 1)
        return;
    run.begin();
    const LineList& gathered = run.gathered();
    const std::string outputPath = run.outputPath();
    // Each file is written straight from its stretch of the gathered list, without a copy of its lines.
    int fileNumber = 1;
    int first = 0; // the first line of the file being filled
    for (int i = 0; i < gathered.lineCount(); ++i) {
        run.yieldAt(i);
        if (i + 1 - first < linesPerFile)
            continue;
        frame.yieldToEventLoop();
        // A file that cannot be written ends the run; the report then names it.
        if (!run.saveRange(gathered, first, linesPerFile, numberedFileName(outputPath, fileNumber)))
            break;
        first = i + 1;
        ++fileNumber;
    }
    if (first < gathered.lineCount() && !run.writeFailed())
        run.saveRange(gathered, first, gathered.lineCount() - first, numberedFileName(outputPath, fileNumber));
    run.report(run.language().getText("Fisn4"));
}

// Every line of every source, in order, unchanged.
void mergeFiles(RunFrame& frame)
{
    RunScope run(frame);
    if (!run.start())
        return;
    run.saveAndReport(run.gathered());
}

// Sorted output; lines that differ only in letter case count as repeats, and the first of each run
// of equal lines that the sort leaves is the one kept.
void removeDuplicates(RunFrame& frame)
{
    RunScope run(frame);
    if (!run.start())
        return;
    LineList& lines = run.gathered();
    lines.setDuplicatePolicy(DuplicatePolicy::IgnoreDuplicates);
    lines.setSortedMode(true);
    // Re-adding the sorted lines one by one to the sorted list would keep exactly the first of each
    // run of equal lines; dropping the rest of each run directly gives the same list without a copy.
    lines.removeFlagged(repeatsInSortedList(lines));
    run.saveAndReport(lines);
}

} // namespace listora
