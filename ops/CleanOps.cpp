// The cleaning recipe in one run: trim, drop blanks, lower-case, drop malformed addresses, fix slips
// in well-known domains, drop role accounts, blocked domains and excluded addresses, remove
// duplicates, keep one address per domain, sort; each removal counted by its reason.
#include "ops/Operations.h"

#include "ops/AddressForms.h"
#include "ops/CleanOutcome.h"
#include "ops/CleanTables.h"
#include "ops/DistinctForms.h"
#include "ops/ExcludeFiles.h"
#include "run/ParallelParts.h"
#include "text/TextCase.h"
#include "text/TextRoutines.h"

#include <unordered_map>
#include <unordered_set>

namespace listora {
namespace {

using FormSet = std::unordered_set<std::string>;

// The compared forms of the addresses of every exclude file.
FormSet loadExcludedForms(const Run& run, const std::vector<std::string>& paths)
{
    FormSet forms;
    ComparedAddress form;
    for (const std::string& path : paths) {
        const LineList lines = readExcludeLines(run, path, run.request().records.excludeColumn);
        for (int i = 0; i < lines.lineCount(); ++i) {
            const std::string_view line = trimmed(lines.lineAt(i));
            if (line.empty())
                continue;
            compareForm(line, form);
            forms.insert(form.text);
        }
    }
    return forms;
}

// The domains of a block list in ASCII form; a line may start with "@" or ".".
FormSet loadBlockedDomains(const Run& run, const std::string& path)
{
    FormSet domains;
    if (path.empty())
        return domains;
    const LineList lines = readExcludeLines(run, path, {});
    std::string ascii;
    for (int i = 0; i < lines.lineCount(); ++i) {
        std::string_view domain = trimmed(lines.lineAt(i));
        while (!domain.empty() && (domain.front() == '@' || domain.front() == '.'))
            domain.remove_prefix(1);
        if (domain.empty())
            continue;
        asciiDomain(domain, ascii);
        domains.insert(ascii);
    }
    return domains;
}

// Whether the domain, or one it is a subdomain of, is in the block list.
bool isBlocked(std::string_view domain, const FormSet& blocked)
{
    for (;;) {
        if (blocked.contains(std::string(domain)))
            return true;
        const size_t dot = domain.find('.');
        if (dot == std::string_view::npos)
            return false;
        domain.remove_prefix(dot + 1);
    }
}

bool hasUpperAscii(std::string_view text)
{
    for (const char c : text)
        if (c >= 'A' && c <= 'Z')
            return true;
    return false;
}

// The steps that look at one line alone, with the tables they read; shared by the threads that
// examine the lines, which only read it.
struct LineSteps {
    const CleanSteps& steps;
    FormSet excluded;
    FormSet blocked;

