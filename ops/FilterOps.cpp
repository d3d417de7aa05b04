// Operations that keep or drop whole lines: exclude a list, delete by keywords, malformed addresses,
// one address per domain, new addresses, lines containing a text.
#include "ops/Ops.h"

#include "common/TextRoutines.h"
#include "ops/AddressParts.h"
#include "ops/AddressScanner.h"
#include "ops/CollatedSet.h"
#include "ops/KeywordMatch.h"

#include <vector>

namespace listora {
namespace {

// The lines of an exclude file, for membership tests, and how many lines the file holds, blank and
// repeated ones included.
struct ExcludeFile {
    CollatedSet lines;
    int lineCount = 0;
};

// Loads the exclude file named in `box`. A blank path, or one that names no readable file, is
// refused with a message before the run shows busy, so nothing is written against a list never read.
bool loadExcludeList(RunScope& run, Input box, ExcludeFile& exclude)
{
    const std::string path = run.frame().inputText(box);
    if (trimmed(path).empty()) {
        run.frame().showInputError(run.language().getText("OtAddrNull"));
        return false;
    }
    LineList lines;
    try {
        lines.loadLines(path);
    } catch (const FileError& error) {
        run.frame().showInputError(run.language().getText("OtFileFail") + path + run.language().getText("ReadFail2") +
                                   error.reason());
        return false;
    }
    exclude.lineCount = lines.lineCount();
    exclude.lines.reserve(static_cast<size_t>(lines.lineCount()));
    for (int i = 0; i < lines.lineCount(); ++i)
        exclude.lines.insert(lines.lineAt(i));
    return true;
}

bool isBlank(std::string_view line)
{
    return trimmed(line).empty();
}

} // namespace

// The gathered lines that the exclude file does not hold (letter case ignored), in gathered order.
void excludeList(RunFrame& frame)
{
    RunScope run(frame);
    if (!run.checkInputs())
        return;
    ExcludeFile exclude;
    if (!loadExcludeList(run, Input::edtExceptFile, exclude))
        return;
    run.begin();
    LineList& lines = run.gathered();

    std::vector<bool> excluded(static_cast<size_t>(lines.lineCount()));
    for (int i = lines.lineCount() - 1; i >= 0; --i) {
        run.yieldAt(i);
        excluded[static_cast<size_t>(i)] = exclude.lines.contains(lines.lineAt(i));
    }
    lines.removeFlagged(excluded);

    run.saveOutput(lines);
    const Catalogue& language = run.language();
    // This report closes with its own fixed text rather than "Fisn3"; language files written for the
    // program rely on that.
    run.report(language.getText("Fisn1") + std::to_string(lines.lineCount()) + language.getText("Fisn2") +
               std::to_string(run.inputCount()) + language.getText("Fisn5") + std::to_string(exclude.lineCount) +
               "]！");
}

// The gathered lines without any keyword; the removed ones, last gathered first, go to the
// deleted-lines file beside the output. Both files are written on every run, even when empty.
void deleteByKeywords(RunFrame& frame)
{
    RunScope run(frame);
    if (!run.start())
        return;
    LineList& lines = run.gathered();
    const KeywordMatch keywords = takeKeywords(frame, Input::Edit1);

    LineList deleted;
    std::vector<bool> removed(static_cast<size_t>(lines.lineCount()));
    for (int i = lines.lineCount() - 1; i >= 0; --i) {
        run.yieldAt(i);
        if (keywords.matches(lines.lineAt(i))) {
            deleted.addLine(lines.lineAt(i));
            removed[static_cast<size_t>(i)] = true;
        }
    }
    lines.removeFlagged(removed);

    const std::string outputPath = run.outputPath();
    if (run.save(lines, outputPath))
        run.save(deleted, splitOutputPath(outputPath).folder + deletedFileName(outputPath));
    run.report(run.standardReport(lines.lineCount(), run.inputCount()));
}

// The lines that cleaning would leave as they are, unchanged and in their order.
void dropInvalidAddresses(RunFrame& frame)
{
    RunScope run(frame);
    if (!run.start())
        return;
    LineList& lines = run.gathered();
    std::vector<bool> drop(static_cast<size_t>(lines.lineCount()));
    for (int i = lines.lineCount() - 1; i >= 0; --i) {
        run.yieldAt(i);
        drop[static_cast<size_t>(i)] = !isCleanAddress(lines.lineAt(i));
    }
    lines.removeFlagged(drop);
    run.saveAndReport(lines);
}

// The first gathered address of each domain (domains compared without letter case), in gathered
// order; blank lines are dropped.
void onePerDomain(RunFrame& frame)
{
    RunScope run(frame);
    if (!run.start())
        return;
    const LineList& lines = run.gathered();

    CollatedSet seenDomains;
    LineList kept;
    for (int i = 0; i < lines.lineCount(); ++i) {
        run.yieldAt(i);
        const std::string_view line = lines.lineAt(i);
        if (!isBlank(line) && seenDomains.insert(atDomainKey(line)))
            kept.addLine(line);
    }
    run.saveAndReport(kept);
}

// The gathered lines that the exclude file does not hold, last gathered first.
void extractNewAddresses(RunFrame& frame)
{
    RunScope run(frame);
    if (!run.checkInputs())
        return;
    ExcludeFile exclude;
    if (!loadExcludeList(run, Input::edtExceptFile2, exclude))
        return;
    run.begin();
    const LineList& lines = run.gathered();

    LineList fresh;
    for (int i = lines.lineCount() - 1; i >= 0; --i) {
        run.yieldAt(i);
        if (!exclude.lines.contains(lines.lineAt(i)))
            fresh.addLine(lines.lineAt(i));
    }

    run.saveOutput(fresh);
    const Catalogue& language = run.language();
    // This report closes with its own fixed text rather than "Fisn3"; language files written for the
    // program rely on that.
    run.report(language.getText("Fisn1") + std::to_string(fresh.lineCount()) + language.getText("Fisn2") +
               std::to_string(run.inputCount()) + "]！");
}

// The gathered lines that hold a keyword, sorted, each once; of lines equal but for letter case the
// one gathered last is kept. Written on every run, even when nothing was gathered.
void extractContaining(RunFrame& frame)
{
    RunScope run(frame);
    if (!run.start())
        return;
    const LineList& lines = run.gathered();
    const KeywordMatch keywords = takeKeywords(frame, Input::edtGet);

    std::vector<std::string_view> matching; // in the order of the walk, last gathered first
    for (int i = lines.lineCount() - 1; i >= 0; --i) {
        run.yieldAt(i);
        if (keywords.matches(lines.lineAt(i)))
            matching.push_back(lines.lineAt(i));
    }
    LineList found;
    found.setSortedMode(true); // the first of equal lines added stays
    found.addLines(matching);
    run.saveAndReport(found);
}

} // namespace listora
