// Operations that keep or drop whole lines: exclude a list, delete by keywords, malformed addresses,
// one address per domain, new addresses, lines containing a text.
#include "ops/Ops.h"

#include "common/PubUnit.h"
#include "ops/AddressParts.h"
#include "ops/AddressScanner.h"
#include "ops/CollatedSet.h"
#include "ops/KeywordMatch.h"

#include <vector>

namespace listora {
namespace {

// The lines of an exclude file, for membership tests, and how many lines the file holds, blank and
// repeated ones included.
struct TExcludeList {
    TCollatedSet lines;
    int lineCount = 0;
};

// Loads the exclude file named in `box`. A blank path, or one that names no readable file, is
// refused with a message before the run shows busy, so nothing is written against a list never read.
bool LoadExcludeList(TRunScope& run, TInput box, TExcludeList& exclude)
{
    const std::string path = run.Frame().InputText(box);
    if (TPub::Trimmed(path).empty()) {
        run.Frame().ShowInputError(run.Language().GetText("OtAddrNull"));
        return false;
    }
    TStringList lines;
    try {
        lines.LoadLines(path);
    } catch (const TFileError& error) {
        run.Frame().ShowInputError(run.Language().GetText("OtFileFail") + path + run.Language().GetText("ReadFail2") +
                                   error.Reason());
        return false;
    }
    exclude.lineCount = lines.LineCount();
    exclude.lines.Reserve(static_cast<size_t>(lines.LineCount()));
    for (int i = 0; i < lines.LineCount(); ++i)
        exclude.lines.Insert(lines.LineAt(i));
    return true;
}

bool IsBlank(std::string_view line)
{
    return TPub::Trimmed(line).empty();
}

} // namespace

// The gathered lines that the exclude file does not hold (letter case ignored), in gathered order.
void ExcludeList(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.CheckInputs())
        return;
    TExcludeList exclude;
    if (!LoadExcludeList(run, TInput::edtExceptFile, exclude))
        return;
    run.Begin();
    TStringList& lines = run.Gathered();

    std::vector<bool> excluded(static_cast<size_t>(lines.LineCount()));
    for (int i = lines.LineCount() - 1; i >= 0; --i) {
        run.YieldAt(i);
        excluded[static_cast<size_t>(i)] = exclude.lines.Contains(lines.LineAt(i));
    }
    lines.RemoveFlagged(excluded);

    run.SaveOutput(lines);
    const TeLanguage& language = run.Language();
    // This report closes with its own fixed text rather than "Fisn3"; language files written for the
    // program rely on that.
    run.Report(language.GetText("Fisn1") + std::to_string(lines.LineCount()) + language.GetText("Fisn2") +
               std::to_string(run.InputCount()) + language.GetText("Fisn5") + std::to_string(exclude.lineCount) +
               "]！");
}

// The gathered lines without any keyword; the removed ones, last gathered first, go to the
// deleted-lines file beside the output. Both files are written on every run, even when empty.
void DeleteByKeywords(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start())
        return;
    TStringList& lines = run.Gathered();
    const TKeywordMatch keywords = TakeKeywords(frame, TInput::Edit1);

    TStringList deleted;
    std::vector<bool> removed(static_cast<size_t>(lines.LineCount()));
    for (int i = lines.LineCount() - 1; i >= 0; --i) {
        run.YieldAt(i);
        if (keywords.Matches(lines.LineAt(i))) {
            deleted.AddLine(lines.LineAt(i));
            removed[static_cast<size_t>(i)] = true;
        }
    }
    lines.RemoveFlagged(removed);

    const std::string outputPath = run.OutputPath();
    if (run.Save(lines, outputPath))
        run.Save(deleted, SplitOutputPath(outputPath).folder + DeletedFileName(outputPath));
    run.Report(run.StandardReport(lines.LineCount(), run.InputCount()));
}

// The lines that cleaning would leave as they are, unchanged and in their order.
void DropInvalidAddresses(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start())
        return;
    TStringList& lines = run.Gathered();
    std::vector<bool> drop(static_cast<size_t>(lines.LineCount()));
    for (int i = lines.LineCount() - 1; i >= 0; --i) {
        run.YieldAt(i);
        drop[static_cast<size_t>(i)] = !IsCleanAddress(lines.LineAt(i));
    }
    lines.RemoveFlagged(drop);
    run.SaveAndReport(lines);
}

// The first gathered address of each domain (domains compared without letter case), in gathered
// order; blank lines are dropped.
void OnePerDomain(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start())
        return;
    const TStringList& lines = run.Gathered();

    TCollatedSet seenDomains;
    TStringList kept;
    for (int i = 0; i < lines.LineCount(); ++i) {
        run.YieldAt(i);
        const std::string_view line = lines.LineAt(i);
        if (!IsBlank(line) && seenDomains.Insert(AtDomainKey(line)))
            kept.AddLine(line);
    }
    run.SaveAndReport(kept);
}

// The gathered lines that the exclude file does not hold, last gathered first.
void ExtractNewAddresses(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.CheckInputs())
        return;
    TExcludeList exclude;
    if (!LoadExcludeList(run, TInput::edtExceptFile2, exclude))
        return;
    run.Begin();
    const TStringList& lines = run.Gathered();

    TStringList fresh;
    for (int i = lines.LineCount() - 1; i >= 0; --i) {
        run.YieldAt(i);
        if (!exclude.lines.Contains(lines.LineAt(i)))
            fresh.AddLine(lines.LineAt(i));
    }

    run.SaveOutput(fresh);
    const TeLanguage& language = run.Language();
    // This report closes with its own fixed text rather than "Fisn3"; language files written for the
    // program rely on that.
    run.Report(language.GetText("Fisn1") + std::to_string(fresh.LineCount()) + language.GetText("Fisn2") +
               std::to_string(run.InputCount()) + "]！");
}

// The gathered lines that hold a keyword, sorted, each once; of lines equal but for letter case the
// one gathered last is kept. Written on every run, even when nothing was gathered.
void ExtractContaining(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start())
        return;
    const TStringList& lines = run.Gathered();
    const TKeywordMatch keywords = TakeKeywords(frame, TInput::edtGet);

    std::vector<std::string_view> matching; // in the order of the walk, last gathered first
    for (int i = lines.LineCount() - 1; i >= 0; --i) {
        run.YieldAt(i);
        if (keywords.Matches(lines.LineAt(i)))
            matching.push_back(lines.LineAt(i));
    }
    TStringList found;
    found.SetSortedMode(true); // the first of equal lines added stays
    found.AddLines(matching);
    run.SaveAndReport(found);
}

} // namespace listora
