// Operations that keep or drop whole lines: exclude a list, delete by keywords, malformed addresses,
// one address per domain, new addresses, lines containing a text.
#include "ops/Operations.h"

#include "io/FileIo.h"
#include "ops/AddressParts.h"
#include "ops/AddressScanner.h"
#include "ops/CollatedSet.h"
#include "ops/ExcludeFiles.h"
#include "ops/KeywordMatch.h"
#include "run/Progress.h"
#include "text/TextRoutines.h"

#include <vector>

namespace listora {
namespace {

// The lines of an exclude file, for membership tests, and how many lines the file holds, blank and
// repeated ones included.
struct ExcludeFile {
    CollatedSet lines;
    int lineCount = 0;
};

// Loads the exclude file of the request; see readExcludeLines.
ExcludeFile loadExcludeFile(const Run& run)
{
    const LineList lines = readExcludeLines(run, run.request().excludePath, run.request().records.excludeColumn);
    ExcludeFile exclude;
    exclude.lineCount = lines.lineCount();
    exclude.lines.reserve(static_cast<size_t>(lines.lineCount()));
    constexpr int kLinesPerCheckpoint = 1 << 14;
    for (int i = 0; i < lines.lineCount(); ++i) {
        if (i % kLinesPerCheckpoint == 0)
            checkpoint(Phase::Working, static_cast<uint64_t>(i), static_cast<uint64_t>(lines.lineCount()));
        exclude.lines.insert(lines.lineAt(i));
    }
    return exclude;
}

bool isBlank(std::string_view line)
{
    return trimmed(line).empty();
}

// The keys of the records (kept in memory as records are) that `keywords` matches, in gathered order;
// they leave the gathered list, which becomes the output. Equal keys take their records in input
// order, whichever file they land in.
LineList takeMatchingRecords(Run& run, const KeywordMatch& keywords)
{
    LineList& lines = run.gatherSources();
    LineList matching;
    std::vector<bool> removed(static_cast<size_t>(lines.lineCount()));
    for (int i = 0; i < lines.lineCount(); ++i) {
        run.step(i, lines.lineCount());
        if (keywords.matches(lines.lineAt(i))) {
            matching.addLine(lines.lineAt(i));
            removed[static_cast<size_t>(i)] = true;
        }
    }
    lines.removeFlagged(removed);
    run.saveOutput(lines);
    return matching;
}

} // namespace

// The gathered lines that the exclude file does not hold (letter case ignored), in gathered order. The
// sources stream through: memory holds the exclude file's lines only.
std::string excludeList(Run& run)
{
    const ExcludeFile exclude = loadExcludeFile(run);
    const int kept =
        run.keepSourceLinesIntoOutput([&exclude](std::string_view line) { return !exclude.lines.contains(line); });
    run.tallyWritten(kept);
    run.tallyRemoved(kExcludedLines, run.inputCount() - kept);
    const Catalogue& texts = run.texts();
    // This report closes with its own fixed text rather than "Fisn3"; language files written for the
    // program rely on that.
    return texts.getText("Fisn1") + std::to_string(kept) + texts.getText("Fisn2") + std::to_string(run.inputCount()) +
           texts.getText("Fisn5") + std::to_string(exclude.lineCount) + "]！";
}

// The gathered lines without any keyword; the removed ones, last gathered first, go to the
// deleted-lines file beside the output. Both files are written on every run, even when empty. Plain
// lines stream through to the output: memory holds the removed lines only.
std::string deleteByKeywords(Run& run)
{
    run.refuseOutputWithoutFilesBeside();
    std::string keywordText = keywordTextOf(run);
    const KeywordMatch keywords(keywordText);
    LineList deleted;
    if (run.records()) {
        deleted = takeMatchingRecords(run, keywords);
    } else {
        run.keepSourceLinesIntoOutput([&keywords, &deleted](std::string_view line) {
            if (!keywords.matches(line))
                return true;
            deleted.addLine(line);
            return false;
        });
    }
    run.useKeywords(std::move(keywordText)); // only once the sources were found usable
    deleted.reverseLines();

    // The deleted lines are put in place first: a run stopped between the two files then leaves them
    // in both files, never in neither (the output may be a source).
    const std::string& outputPath = run.request().outputPath;
    run.save(deleted, splitOutputPath(outputPath).folder + deletedFileName(outputPath), FileRole::DeletedLines,
             Placement::BeforeOthers);
    run.tallyRemoved(kKeywordLines, deleted.lineCount());
    const int kept = run.inputCount() - deleted.lineCount();
    return run.standardReport(kept, run.inputCount());
}

// The lines that cleaning would leave as they are, unchanged and in their order. A line's fate
// depends on nothing else, so the sources stream through.
std::string dropInvalidAddresses(Run& run)
{
    const int kept = run.keepSourceLinesIntoOutput([](std::string_view line) { return isCleanAddress(line); });
    run.tallyRemoved(kMalformedLines, run.inputCount() - kept);
    return run.standardReport(kept, run.inputCount());
}

// The first gathered address of each domain (domains compared without letter case), in gathered
// order; blank lines are dropped. The sources stream through: memory holds the domains seen.
std::string onePerDomain(Run& run)
{
    CollatedSet seenDomains;
    int blank = 0;
    const int kept = run.keepSourceLinesIntoOutput([&seenDomains, &blank](std::string_view line) {
        if (isBlank(line)) {
            ++blank;
            return false;
        }
        return seenDomains.insert(atDomainKey(line));
    });
    run.tallyRemoved(kBlankLines, blank);
    run.tallyRemoved(kSameDomainLines, run.inputCount() - blank - kept);
    return run.standardReport(kept, run.inputCount());
}

// The gathered lines that the exclude file does not hold, last gathered first.
std::string extractNewAddresses(Run& run)
{
    const ExcludeFile exclude = loadExcludeFile(run);
    const LineList& lines = run.gatherSources();

    LineList fresh;
    for (int i = lines.lineCount() - 1; i >= 0; --i) {
        run.step(lines.lineCount() - 1 - i, lines.lineCount());
        if (!exclude.lines.contains(lines.lineAt(i)))
            fresh.addLine(lines.lineAt(i));
    }

    run.saveOutput(fresh);
    run.tallyWritten(fresh.lineCount());
    run.tallyRemoved(kExcludedLines, run.inputCount() - fresh.lineCount());
    const Catalogue& texts = run.texts();
    // This report closes with its own fixed text rather than "Fisn3"; language files written for the
    // program rely on that.
    return texts.getText("Fisn1") + std::to_string(fresh.lineCount()) + texts.getText("Fisn2") +
           std::to_string(run.inputCount()) + "]！";
}

// The gathered lines that hold a keyword, sorted, each once; of lines equal but for letter case the
// one gathered last is kept. Written on every run, even when nothing was gathered.
std::string extractContaining(Run& run)
{
    std::string keywordText = keywordTextOf(run);
    const KeywordMatch keywords(keywordText);
    const LineList& lines =
        run.gatherSourceLinesWhere([&keywords](std::string_view line) { return keywords.matches(line); });
    run.useKeywords(std::move(keywordText)); // only once the sources were found usable

    std::vector<std::string_view> matching; // last gathered first
    for (int i = lines.lineCount() - 1; i >= 0; --i)
        matching.push_back(lines.lineAt(i));
    LineList found;
    found.setSortedMode(true); // the first of equal lines added stays
    found.addLines(matching);
    run.tallyRemoved(kLinesWithoutKeyword, run.inputCount() - static_cast<int64_t>(matching.size()));
    run.tallyRemoved(kDuplicateLines, static_cast<int64_t>(matching.size()) - found.lineCount());
    return run.saveAndReport(found);
}

} // namespace listora
