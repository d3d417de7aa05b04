/*
 * Keeps a list of lines as items that point into byte blocks owned by the list, each item with a
 * tag and a collation key built on demand. store copies lines into 64 KiB blocks, while a loaded
 * text is adopted whole as one block and split in place, so item pointers stay valid while the
 * blocks live. In sorted mode, adds go through a binary search or a rank merge that keeps one line
 * per key. Sorting ranks the lines into integers, orders the records and rebuilds the item vector.
 */
#include "list/LineList.h"

#include "collation/AsciiCollation.h"
#include "collation/Collation.h"
#include "collation/CollationRanksImpl.h"
#include "collation/ExactQuickSort.h"
#include "io/FileIo.h"
#include "io/OutputBatch.h"
#include "memory/LargeArrays.h"
#include "memory/LargePages.h"
#include "run/Progress.h"
#include "text/TextLines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace listora {

namespace {

// Size of an ordinary block; a longer line gets a block of exactly its own size.
constexpr size_t kBlockBytes = 1 << 16;

// Records by rank in O(n): a counting sort, as ranks are dense.
void countingSortByRank(std::vector<uint64_t>& records, uint32_t distinct)
{
    // next[r+1] first counts rank r, and after the prefix sum next[r] is where rank r starts. For
    // ranks 0,1,0 the counts [0,2,1] become [0,2,3], so the rank-0 records go to slots 0 and 1 in
    // their original order and rank 1 goes to slot 2.
    std::vector<uint32_t> next(size_t{distinct} + 1, 0);
    for (const uint64_t record : records)
        ++next[recordRank(record) + 1];
    for (size_t r = 1; r < next.size(); ++r)
        next[r] += next[r - 1];
    std::vector<uint64_t> sorted;
    resizeLarge(sorted, records.size());
    for (const uint64_t record : records)
        sorted[next[recordRank(record)]++] = record;
    records = std::move(sorted);
}

} // namespace

std::vector<std::string_view> splitTextLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    forEachTextLine(text, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

void LineList::checkIndex(int index) const
{
    if (index < 0 || index >= lineCount())
        throw std::out_of_range("list index out of bounds (" + std::to_string(index) + ")");
}

std::string_view LineList::store(std::string_view line)
{
    if (line.empty())
        return {};
    // A new block starts when the last one lacks room and the rest of the old block goes unused.
    // Stored bytes never move, so earlier views stay valid.
    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().size < line.size()) {
        const size_t capacity = std::max(kBlockBytes, line.size());
        m_blocks.push_back(Block{std::unique_ptr<char[]>(new char[capacity]), 0, capacity});
    }
    Block& block = m_blocks.back();
    char* at = block.bytes.get() + block.size;
    std::memcpy(at, line.data(), line.size());
    block.size += line.size();
    return {at, line.size()};
}

// Keeps a whole text as one block, whose bytes never move again, and returns where they lie.
std::string_view LineList::adoptText(std::unique_ptr<char[]> bytes, size_t size)
{
    const std::string_view text(bytes.get(), size);
    // The adopted text goes before the last block, so the last block remains the one that store
    // appends into.
    m_blocks.insert(m_blocks.empty() ? m_blocks.end() : m_blocks.end() - 1, Block{std::move(bytes), size, size});
    return text;
}

std::string_view LineList::lineAt(int index) const
{
    checkIndex(index);
    return m_items[static_cast<size_t>(index)].line();
}

int32_t LineList::tagAt(int index) const
{
    checkIndex(index);
    return m_items[static_cast<size_t>(index)].tag;
}

void LineList::setLineAt(int index, std::string_view line)
{
    checkIndex(index);
    // A replaced line could break the sorted order, so replacement is refused.
    if (m_sortedMode)
        throw std::logic_error("a sorted list cannot have a line replaced");
    const std::string_view stored = store(line);
    Item& item = m_items[static_cast<size_t>(index)];
    item.data = stored.data();
    item.length = static_cast<uint32_t>(stored.size());
    // A keyRef of zero means no key yet. The old key bytes stay unused in m_keyBytes, and
    // ensureKey builds a fresh key when one is next needed.
    item.keyRef = 0;
}

