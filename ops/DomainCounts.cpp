#include "ops/DomainCounts.h"

#include "common/PubUnit.h"
#include "list/Collation.h"
#include "ops/AddressParts.h"
#include "ops/ByteIndex.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace listora {
namespace {

// The width of the counts in sort keys: eight digits unless a count needs more.
constexpr int kCountWidth = 8;

int32_t ClampedCount(int64_t count)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(count, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A whole number in decimal with an optional sign, nothing else around it; 0 for anything else, a
// number out of the count's range included.
int32_t ReadCount(std::string_view text)
{
    const bool plus = !text.empty() && text.front() == '+';
    const std::string_view digits = plus ? text.substr(1) : text;
    if (digits.empty() || (plus && digits.front() == '-'))
        return 0;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

// Lines whose keys are byte for byte the same, in the order their keys first occur.
std::vector<TDomainCount> TallyExactKeys(const TStringList& lines, TRunScope& run)
{
    std::vector<TDomainCount> tallies;
    TByteIndex tallyOf;
    for (int i = 0; i < lines.LineCount(); ++i) {
        run.YieldAt(i);
        const std::string_view line = lines.LineAt(i);
        if (TPub::Trimmed(line).empty())
            continue;
        std::string key = AtDomainKey(line);
        const auto [number, isNew] = tallyOf.Add(key);
        if (isNew)
            tallies.push_back({std::move(key), {}, 0});
        ++tallies[number].count;
    }
    return tallies;
}

// The output line of an entry ordered by its sort key: the text after the key's first comma, then the count.
std::string EntryLine(std::string_view sortKey, int32_t count)
{
    std::string line = TPub::TextAfter(sortKey, ",");
    line += ',';
    line += std::to_string(count);
    return line;
}

} // namespace

std::vector<TDomainCount> CountDomains(const TStringList& lines, TRunScope& run)
{
    // Byte-equal keys are tallied first, so only each distinct key costs a collation key; keys equal
    // under the collation then merge into the first one met, as looking each line up would.
    std::vector<TDomainCount> domains;
    TByteIndex domainOf;
    for (TDomainCount& tally : TallyExactKeys(lines, run)) {
        tally.key = CollationKey(tally.text);
        const auto [number, isNew] = domainOf.Add(tally.key);
        if (isNew)
            domains.push_back(std::move(tally));
        else
            domains[number].count += tally.count;
    }
    std::sort(domains.begin(), domains.end(),
              [](const TDomainCount& a, const TDomainCount& b) { return CompareKeys(a.key, b.key) < 0; });
    return domains;
}

void ReadCountedEntries(TStringList& entries)
{
    for (int i = 0; i < entries.LineCount(); ++i) {
        const std::string_view line = entries.LineAt(i);
        const size_t comma = line.find(',');
        const int32_t count = ReadCount(comma == std::string_view::npos ? line : line.substr(comma + 1));
        if (comma != std::string_view::npos)
            entries.SetLineAt(i, line.substr(0, comma));
        entries.SetTagAt(i, count);
    }
}

void MergeDomainCounts(TStringList& entries, const std::vector<TDomainCount>& domains)
{
    TByteIndex entryKeys;
    std::vector<int> firstEqual; // by key number: the first entry with that key
    for (int i = 0; i < entries.LineCount(); ++i)
        if (entryKeys.Add(entries.KeyAt(i)).second)
            firstEqual.push_back(i);
    for (const TDomainCount& domain : domains) {
        const size_t number = entryKeys.Find(domain.key);
        if (number == TByteIndex::npos) {
            entries.AddTaggedLine(domain.text, domain.count);
            continue;
        }
        const int at = firstEqual[number];
        entries.SetTagAt(at, ClampedCount(int64_t{entries.TagAt(at)} + domain.count));
    }
}

// Each entry is replaced by its sort key, the count filled with zeros to a common width, a comma and
// the text, and the list is sorted by those keys. Negative counts are shifted up by the smallest, so
// that they sort first and every key still reads in numeric order; the counts themselves stay in the tags.
void OrderByCount(TStringList& entries)
{
    int64_t lowest = 0;
    int64_t highest = 0;
    for (int i = 0; i < entries.LineCount(); ++i) {
        lowest = std::min<int64_t>(lowest, entries.TagAt(i));
        highest = std::max<int64_t>(highest, entries.TagAt(i));
    }
    const int width = std::max(kCountWidth, static_cast<int>(std::to_string(highest - lowest).size()));
    for (int i = 0; i < entries.LineCount(); ++i) {
        std::string key = PadLeft(std::to_string(entries.TagAt(i) - lowest), "0", width);
        key += ',';
        key += entries.LineAt(i);
        entries.SetLineAt(i, std::move(key));
    }
    entries.SetSortedMode(true);
    entries.SetSortedMode(false);
    for (int i = 0; i < entries.LineCount(); ++i)
        entries.SetLineAt(i, EntryLine(entries.LineAt(i), entries.TagAt(i)));
}

std::string PadLeft(std::string_view text, std::string_view fill, int width)
{
    std::string padded;
    for (int n = width - static_cast<int>(text.size()); n > 0; --n)
        padded += fill;
    padded += text;
    return padded;
}

} // namespace listora
