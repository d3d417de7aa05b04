// Operations that extract from or rewrite the lines: addresses in text, user names, domains, suffix,
// letter case, illegal characters, count.
#include "ops/Ops.h"

#include "common/PubUnit.h"
#include "common/TextCase.h"
#include "list/FileIo.h"
#include "ops/AddressScanner.h"
#include "ops/ByteIndex.h"
#include "ops/CollatedSet.h"
#include "ops/DomainCounts.h"

#include <functional>

namespace listora {

namespace {

// Replaces every line, blank or not, by what `rewrite` makes of it, and saves the lines in their order.
void RewriteEachLine(TRunFrame& frame, const std::function<std::string(std::string_view)>& rewrite)
{
    TRunScope run(frame);
    if (!run.Start())
        return;
    TStringList& lines = run.Gathered();
    for (int i = 0; i < lines.LineCount(); ++i) {
        run.YieldAt(i);
        lines.SetLineAt(i, rewrite(lines.LineAt(i)));
    }
    run.SaveAndReport(lines);
}

} // namespace

// Every line with the text of the suffix box after it, blank lines included.
void AppendSuffix(TRunFrame& frame)
{
    RewriteEachLine(frame, [&frame](std::string_view line) {
        std::string suffixed(line);
        suffixed += frame.InputText(TInput::Edit2); // the box as it reads now
        return suffixed;
    });
}

// How many lines the sources hold together; nothing is written.
void CountAddresses(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start(false))
        return;
    run.Report(run.Language().GetFormattedText("All", {run.InputCount()}));
}

namespace {

// Append mode holds when its box is ticked and the output file exists.
bool AppendsTo(TRunScope& run, TInput appendBox, const std::string& outputPath)
{
    return run.Frame().InputChecked(appendBox) && RegularFileExists(outputPath);
}

// The user name of every non-blank line, lower-cased, in line order; a name repeated byte for byte is
// left out, as adding it again to a list of distinct names would add nothing.
std::vector<std::string> UserNamesOf(const TStringList& lines, TRunScope& run)
{
    std::vector<std::string> names;
    TByteIndex seen;
    for (int i = 0; i < lines.LineCount(); ++i) {
        run.YieldAt(i);
        if (TPub::Trimmed(lines.LineAt(i)).empty())
            continue;
        std::string name = LowerAscii(TPub::TextBefore(lines.LineAt(i), "@"));
        if (seen.Add(name).second)
            names.push_back(std::move(name));
    }
    return names;
}

// Appends, in their order, the lines of `additions` that no line of `lines` equals.
void AppendMissingLines(TStringList& lines, const TStringList& additions)
{
    TCollatedSet present;
    present.Reserve(static_cast<size_t>(lines.LineCount()));
    for (int i = 0; i < lines.LineCount(); ++i)
        present.Insert(lines.LineAt(i));
    for (int i = 0; i < additions.LineCount(); ++i)
        if (!present.Contains(additions.LineAt(i)))
            lines.AddLine(additions.LineAt(i));
}

} // namespace

// Every distinct address found in the text of the sources, in the order found.
void ExtractFromText(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start())
        return;
    const TStringList& lines = run.Gathered();
    TFoundAddresses found;
    for (int i = 0; i < lines.LineCount(); ++i) {
        run.YieldAt(i);
        ScanLineForAddresses(lines.LineAt(i), found);
    }
    run.SaveOutput(found.Lines());
    run.Report(run.Language().GetFormattedText("Fisn6", {found.Count()}));
}

// Every line cleaned down to the address alphabet, none dropped, in order.
void StripIllegalChars(TRunFrame& frame)
{
    RewriteEachLine(frame, CleanAddress);
}

// The distinct user names, lower case and sorted; in append mode the output file's lines followed by
// the names it lacks.
void ExtractUserNames(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start())
        return;
    TStringList& output = run.Gathered();
    TStringList names;
    names.SetSortedMode(true);
    const std::vector<std::string> userNames = UserNamesOf(output, run);
    names.AddLines({userNames.begin(), userNames.end()});
    const std::string outputPath = run.OutputPath();
    if (AppendsTo(run, TInput::cbxUser, outputPath)) {
        output.LoadLines(outputPath);
        AppendMissingLines(output, names);
    } else {
        output.ClearLines();
        output.TakeLinesFrom(names);
    }
    run.SaveAndReport(output);
}

// The distinct domains as "@domain" in lower case, sorted, or with their counts ordered by count; in
// append mode merged into the output file's entries.
void ExtractDomains(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start())
        return;
    TStringList& entries = run.Gathered();
    const std::vector<TDomainCount> domains = CountDomains(entries, run);
    const std::string outputPath = run.OutputPath();
    if (AppendsTo(run, TInput::cbxDomain, outputPath)) {
        entries.LoadLines(outputPath);
        ReadCountedEntries(entries);
        MergeDomainCounts(entries, domains);
    } else {
        entries.ClearLines();
        for (const TDomainCount& domain : domains)
            entries.AddTaggedLine(domain.text, domain.count);
    }
    if (frame.InputChecked(TInput::CheckBox1))
        OrderByCount(entries);
    run.SaveAndReport(entries);
}

// Every line with its letters a-z turned into A-Z.
void ToUpperCase(TRunFrame& frame)
{
    RewriteEachLine(frame, UpperAscii);
}

// Every line with its letters A-Z turned into a-z.
void ToLowerCase(TRunFrame& frame)
{
    RewriteEachLine(frame, LowerAscii);
}

} // namespace listora
