// The cleaning recipe in one run: trim, drop blanks, lower-case, drop malformed addresses, fix slips
// in well-known domains, drop role accounts, blocked domains and excluded addresses, remove
// duplicates, keep one address per domain, sort; each removal counted by its reason.
#include "ops/Operations.h"

#include "ops/AddressForms.h"
#include "ops/CleanOutcome.h"
#include "ops/CleanTables.h"
#include "ops/DistinctForms.h"
#include "ops/ExcludeFiles.h"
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

// Writes the kept lines to the output: as lines, or as their records with the key as cleaned.
void saveKept(Run& run, const LineList& kept)
{
    const RecordSet* records = run.records();
    if (!records) {
        run.saveOutput(kept);
        return;
    }
    std::vector<RecordOut> rows;
    rows.reserve(static_cast<size_t>(kept.lineCount()));
    for (int i = 0; i < kept.lineCount(); ++i) {
        const size_t record = static_cast<size_t>(kept.tagAt(i));
        const std::string_view key = kept.lineAt(i);
        rows.push_back({record, {.key = key == records->keyAt(record) ? std::string_view() : key}});
    }
    run.saveRecords(std::move(rows), run.request().outputPath);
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
    std::vector<RecordOut> rows;
    rows.reserve(outcome.notes().size());
    for (const CleanOutcome::Note& note : outcome.notes())
        rows.push_back({static_cast<size_t>(gathered.tagAt(note.index)), {.added = note.reason}});
    run.saveRecords(std::move(rows), path, "reason", FileRole::RejectedLines);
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
    const FormSet excluded = loadExcludedForms(run, steps.excludePaths);
    const FormSet blocked = loadBlockedDomains(run, steps.dropDomainsPath);
    LineList& lines = run.gatherSources();
    const int count = lines.lineCount();

    CleanOutcome outcome;
    std::vector<bool> removed(static_cast<size_t>(count));
    // The lines a step changed, as read: a repeat found later is noted as it was read.
    std::unordered_map<int, std::string_view> readAs;
    const auto remove = [&](int i, Dropped why) {
        removed[static_cast<size_t>(i)] = true;
        const auto changedLine = readAs.find(i);
        outcome.removed(i, changedLine == readAs.end() ? lines.lineAt(i) : changedLine->second, why);
    };

    // The steps that look at one line alone. A line that stays holds its address as written from here
    // on, and the hash of its compared form waits for the repeat test.
    std::vector<uint64_t> formHashes(steps.removeDuplicates ? static_cast<size_t>(count) : 0);
    ComparedAddress form;
    std::string changed;
    for (int i = 0; i < count; ++i) {
        run.step(i, count);
        const std::string_view line = lines.lineAt(i);
        std::string_view address = steps.trim ? trimmed(line) : line;
        if (steps.dropBlank && trimmed(address).empty()) {
            remove(i, Dropped::Blank);
            continue;
        }
        if (steps.lower && hasUpperAscii(address)) {
            changed = lowerAscii(address);
            address = changed;
        }
        compareForm(address, form);
        if (steps.dropMalformed && !form.wellFormed) {
            remove(i, Dropped::Malformed);
            continue;
        }
        if (steps.fixTypos && form.at != std::string::npos) {
            if (const std::string_view provider = correctedDomain(form.domain()); !provider.empty()) {
                changed = std::string(address.substr(0, address.rfind('@') + 1)) + std::string(provider);
                address = changed;
                outcome.fixed(i, line, changed);
                compareForm(address, form);
            }
        }
        if (steps.dropRole && form.at != std::string::npos && isRoleAccount(form.user())) {
            remove(i, Dropped::Role);
            continue;
        }
        if (!blocked.empty() && isBlocked(form.domain(), blocked)) {
            remove(i, Dropped::BlockedDomain);
            continue;
        }
        if (!excluded.empty() && excluded.contains(form.text)) {
            remove(i, Dropped::Excluded);
            continue;
        }
        if (address != line) {
            readAs.emplace(i, line);
            lines.setLineAt(i, address);
        }
        if (steps.removeDuplicates)
            formHashes[static_cast<size_t>(i)] = formHash(form.text);
    }

    // The steps that compare lines, in input order. The hash table is far larger than the caches, so
    // the slot of a line some way ahead is asked for early.
    constexpr int kAhead = 16;
    DistinctForms seen(steps.removeDuplicates ? static_cast<size_t>(count) : 0);
    FormSet domainsSeen;
    ComparedAddress earlier;
    for (int i = 0; i < count && (steps.removeDuplicates || steps.onePerDomain); ++i) {
        run.step(i, count);
        if (removed[static_cast<size_t>(i)])
            continue;
        bool formKnown = false;
        const auto knowForm = [&] {
            if (!formKnown)
                compareForm(lines.lineAt(i), form);
            formKnown = true;
        };
        if (steps.removeDuplicates) {
            if (i + kAhead < count)
                seen.prefetch(formHashes[static_cast<size_t>(i + kAhead)]);
            const bool added =
                seen.insert(static_cast<uint32_t>(i), formHashes[static_cast<size_t>(i)], [&](uint32_t j) {
                    knowForm();
                    compareForm(lines.lineAt(static_cast<int>(j)), earlier);
                    return earlier.text == form.text;
                });
            if (!added) {
                remove(i, Dropped::Duplicate);
                continue;
            }
        }
        if (steps.onePerDomain) {
            knowForm();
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
