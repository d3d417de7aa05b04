// Operations that extract from or rewrite the lines: addresses in text, user names, domains, suffix,
// letter case, illegal characters, count.
#include "ops/Operations.h"

#include "io/FileIo.h"
#include "ops/AddressScanner.h"
#include "ops/CollatedSet.h"
#include "ops/DomainCounts.h"
#include "text/TextCase.h"
#include "text/TextRoutines.h"

namespace listora {

namespace {

// Writes every line, blank or not, as `rewrite` appends it to the output, in order. The lines stream
// from the sources to the output: memory never holds the list.
template <typename Rewrite> std::string rewriteEachLine(Run& run, Rewrite&& rewrite)
{
    const int count = run.rewriteSourcesIntoOutput(rewrite);
    return run.standardReport(count, count);
}

// Append mode holds when it is asked for and the output file exists.
bool appendsToOutput(const Run& run)
{
    return run.request().append && regularFileExists(run.request().outputPath);
}

// The output file's lines, which append mode keeps. A file that cannot be read stops the run.
void readOutputBack(const Run& run, LineList& lines)
{
    try {
        lines.loadLines(run.request().outputPath);
    } catch (const FileError& error) {
        throw RunFailed(run.fileMessage("OutReadFail", "ReadFail2", error));
    }
}

// The user name of every non-blank line, lower-cased, in line order.
LineList userNamesOf(const LineList& lines, Run& run)
{
    LineList names;
    names.reserve(lines.lineCount());
    for (int i = 0; i < lines.lineCount(); ++i) {
        run.step(i, lines.lineCount());
        if (!trimmed(lines.lineAt(i)).empty())
            names.addLine(lowerAscii(textBefore(lines.lineAt(i), "@")));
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

// Of `lineCount` lines, those without a domain (blank) and those whose domain came before.
void tallyDomainRemovals(Run& run, int lineCount, const std::vector<DomainCount>& domains)
{
    int64_t withDomain = 0;
    for (const DomainCount& domain : domains)
        withDomain += domain.count;
    run.tallyRemoved(kBlankLines, lineCount - withDomain);
    run.tallyRemoved(kDuplicateLines, withDomain - static_cast<int64_t>(domains.size()));
}

} // namespace

// Every line with the suffix after it, blank lines included.
std::string appendSuffix(Run& run)
{
    const std::string& suffix = run.request().suffix;
    return rewriteEachLine(run, [&suffix](std::string_view line, std::string& out) {
        out += line;
        out += suffix;
    });
}

// How many lines the sources hold together; nothing is written.
std::string countAddresses(Run& run)
{
    run.countSourceLines();
    return run.texts().getFormattedText("All", {run.inputCount()});
}

// Every distinct address found in the text of the sources, in the order found. The text streams
// through, and so does the output: memory holds what tells a new address from one found before.
std::string extractFromText(Run& run)
{
    FoundAddresses found;
    run.rewriteLinesIntoOutput([&found](const LineBatch& lines, std::string& out) {
        for (const std::string_view line : lines)
            scanLineForAddresses(line, found);
        found.moveNewLinesTo(out);
    });
    run.tallyWritten(found.count());
    return run.texts().getFormattedText("Fisn6", {found.count()});
}

// Every line cleaned down to the address alphabet, none dropped, in order.
std::string stripIllegalChars(Run& run)
{
    return rewriteEachLine(run, [](std::string_view line, std::string& out) { appendCleanAddress(line, out); });
}

// The distinct user names, lower case and sorted; in append mode the output file's lines followed by
// the names it lacks.
std::string extractUserNames(Run& run)
{
    LineList& output = run.gatherSources();
    LineList userNames = userNamesOf(output, run);
    const int blank = output.lineCount() - userNames.lineCount();
    const int named = userNames.lineCount();
    output.clearLines(); // the sources are read: their room goes to the sorting
    LineList names;
    names.setSortedMode(true);
    names.takeLinesFrom(userNames);
    if (appendsToOutput(run)) {
        readOutputBack(run, output);
        appendMissingLines(output, names);
    } else {
        run.tallyRemoved(kBlankLines, blank);
        run.tallyRemoved(kDuplicateLines, named - names.lineCount());
        output.takeLinesFrom(names);
    }
    return run.saveAndReport(output);
}

// The distinct domains as "@domain" in lower case, sorted, or with their counts ordered by count; in
// append mode merged into the output file's entries.
std::string extractDomains(Run& run)
{
    LineList& entries = run.gatherSources();
    const std::vector<DomainCount> domains = countDomains(entries, run);
    if (appendsToOutput(run)) {
        readOutputBack(run, entries);
        readCountedEntries(entries);
        mergeDomainCounts(entries, domains);
    } else {
        tallyDomainRemovals(run, entries.lineCount(), domains);
        entries.clearLines();
        for (const DomainCount& domain : domains)
            entries.addTaggedLine(domain.text, domain.count);
    }
    if (run.request().withCounts)
        orderByCount(entries);
    return run.saveAndReport(entries);
}

// Every line with its letters a-z turned into A-Z.
std::string toUpperCase(Run& run)
{
    static const LetterChange upper{upperPlainAsciiInPlace, appendUpperAscii};
    const int count = run.copySourcesIntoOutput(&upper);
    return run.standardReport(count, count);
}

// Every line with its letters A-Z turned into a-z.
std::string toLowerCase(Run& run)
{
    static const LetterChange lower{lowerPlainAsciiInPlace, appendLowerAscii};
    const int count = run.copySourcesIntoOutput(&lower);
    return run.standardReport(count, count);
}

} // namespace listora