void LineList::setTagAt(int index, int32_t tag)
{
    checkIndex(index);
    m_items[static_cast<size_t>(index)].tag = tag;
}

// A key reference packs the key's offset (40 bits) and length (24 bits). A longer key is stored after an
// eight-byte length and marked with the largest length.
constexpr uint64_t kLongKey = (uint64_t{1} << 24) - 1;

// A key shorter than kLongKey packs its offset above bit 24 and its length below, so a 10-byte key
// at offset 100 gives 100<<24|10. A longer key gets an eight-byte length written before it.
uint64_t LineList::storeKey(std::string_view key) const
{
    const uint64_t offset = m_keyBytes.size();
    if (key.size() < kLongKey) {
        m_keyBytes.append(key);
        return offset << 24 | key.size();
    }
    const uint64_t length = key.size();
    m_keyBytes.append(reinterpret_cast<const char*>(&length), sizeof length);
    m_keyBytes.append(key);
    return offset << 24 | kLongKey;
}

void LineList::ensureKey(const Item& item) const
{
    // The key is built on first use and cached through const_cast, because keyOf is called from
    // const lookups.
    if (item.keyRef != 0)
        return;
    const size_t start = m_keyBytes.size();
    // The key is appended straight onto m_keyBytes. Only when it proves too long is it cut off
    // again and stored by storeKey with its length prefix.
    appendCollationKey(item.line(), m_keyBytes);
    const uint64_t length = m_keyBytes.size() - start;
    if (length < kLongKey) {
        const_cast<Item&>(item).keyRef = start << 24 | length;
        return;
    }
    const std::string key = m_keyBytes.substr(start);
    m_keyBytes.resize(start);
    const_cast<Item&>(item).keyRef = storeKey(key);
}

std::string_view LineList::keyOf(const Item& item) const
{
    ensureKey(item);
    uint64_t offset = item.keyRef >> 24;
    uint64_t length = item.keyRef & kLongKey;
    // The real length of a long key is read from the eight bytes at its offset, and the key starts
    // right after them.
    if (length == kLongKey) {
        std::memcpy(&length, m_keyBytes.data() + offset, sizeof length);
        offset += sizeof length;
    }
    return std::string_view(m_keyBytes).substr(offset, length);
}

std::string_view LineList::keyAt(int index) const
{
    checkIndex(index);
    return keyOf(m_items[static_cast<size_t>(index)]);
}

int LineList::addTaggedLine(std::string_view line, int32_t tag)
{
    if (!m_sortedMode) {
        const std::string_view stored = store(line);
        m_items.push_back(Item{stored.data(), static_cast<uint32_t>(stored.size()), tag});
        return lineCount() - 1;
    }
    // In sorted mode a binary search finds the key. If an equal line is already present, its index
    // is returned, and the new line and its tag are dropped.
    const std::string key = collationKey(line);
    const LocateResult at = locateKey(key);
    if (at.found)
        return at.index;
    const std::string_view stored = store(line);
    const Item item{stored.data(), static_cast<uint32_t>(stored.size()), tag, storeKey(key)};
    // Inserting at the search's low bound keeps the keys ascending. The key is stored at once, so
    // later searches need not build it.
    m_items.insert(m_items.begin() + at.index, item);
    return at.index;
}

void LineList::addTaggedLineInPlace(std::string_view line, int32_t tag)
{
    // Only the view is kept and the bytes are not copied, so they must outlive their use by the
    // list.
    if (m_sortedMode)
        throw std::logic_error("a sorted list places its lines itself");
    if (line.size() > UINT32_MAX)
        throw TextTooLarge();
    m_items.push_back(Item{line.data(), static_cast<uint32_t>(line.size()), tag});
}

