// Operations that reorganise the whole list: group by domain, sort, split, merge, remove duplicates.
#include "ops/Ops.h"

#include "common/TextCase.h"
#include "ops/AddressParts.h"

#include <vector>

namespace listora {

namespace {

// What lines of one domain are grouped under: the text after the first "@", upper-cased.
std::string DomainKey(std::string_view line)
{
    return UpperAscii(DomainOf(line));
}

// Flags every line of a sorted list that equals the line before it, so the first of each run stays.
std::vector<bool> RepeatsInSortedList(const TStringList& lines)
{
    std::vector<bool> repeated(static_cast<size_t>(lines.LineCount()), false);
    for (int i = 1, kept = 0; i < lines.LineCount(); ++i) {
        if (lines.KeyAt(i) == lines.KeyAt(kept))
            repeated[static_cast<size_t>(i)] = true;
        else
            kept = i;
    }
    return repeated;
}

} // namespace

// Every line once, the lines of each domain together, domains in ascending order.
void GroupByDomain(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start())
        return;
    const TStringList& gathered = run.Gathered();
    TStringList& keys = run.Scratch();
    keys.ClearLines();
    keys.Reserve(gathered.LineCount());
    for (int i = 0; i < gathered.LineCount(); ++i) {
        run.YieldAt(i);
        keys.AddTaggedLine(DomainKey(gathered.LineAt(i)), i);
    }
    const int inputCount = keys.LineCount();
    // Sorting the short keys with their source indexes leaves equal domains in the order this exact
    // sort gives, which is the order users get; each line is then copied once by its index.
    keys.SortLines();
    TStringList output;
    output.Reserve(keys.LineCount());
    for (int i = 0; i < keys.LineCount(); ++i) {
        run.YieldAt(i);
        output.AddLine(gathered.LineAt(keys.TagAt(i)));
    }
    run.SaveOutput(output);
    run.Report(run.StandardReport(output.LineCount(), inputCount));
}

// Every line, in ascending order with letter case ignored.
void SortAddresses(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start())
        return;
    TStringList& lines = run.Gathered();
    lines.SortLines();
    run.SaveAndReport(lines);
}

// Numbered files of N lines each, in gathered order, named from the output path; the last may hold fewer.
void SplitOutput(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.CheckInputs())
        return;
    // Read once: a value typed while the run yields applies to the next run, not to this one.
    const int linesPerFile = InputNumber(frame, TInput::SpinEdit1);
    if (linesPerFile < 1)
        return;
    run.Begin();
    const TStringList& gathered = run.Gathered();
    const std::string outputPath = run.OutputPath();
    // Each file is written straight from its stretch of the gathered list, without a copy of its lines.
    int fileNumber = 1;
    int first = 0; // the first line of the file being filled
    for (int i = 0; i < gathered.LineCount(); ++i) {
        run.YieldAt(i);
        if (i + 1 - first < linesPerFile)
            continue;
        frame.YieldToEventLoop();
        // A file that cannot be written ends the run; the report then names it.
        if (!run.SaveRange(gathered, first, linesPerFile, NumberedFileName(outputPath, fileNumber)))
            break;
        first = i + 1;
        ++fileNumber;
    }
    if (first < gathered.LineCount() && !run.WriteFailed())
        run.SaveRange(gathered, first, gathered.LineCount() - first, NumberedFileName(outputPath, fileNumber));
    run.Report(run.Language().GetText("Fisn4"));
}

// Every line of every source, in order, unchanged.
void MergeFiles(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start())
        return;
    run.SaveAndReport(run.Gathered());
}

// Sorted output; lines that differ only in letter case count as repeats, and the first of each run
// of equal lines that the sort leaves is the one kept.
void RemoveDuplicates(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start())
        return;
    TStringList& lines = run.Gathered();
    lines.SetDuplicatePolicy(TDuplicatePolicy::IgnoreDuplicates);
    lines.SetSortedMode(true);
    // Re-adding the sorted lines one by one to the sorted list would keep exactly the first of each
    // run of equal lines; dropping the rest of each run directly gives the same list without a copy.
    lines.RemoveFlagged(RepeatsInSortedList(lines));
    run.SaveAndReport(lines);
}

} // namespace listora