    // What the steps make of a line: kStays, or 1 + the step that removes it. `address` ends as the
    // line is written from here on (a view into the line or into `scratch`), `form` as it is
    // compared; `fixed` tells whether its domain was corrected.
    uint8_t examine(std::string_view line, std::string_view& address, bool& fixed, ComparedAddress& form,
                    std::string& scratch) const;
};

constexpr uint8_t kStays = 0;
constexpr int kLinesPerCheckpoint = 4096;

uint8_t removedBy(Dropped step)
{
    return static_cast<uint8_t>(static_cast<int>(step) + 1);
}

uint8_t LineSteps::examine(std::string_view line, std::string_view& address, bool& fixed, ComparedAddress& form,
                           std::string& scratch) const
{
    fixed = false;
    address = steps.trim ? trimmed(line) : line;
    if (steps.dropBlank && trimmed(address).empty())
        return removedBy(Dropped::Blank);
    if (steps.lower && hasUpperAscii(address)) {
        scratch = lowerAscii(address);
        address = scratch;
    }
    compareForm(address, form);
    if (steps.dropMalformed && !form.wellFormed)
        return removedBy(Dropped::Malformed);
    if (steps.fixTypos && form.at != std::string::npos) {
        if (const std::string_view provider = correctedDomain(form.domain()); !provider.empty()) {
            scratch = std::string(address.substr(0, address.rfind('@') + 1)) + std::string(provider);
            address = scratch;
            fixed = true;
            compareForm(address, form);
        }
    }
    if (steps.dropRole && form.at != std::string::npos && isRoleAccount(form.user()))
        return removedBy(Dropped::Role);
    if (!blocked.empty() && isBlocked(form.domain(), blocked))
        return removedBy(Dropped::BlockedDomain);
    if (!excluded.empty() && excluded.contains(form.text))
        return removedBy(Dropped::Excluded);
    return kStays;
}

// A line the steps changed: its new text, and whether the change is a fixed domain.
struct LineChange {
    int index;
    std::string_view text;
    bool fixed;
};

// The changes of one part of the list, their texts one after another.
struct PartChanges {
    struct Change {
        int index;
        size_t end; // of its text
        bool fixed;
    };
    std::string texts;
    std::vector<Change> changes;
};

// Runs the steps that look at one line alone over the list, in parts side by side: each line's fate
// and, for those that stay, the tag of their compared form go to `fates` and `tags`; the lines
// changed are returned in input order, their texts held by `held`.
std::vector<LineChange> examineLines(const LineList& lines, const LineSteps& lineSteps, std::vector<uint8_t>& fates,
                                     std::vector<uint32_t>& tags, std::vector<PartChanges>& held)
{
    const size_t count = static_cast<size_t>(lines.lineCount());
    const size_t parts = partCount(count, 50000);
    held.assign(parts, {});
    runInParts(count, parts, [&](size_t part, size_t first, size_t last) {
        PartChanges& own = held[part];
        ComparedAddress form;
        std::string scratch;
        for (size_t i = first; i < last; ++i) {
            if ((i - first) % size_t{kLinesPerCheckpoint} == 0)
                checkpointOfPart(part == 0, Phase::Working, (i - first) * parts, 2 * count);
            const std::string_view line = lines.lineAt(static_cast<int>(i));
            std::string_view address;
            bool fixed = false;
            const uint8_t fate = lineSteps.examine(line, address, fixed, form, scratch);
            fates[i] = fate;
            if (fate == kStays && !tags.empty())
                tags[i] = formTag(form.text);
            if (fixed || (fate == kStays && address != line)) {
                own.texts += address;
                own.changes.push_back({static_cast<int>(i), own.texts.size(), fixed});
            }
        }
    });
    std::vector<LineChange> changes;
    for (const PartChanges& part : held) {
        size_t start = 0;
        for (const PartChanges::Change& change : part.changes) {
            changes.push_back(
                {change.index, std::string_view(part.texts).substr(start, change.end - start), change.fixed});
            start = change.end;
        }
    }
    return changes;
}

// Writes the kept lines to the output: as lines, or as their records with the key as cleaned.
void saveKept(Run& run, const LineList& kept)
{
    const RecordSet* records = run.records();
    if (!records) {
        run.saveOutput(kept);
        return;
    }
    const auto recordOf = [&kept](size_t i) { return static_cast<size_t>(kept.tagAt(static_cast<int>(i))); };
    run.saveRecords(
        static_cast<size_t>(kept.lineCount()),
        [&](size_t i) {
            const size_t record = recordOf(i);
            const std::string_view key = kept.lineAt(static_cast<int>(i));
            return RecordOut{record, {.key = key == records->keyAt(record) ? std::string_view() : key}};
        },
        recordOf, run.request().outputPath);
}

// Writes each removed or fixed line with its reason: "line<TAB>reason", or the record with a reason column.
void saveNotes(Run& run, const CleanOutcome& outcome, const LineList& gathered)
{
    const std::string& path = run.request().clean.rejectedPath;
    if (trimmed(path).empty())
        return;
    const RecordSet* records = run.records();
    if (!records) {
        run.saveBytes(outcome.lineNotes(), path, FileRole::RejectedLines, static_cast<int64_t>(outcome.notes().size()));
        return;
    }
    const auto recordOf = [&](size_t n) { return static_cast<size_t>(gathered.tagAt(outcome.notes()[n].index)); };
    run.saveRecords(
        outcome.notes().size(),
        [&](size_t n) {
            return RecordOut{recordOf(n), {.added = outcome.notes()[n].reason}};
        },
        recordOf, path, "reason", FileRole::RejectedLines);
}

// Every step that ran gives its count to the result, none included.
void tallySteps(Run& run, const CleanSteps& steps, const CleanOutcome& outcome)
{
    const std::pair<bool, Dropped> ran[] = {
        {steps.dropBlank, Dropped::Blank},
        {steps.dropMalformed, Dropped::Malformed},
        {steps.dropRole, Dropped::Role},
        {!steps.dropDomainsPath.empty(), Dropped::BlockedDomain},
        {!steps.excludePaths.empty(), Dropped::Excluded},
        {steps.removeDuplicates, Dropped::Duplicate},
        {steps.onePerDomain, Dropped::OnePerDomain},
    };
    for (const auto& [on, step] : ran)
        if (on)
            run.tallyRemoved(reasonOf(step), outcome.removedCount(step));
    if (steps.fixTypos)
        run.tallyChanged(kTypoFixedLines, outcome.fixedCount());
}

} // namespace

std::string clean(Run& run)
{
    const CleanSteps& steps = run.request().clean;
    const std::string& output = run.request().outputPath;
    if (steps.rejectedPath == output)
        throw RunRefused(run.texts().getText("CleanSamePath"));
    const LineSteps lineSteps{steps, loadExcludedForms(run, steps.excludePaths),
                              loadBlockedDomains(run, steps.dropDomainsPath)};
    LineList& lines = run.gatherSources();
    const int count = lines.lineCount();
    std::vector<uint8_t> fates(static_cast<size_t>(count));
    std::vector<uint32_t> tags(steps.removeDuplicates ? static_cast<size_t>(count) : 0);
    std::vector<PartChanges> changeTexts;
    const std::vector<LineChange> changes = examineLines(lines, lineSteps, fates, tags, changeTexts);

    CleanOutcome outcome(!trimmed(steps.rejectedPath).empty());
    std::vector<bool> removed(static_cast<size_t>(count));
    // The lines a step changed, as read: a repeat found later is noted as it was read.
    std::unordered_map<int, std::string_view> readAs;
    const auto remove = [&](int i, Dropped why) {
        removed[static_cast<size_t>(i)] = true;
        const auto changedLine = readAs.find(i);
        outcome.removed(i, changedLine == readAs.end() ? lines.lineAt(i) : changedLine->second, why);
    };

    // In input order: each line's changes and removal by the steps above, then the steps that compare
    // lines. The hash table is far larger than the caches, so the slot of a line some way ahead is
    // asked for early.
    constexpr int kAhead = 16;
    DistinctForms seen(steps.removeDuplicates ? static_cast<size_t>(count) : 0);
    FormSet domainsSeen;
    ComparedAddress form, earlier;
    auto change = changes.begin();
    for (int i = 0; i < count; ++i) {
        if (i % kLinesPerCheckpoint == 0) // the second half of the work, after examineLines
            checkpoint(Phase::Working, uint64_t(count) + uint64_t(i), 2 * uint64_t(count));
        const uint8_t fate = fates[static_cast<size_t>(i)];
        if (change != changes.end() && change->index == i) {
            const std::string_view line = lines.lineAt(i);
            if (change->fixed)
                outcome.fixed(i, line, change->text);
            if (fate == kStays) {
                readAs.emplace(i, line);
                lines.setLineAt(i, change->text);
            }
            ++change;
        }
        if (fate != kStays) {
            remove(i, static_cast<Dropped>(fate - 1));
            continue;
        }
        if (steps.removeDuplicates) {
            if (i + kAhead < count)
                seen.prefetch(tags[static_cast<size_t>(i + kAhead)]);
            const std::string_view address = lines.lineAt(i);
            const bool added = seen.insert(static_cast<uint32_t>(i), tags[static_cast<size_t>(i)], [&](uint32_t j) {
                return sameComparedForm(address, lines.lineAt(static_cast<int>(j)), form, earlier);
            });
            if (!added) {
                remove(i, Dropped::Duplicate);
                continue;
            }
        }
        if (steps.onePerDomain) {
            compareForm(lines.lineAt(i), form);
            if (!domainsSeen.insert(std::string(form.domain())).second)
                remove(i, Dropped::OnePerDomain);
        }
    }
    outcome.orderNotes();

    saveNotes(run, outcome, lines);
    lines.removeFlagged(removed);
    if (steps.sort)
        lines.sortLines();
    saveKept(run, lines);
    tallySteps(run, steps, outcome);
    return run.standardReport(lines.lineCount(), count) + outcome.reasonLines(run.texts());
}

} // namespace listora
