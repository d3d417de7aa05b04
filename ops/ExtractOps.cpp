// Operations that extract from or rewrite the lines: addresses in text, user names, domains, suffix,
// letter case, illegal characters, count.
#include "ops/Ops.h"

#include "common/TextCase.h"
#include "common/TextRoutines.h"
#include "list/FileIo.h"
#include "ops/AddressScanner.h"
#include "ops/ByteIndex.h"
#include "ops/CollatedSet.h"
#include "ops/DomainCounts.h"

#include <functional>

namespace listora {

namespace {

// Replaces every line, blank or not, by what `rewrite` makes of it, and saves the lines in their order.
void rewriteEachLine(RunFrame& frame, const std::function<std::string(std::string_view)>& rewrite)
{
    RunScope run(frame);
    if (!run.start())
        return;
    LineList& lines = run.gathered();
    for (int i = 0; i < lines.lineCount(); ++i) {
        run.yieldAt(i);
        lines.setLineAt(i, rewrite(lines.lineAt(i)));
    }
    run.saveAndReport(lines);
}

} // namespace

// Every line with the text of the suffix box after it, blank lines included.
void appendSuffix(RunFrame& frame)
{
    rewriteEachLine(frame, [&frame](std::string_view line) {
        std::string suffixed(line);
        suffixed += frame.inputText(Input::Edit2); // the box as it reads now
        return suffixed;
    });
}

// How many lines the sources hold together; nothing is written.
void countAddresses(RunFrame& frame)
{
    RunScope run(frame);
    if (!run.start(false))
        return;
    run.report(run.language().getFormattedText("All", {run.inputCount()}));
}

namespace {

// Append mode holds when its box is ticked and the output file exists.
bool appendsTo(RunScope& run, Input appendBox, const std::string& outputPath)
{
    return run.frame().inputChecked(appendBox) && regularFileExists(outputPath);
}

// The user name of every non-blank line, lower-cased, in line order; a name repeated byte for byte is
// left out, as adding it again to a list of distinct names would add nothing.
std::vector<std::string> userNamesOf(const LineList& lines, RunScope& run)
{
    std::vector<std::string> names;
    ByteIndex seen;
    for (int i = 0; i < lines.lineCount(); ++i) {
        run.yieldAt(i);
        if (trimmed(lines.lineAt(i)).empty())
            continue;
        std::string name = lowerAscii(textBefore(lines.lineAt(i), "@"));
        if (seen.add(name).second)
            names.push_back(std::move(name));
    }
    return names;
}

// Appends, in their order, the lines of `additions` that no line of `lines` equals.
void appendMissingLines(LineList& lines, const LineList& additions)
{
    CollatedSet present;
    present.reserve(static_cast<size_t>(lines.lineCount()));
    for (int i = 0; i < lines.lineCount(); ++i)
        present.insert(lines.lineAt(i));
    for (int i = 0; i < additions.lineCount(); ++i)
        if (!present.contains(additions.lineAt(i)))
            lines.addLine(additions.lineAt(i));
}

} // namespace

// Every distinct address found in the text of the sources, in the order found.
void extractFromText(RunFrame& frame)
{
    RunScope run(frame);
    if (!run.start())
        return;
    const LineList& lines = run.gathered();
    FoundAddresses found;
    for (int i = 0; i < lines.lineCount(); ++i) {
        run.yieldAt(i);
        scanLineForAddresses(lines.lineAt(i), found);
    }
    run.saveOutput(found.Lines());
    run.report(run.language().getFormattedText("Fisn6", {found.count()}));
}

// Every line cleaned down to the address alphabet, none dropped, in order.
void stripIllegalChars(RunFrame& frame)
{
    rewriteEachLine(frame, cleanAddress);
}

// The distinct user names, lower case and sorted; in append mode the output file's lines followed by
// the names it lacks.
void extractUserNames(RunFrame& frame)
{
    RunScope run(frame);
    if (!run.start())
        return;
    LineList& output = run.gathered();
    LineList names;
    names.setSortedMode(true);
    const std::vector<std::string> userNames = userNamesOf(output, run);
    names.addLines({userNames.begin(), userNames.end()});
    const std::string outputPath = run.outputPath();
    if (appendsTo(run, Input::cbxUser, outputPath)) {
        output.loadLines(outputPath);
        appendMissingLines(output, names);
    } else {
        output.clearLines();
        output.takeLinesFrom(names);
    }
    run.saveAndReport(output);
}

// The distinct domains as "@domain" in lower case, sorted, or with their counts ordered by count; in
// append mode merged into the output file's entries.
void extractDomains(RunFrame& frame)
{
    RunScope run(frame);
    if (!run.start())
        return;
    LineList& entries = run.gathered();
    const std::vector<DomainCount> domains = countDomains(entries, run);
    const std::string outputPath = run.outputPath();
    if (appendsTo(run, Input::cbxDomain, outputPath)) {
        entries.loadLines(outputPath);
        readCountedEntries(entries);
        mergeDomainCounts(entries, domains);
    } else {
        entries.clearLines();
        for (const DomainCount& domain : domains)
            entries.addTaggedLine(domain.text, domain.count);
    }
    if (frame.inputChecked(Input::CheckBox1))
        orderByCount(entries);
    run.saveAndReport(entries);
}

// Every line with its letters a-z turned into A-Z.
void toUpperCase(RunFrame& frame)
{
    rewriteEachLine(frame, upperAscii);
}

// Every line with its letters A-Z turned into a-z.
void toLowerCase(RunFrame& frame)
{
    rewriteEachLine(frame, lowerAscii);
}

} // namespace listora
