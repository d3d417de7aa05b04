// Operations that reorganise the whole list: group by domain, sort, split, merge, remove duplicates.
#include "ops/Operations.h"

#include "collation/Collation.h"
#include "io/FileIo.h"
#include "ops/AddressParts.h"
#include "text/TextCase.h"
#include "text/TextLines.h"

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

namespace listora {

namespace {

// What lines of one domain are grouped under: the text after the first "@" (the whole line without
// one), upper-cased. Upper-casing a domain of ASCII changes nothing the folded collation sees, so its
// key is a view into the line itself; any other domain's key is its upper-cased copy in `copies`,
// which must outlive the keys.
LineViews domainKeys(Run& run, const LineList& lines, std::deque<std::string>& copies)
{
    LineViews keys(static_cast<size_t>(lines.lineCount()));
    for (int i = 0; i < lines.lineCount(); ++i) {
        run.step(i, lines.lineCount());
        const std::string_view line = lines.lineAt(i);
        const size_t at = line.find('@');
        const std::string_view domain = at == std::string_view::npos ? line : line.substr(at + 1);
        if (plainAscii(domain)) {
            keys[static_cast<size_t>(i)] = domain;
            continue;
        }
        // A deque never moves what it holds, so the view stays valid as more copies are added.
        keys[static_cast<size_t>(i)] = copies.emplace_back(upperAscii(domain));
    }
    return keys;
}

// Learns the collation's table for ASCII lines on another thread while the sources are read, so that the sort
// finds it ready. A failure there is left for the sort to meet again and report.
std::jthread learnAsciiTableAhead()
{
    return std::jthread([] {
        try {
            asciiCollation();
        } catch (...) {
        }
    });
}

} // namespace

// Every line once, the lines of each domain together, domains in ascending order.
std::string groupByDomain(Run& run)
{
    const std::jthread learning = learnAsciiTableAhead();
    LineList& lines = run.gatherSources();
    const int inputCount = lines.lineCount();
    std::deque<std::string> copies;
    const LineViews keys = domainKeys(run, lines, copies);
    // Lines of equal domains end in the order the exact sort gives a list of their keys tagged with
    // their source indexes, which is the order users get.
    lines.sortByKeys(keys);
    run.saveOutput(lines);
    return run.standardReport(lines.lineCount(), inputCount);
}

// Every line, in ascending order with letter case ignored.
std::string sortAddresses(Run& run)
{
    const std::jthread learning = learnAsciiTableAhead();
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
    run.refuseOutputWithoutFilesBeside();
    const LineList& gathered = run.gatherSources();
    const std::string& outputPath = run.request().outputPath;
    // Each file is written straight from its stretch of the gathered list, without a copy of its lines;
    // a file that cannot be written ends the run, and the report names it.
    int fileNumber = 1;
    for (int first = 0; first < gathered.lineCount(); first += linesPerFile, ++fileNumber) {
        const int count = std::min(linesPerFile, gathered.lineCount() - first);
        run.saveRange(gathered, first, count, numberedFileName(outputPath, fileNumber), FileRole::SplitPart);
    }
    run.tallyWritten(gathered.lineCount());
    const int written = fileNumber - 1;
    run.notify(run.texts().getFormattedText("SplitWrote", {written}), false);
    // Higher-numbered files of an earlier, longer split would pass for part of this one: they are
    // named, never deleted, as they may be all that is left of something.
    std::string leftovers;
    for (int n = written + 1; regularFileExists(numberedFileName(outputPath, n)); ++n) {
        leftovers += '\r'; // piece by piece: `"\r" + name` trips a false -Wrestrict in GCC 12
        leftovers += run.texts().quotedPath(numberedFileName(outputPath, n));
    }
    if (!leftovers.empty())
        run.notify(run.texts().getText("SplitLeftover") + leftovers, true);
    return run.texts().getText("Fisn4");
}

// Every line of every source, in order, unchanged; the lines stream from the sources to the output.
std::string mergeFiles(Run& run)
{
    const int count = run.copySourcesIntoOutput();
    return run.standardReport(count, count);
}

// Sorted output; lines that differ only in letter case count as repeats, and the first of each run
// of equal lines that the sort leaves is the one kept.
std::string removeDuplicates(Run& run)
{
    const std::jthread learning = learnAsciiTableAhead();
    LineList& lines = run.gatherSources();
    // Sorting and then re-adding the lines one by one to a sorted list would keep exactly the first
    // of each run of equal lines; dropping the rest of each run while sorting gives the same list.
    lines.sortDroppingRepeats();
    run.tallyRemoved(kDuplicateLines, run.inputCount() - lines.lineCount());
    return run.saveAndReport(lines);
}

} // namespace listora
