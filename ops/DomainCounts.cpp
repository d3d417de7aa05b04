#include "ops/DomainCounts.h"

#include "collation/Collation.h"
#include "collation/CollationRanks.h"
#include "collation/ExactQuickSort.h"
#include "ops/AddressParts.h"
#include "ops/ByteIndex.h"
#include "text/TextRoutines.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace listora {
namespace {

// The width of the counts in sort keys: eight digits unless a count needs more.
constexpr int kCountWidth = 8;

int32_t clampedCount(int64_t count)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(count, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Lines whose keys are byte for byte the same, in the order their keys first occur.
std::vector<DomainCount> tallyExactKeys(const LineList& lines, Run& run)
{
    std::vector<DomainCount> tallies;
    ByteIndex tallyOf;
    for (int i = 0; i < lines.lineCount(); ++i) {
        run.step(i, lines.lineCount());
        const std::string_view line = lines.lineAt(i);
        if (trimmed(line).empty())
            continue;
        std::string key = atDomainKey(line);
        const auto [number, isNew] = tallyOf.add(key);
        if (isNew)
            tallies.push_back({std::move(key), 0});
        ++tallies[number].count;
    }
    return tallies;
}

// The output line of an entry ordered by its sort key: the text after the key's first comma, then the count.
std::string entryLine(std::string_view sortKey, int32_t count)
{
    std::string line = textAfter(sortKey, ",");
    line += ',';
    line += std::to_string(count);
    return line;
}

} // namespace

std::vector<DomainCount> countDomains(const LineList& lines, Run& run)
{
    // Byte-equal keys are tallied first, so only each distinct key is ranked; keys equal under the
    // collation (one rank) then merge into the first one met, as looking each line up would.
    std::vector<DomainCount> tallies = tallyExactKeys(lines, run);
    LineViews texts;
    texts.reserve(tallies.size());
    for (const DomainCount& tally : tallies)
        texts.push_back(tally.text);
    const RankedLines ranked = rankLines(texts, *asciiCollation());
    constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<size_t> firstOfRank(ranked.distinct, kNone);
    for (size_t i = 0; i < tallies.size(); ++i) {
        size_t& first = firstOfRank[recordRank(ranked.records[i])];
        if (first == kNone)
            first = i;
        else
            tallies[first].count += tallies[i].count;
    }
    std::vector<DomainCount> domains;
    domains.reserve(firstOfRank.size());
    for (size_t first : firstOfRank)
        domains.push_back(std::move(tallies[first]));
    return domains;
}

void readCountedEntries(LineList& entries)
{
    for (int i = 0; i < entries.lineCount(); ++i) {
        const std::string_view line = entries.lineAt(i);
        const size_t comma = line.find(',');
        const int32_t count = wholeNumber(comma == std::string_view::npos ? line : line.substr(comma + 1));
        if (comma != std::string_view::npos)
            entries.setLineAt(i, line.substr(0, comma));
        entries.setTagAt(i, count);
    }
}

void mergeDomainCounts(LineList& entries, const std::vector<DomainCount>& domains)
{
    ByteIndex entryKeys;
    std::vector<int> firstEqual; // by key number: the first entry with that key
    for (int i = 0; i < entries.lineCount(); ++i)
        if (entryKeys.add(entries.keyAt(i)).second)
            firstEqual.push_back(i);
    for (const DomainCount& domain : domains) {
        const size_t number = entryKeys.find(collationKey(domain.text));
        if (number == ByteIndex::npos) {
            entries.addTaggedLine(domain.text, domain.count);
            continue;
        }
        const int at = firstEqual[number];
        entries.setTagAt(at, clampedCount(int64_t{entries.tagAt(at)} + domain.count));
    }
}

// Each entry is replaced by its sort key, the count filled with zeros to a common width, a comma and
// the text, and the list is sorted by those keys. Negative counts are shifted up by the smallest, so
// that they sort first and every key still reads in numeric order; the counts themselves stay in the tags.
void orderByCount(LineList& entries)
{
    int64_t lowest = 0;
    int64_t highest = 0;
    for (int i = 0; i < entries.lineCount(); ++i) {
        lowest = std::min<int64_t>(lowest, entries.tagAt(i));
        highest = std::max<int64_t>(highest, entries.tagAt(i));
    }
    const int width = std::max(kCountWidth, static_cast<int>(std::to_string(highest - lowest).size()));
    for (int i = 0; i < entries.lineCount(); ++i) {
        std::string key = padLeft(std::to_string(entries.tagAt(i) - lowest), "0", width);
        key += ',';
        key += entries.lineAt(i);
        entries.setLineAt(i, std::move(key));
    }
    entries.sortLines();
    for (int i = 0; i < entries.lineCount(); ++i)
        entries.setLineAt(i, entryLine(entries.lineAt(i), entries.tagAt(i)));
}

std::string padLeft(std::string_view text, std::string_view fill, int width)
{
    std::string padded;
    for (int n = width - static_cast<int>(text.size()); n > 0; --n)
        padded += fill;
    padded += text;
    return padded;
}

} // namespace listora