void LineList::addLines(const std::vector<std::string_view>& lines)
{
    // All lines are stored first and added as one batch, so sorted mode merges them in one pass
    // rather than one search per line.
    std::vector<Item> added;
    added.reserve(lines.size());
    for (std::string_view line : lines) {
        const std::string_view stored = store(line);
        added.push_back(Item{stored.data(), static_cast<uint32_t>(stored.size())});
    }
    addItems(std::move(added));
}

void LineList::addItems(std::vector<Item> added)
{
    if (m_sortedMode) {
        addSortedBatch(std::move(added));
        return;
    }
    if (m_items.empty())
        m_items = std::move(added);
    else
        m_items.insert(m_items.end(), added.begin(), added.end());
}

// The present items, then the added ones, as lines for rankLines, read in place.
struct LineList::BatchLines {
    const std::vector<Item>& present;
    const std::vector<Item>& added;
    size_t size() const { return present.size() + added.size(); }
    const Item& item(size_t index) const
    {
        return index < present.size() ? present[index] : added[index - present.size()];
    }
    std::string_view operator[](size_t index) const { return item(index).line(); }
    void prefetch(size_t index) const { __builtin_prefetch(&item(index)); }
};

// One-by-one sorted insertion ends in a merge: the first of each run of equal new lines that equals
// no present line. Present and new lines are ranked together (see CollationRanks.h), so the merge
// compares integers.
void LineList::addSortedBatch(std::vector<Item> added)
{
    // Indices below presentCount in the ranking are present items; the rest are added[index -
    // presentCount].
    const RankedLines ranked = rankLines(BatchLines{m_items, added}, *asciiCollation());
    const size_t presentCount = m_items.size();
    auto rankOf = [&](size_t index) { return recordRank(ranked.records[index]); };
    // New lines by rank, counted into place (ranks are dense); of equal ones the first added comes first.
    std::vector<uint32_t> next(size_t{ranked.distinct} + 1, 0);
    // If the added ranks are 3,1,3, order becomes 1,0,2: the rank-1 line first, then both rank-3
    // lines in the order they were added.
    for (size_t n = 0; n < added.size(); ++n)
        ++next[rankOf(presentCount + n) + 1];
    for (size_t r = 1; r < next.size(); ++r)
        next[r] += next[r - 1];
    std::vector<uint32_t> order(added.size());
    for (size_t n = 0; n < added.size(); ++n)
        order[next[rankOf(presentCount + n)]++] = static_cast<uint32_t>(n);

    std::vector<Item> merged;
    merged.reserve(presentCount + added.size());
    size_t present = 0;
    // Each new rank is taken once. Later copies are skipped, present items of lower rank are
    // copied through, and a new line whose rank a present item already holds is dropped.
    for (size_t k = 0; k < order.size(); ++k) {
        const uint32_t rank = rankOf(presentCount + order[k]);
        if (k > 0 && rankOf(presentCount + order[k - 1]) == rank)
            continue;
        // This relies on the present items already lying in rank order, which sorted mode keeps.
        while (present < presentCount && rankOf(present) < rank)
            merged.push_back(m_items[present++]);
        if (present < presentCount && rankOf(present) == rank)
            continue;
        merged.push_back(added[order[k]]);
    }
    merged.insert(merged.end(), m_items.begin() + static_cast<std::ptrdiff_t>(present), m_items.end());
    m_items = std::move(merged);
}

void LineList::removeAt(int index)
{
    checkIndex(index);
    m_items.erase(m_items.begin() + index);
}

void LineList::removeFlagged(const std::vector<bool>& remove)
{
    // Compacts in place; items past the end of a shorter flag vector are kept.
    size_t kept = 0;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (i >= remove.size() || !remove[i])
            m_items[kept++] = m_items[i];
    m_items.resize(kept);
}

void LineList::reverseLines()
{
    if (m_sortedMode)
        throw std::logic_error("a sorted list cannot be turned around");
    std::reverse(m_items.begin(), m_items.end());
}

void LineList::clearLines()
{
    // Swapping with empty containers releases the memory itself. Clearing m_blocks frees the bytes
    // of every owned line, so views from lineAt no longer hold.
    std::vector<Item>().swap(m_items);
    m_blocks.clear();
    std::string().swap(m_keyBytes);
}

LineList::LocateResult LineList::locateKey(std::string_view key) const
{
    // On a miss, low is where the key would be inserted: searching for "b" among "a","c" gives 1.
    int low = 0;
    int high = lineCount() - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int c = compareKeys(keyOf(m_items[static_cast<size_t>(mid)]), key);
        if (c == 0)
            return {true, mid};
        if (c < 0)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return {false, low};
}

// The items as lines for rankLines, read in place.
struct LineList::ItemLines {
    const std::vector<Item>& items;
    size_t size() const { return items.size(); }
    std::string_view operator[](size_t index) const { return items[index].line(); }
    void prefetch(size_t index) const { __builtin_prefetch(&items[index]); }
};

// Sorting compares ranks, not keys: each line's rank among the distinct lines comes from cheap keys
// for lines of ASCII and ICU keys for the rest (see CollationRanks.h), and the exact procedure then
// moves integers. No collation key is kept for the items.
void LineList::sortLines()
{
    if (m_sortedMode || lineCount() < 2)
        return;
    reorder(rankLines(ItemLines{m_items}, *asciiCollation()), false);
}

void LineList::sortDroppingRepeats()
{
    if (m_sortedMode || lineCount() < 2)
        return;
    reorder(rankLines(ItemLines{m_items}, *asciiCollation()), true);
}

void LineList::sortByKeys(const LineViews& keys)
{
    // keys[i] is the sort key of item i, so the items move with their own tags and lines.
    if (keys.size() != m_items.size())
        throw std::logic_error("one key per line is needed");
    if (m_sortedMode)
        throw std::logic_error("a sorted list cannot be reordered");
    if (lineCount() < 2)
        return;
    reorder(rankLines(keys, *asciiCollation()), false);
}

// True when each rank is held by copies of one item (line and tag): the order the procedure leaves
// such items in cannot be seen.
bool LineList::equalRanksAreCopies(const RankedLines& ranked) const
{
    // Records the payload of the first record seen for each rank; each later record of that rank
    // is compared with it by line and tag.
    constexpr uint32_t kUnseen = UINT32_MAX;
    std::vector<uint32_t> firstOfRank(ranked.distinct, kUnseen);
    for (const uint64_t record : ranked.records) {
        uint32_t& first = firstOfRank[recordRank(record)];
        if (first == kUnseen) {
            first = recordPayload(record);
            continue;
        }
        const Item& seen = m_items[first];
        const Item& item = m_items[recordPayload(record)];
        if (item.tag != seen.tag || item.line() != seen.line())
            return false;
    }
    return true;
}

void LineList::reorder(RankedLines ranked, bool dropRepeats)
{
    std::vector<uint64_t>& records = ranked.records;
    // When equal ranks hold identical items, a stable counting sort gives the same visible result
    // in linear time. Otherwise exactQuickSort orders the records.
    if (equalRanksAreCopies(ranked))
        countingSortByRank(records, ranked.distinct);
    else
        exactQuickSort(records.data(), records.size());
    std::vector<Item> sorted;
    sorted.reserve(dropRepeats ? ranked.distinct : records.size());
    constexpr size_t kAhead = 16; // the items are read in random order: ask for them early
    for (size_t k = 0; k < records.size(); ++k) {
        if (k + kAhead < records.size())
            __builtin_prefetch(&m_items[recordPayload(records[k + kAhead])]);
        // Once sorted, records of equal rank lie together, so comparing a record with the previous
        // one is enough to keep only the first of each run.
        if (!dropRepeats || k == 0 || recordRank(records[k]) != recordRank(records[k - 1]))
            sorted.push_back(m_items[recordPayload(records[k])]);
    }
    m_items = std::move(sorted);
}

void LineList::setSortedMode(bool on)
{
    if (on == m_sortedMode)
        return;
    // The sort runs while m_sortedMode is still false, because sortLines does nothing in sorted
    // mode. Repeated lines are kept.
    if (on)
        sortLines();
    m_sortedMode = on;
}

std::string LineList::joinedText() const
{
    size_t size = 0;
    // Each line takes two extra bytes for CR LF, so a single reserve fits the whole text.
    for (const Item& item : m_items)
        size += item.length + 2;
    std::string text;
    text.reserve(size);
    for (const Item& item : m_items) {
        text += item.line();
        text += "\r\n";
    }
    return text;
}

void LineList::setJoinedText(std::string_view text)
{
    // Copied first: the text may lie in this list's own blocks.
    std::unique_ptr<char[]> copy = allocateBytes(text.size());
    std::memcpy(copy.get(), text.data(), text.size());
    setOwnedText(std::move(copy), text.size());
}

void LineList::setOwnedText(std::unique_ptr<char[]> bytes, size_t size)
{
    // The old blocks are freed first. The new text is then adopted whole and every item points
    // into it, so no line is copied.
    clearLines();
    std::vector<Item> items;
    // Room for lines of eight bytes on average; pages never filled are never touched.
    reserveLarge(items, size / 8 + 1);
    forEachTextLine(adoptText(std::move(bytes), size), [&items](std::string_view line) {
        // A line's length is kept in 32 bits and its index in an int: a text beyond either is refused
        // whole rather than cut.
        if (line.size() > std::numeric_limits<uint32_t>::max() ||
            items.size() >= static_cast<size_t>(std::numeric_limits<int>::max()))
            throw TextTooLarge();
        items.push_back(Item{line.data(), static_cast<uint32_t>(line.size())});
    });
    // In sorted mode the split lines go through addSortedBatch, which orders them and drops
    // repeats.
    addItems(std::move(items));
}

void LineList::loadLines(const std::string& path)
{
    try {
        FileBytes file = readTextFile(path);
        setOwnedText(std::move(file.bytes), file.size);
    } catch (const TextTooLarge&) {
        clearLines();
        throw FileError(path, EFBIG);
    } catch (const std::bad_alloc&) {
        clearLines();
        throw FileError(path, ENOMEM);
    }
}

void LineList::saveLines(const std::string& path) const
{
    writeFileAtomically(path, lineBytes(0, lineCount()));
}

ByteProducer LineList::lineBytes(int first, int count) const
{
    // Both ends are checked only when there is something to write; a count of zero or less gives
    // an empty range.
    if (count > 0) {
        checkIndex(first);
        checkIndex(first + count - 1);
    }
    const auto begin = m_items.begin() + (count > 0 ? first : 0);
    const auto end = begin + std::max(count, 0);
    // The producer holds iterators into m_items, so it must run before the list changes.
    return [begin, end](const ByteSink& sink) {
        constexpr size_t kChunk = 1 << 20;
        std::string chunk;
        chunk.reserve(kChunk + 4096);
        const uint64_t total = static_cast<uint64_t>(end - begin);
        for (auto item = begin; item != end; ++item) {
            chunk += item->line();
            chunk += "\r\n";
            // Lines gather into chunks of about 1 MiB, and progress is reported once per chunk.
            if (chunk.size() >= kChunk) {
                checkpoint(Phase::Writing, static_cast<uint64_t>(item - begin), total);
                sink(chunk);
                chunk.clear();
            }
        }
        sink(chunk);
        checkpoint(Phase::Writing, total, total);
    };
}

void LineList::takeLinesFrom(LineList& from)
{
    // An empty unsorted list simply swaps storage with from, keys included, and from is left
    // empty.
    if (m_items.empty() && !m_sortedMode) {
        clearLines();
        std::swap(m_items, from.m_items);
        std::swap(m_blocks, from.m_blocks);
        std::swap(m_keyBytes, from.m_keyBytes);
        return;
    }
    std::vector<Item> moved = std::move(from.m_items);
    for (Item& item : moved)
        item.keyRef = 0; // their keys stay behind with `from`
    for (Block& block : from.m_blocks)
        m_blocks.insert(m_blocks.empty() ? m_blocks.end() : m_blocks.end() - 1, std::move(block));
    from.clearLines();
    addItems(std::move(moved));
}

} // namespace listora
