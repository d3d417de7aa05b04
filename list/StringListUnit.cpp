/*
 * Keeps each line as a pointer, a length and a tag into byte blocks the list owns, and hands out
 * views into those blocks. Collation keys are made only when needed: they are appended to one
 * shared key string and found again through a packed offset and length in each item. Sorting first
 * turns items into small records holding the first 24 key bytes, so most comparisons never read a
 * key. It then runs a fixed quicksort, and in sorted mode it uses a binary search and a merge. The
 * list reads and writes CR LF text, comma-joined text and name=value lines.
 */
#include "list/StringListUnit.h"

#include "list/Collation.h"
#include "list/FileIo.h"

#include <algorithm>
#include <cstring>
#include <emmintrin.h>
#include <tuple>

namespace listora {

namespace {

// Each shared block holds 64 KiB; a longer line gets a block of exactly its own size.
constexpr size_t kBlockBytes = 1 << 16;

// The byte is read as unsigned, so only bytes 0 to 32 are blank and bytes of 128 and above are
// not.
bool IsBlankByte(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// A line holding a blank, a quote or a comma must be quoted, because SetCommaJoined would split it
// at that byte.
bool NeedsQuotes(std::string_view line)
{
    return std::any_of(line.begin(), line.end(), [](char c) { return IsBlankByte(c) || c == '"' || c == ','; });
}

// The first byte becomes the most significant, so comparing two words as integers orders them as a
// bytewise compare of the eight bytes would.
uint64_t BigEndianWord(const unsigned char* bytes)
{
    uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
        word = (word << 8) | bytes[i];
    return word;
}

// The first CR or LF at or after p, or end; sixteen bytes at a time.
const char* FindLineBreak(const char* p, const char* end)
{
    // Bit k of the movemask is set when byte k matched, and the count of trailing zeros gives the
    // first match: hits 0b100 returns p + 2. The loop loads only while sixteen bytes remain, and
    // the tail loop scans the rest.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; p + 16 <= end; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (hits)
            return p + __builtin_ctz(static_cast<unsigned>(hits));
    }
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// Calls take(line) for every line of the text: CR, LF and CR LF end a line, a NUL byte ends the text.
template <typename Take> void ForEachTextLine(std::string_view text, Take&& take)
{
    // Bytes after the first NUL are ignored.
    if (const void* nul = std::memchr(text.data(), '\0', text.size()))
        text = text.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* stop = FindLineBreak(p, end);
        take(std::string_view(p, static_cast<size_t>(stop - p)));
        p = stop;
        // A CR and the LF after it are taken as one break. "a\r\n\nb" yields "a", "", "b", and
        // "a\n" yields only "a", because a final break starts no empty line.
        if (p < end && *p == '\r')
            ++p;
        if (p < end && *p == '\n')
            ++p;
    }
}

} // namespace

std::vector<std::string_view> SplitTextLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    ForEachTextLine(text, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

// What sorting needs of an item, in a few cache-friendly words: the first 24 bytes of its stripped key
// (up to its zero byte, zero-filled), whether the whole stripped key fits in them, and whether a
// whole-line key follows it. Most comparisons end on these words without touching the keys.
struct TStringList::TSortRecord {
    uint64_t words[3] = {};
    // Index into the vector handed to SortRecords, used to reach that item's full key.
    uint32_t item = 0;
    bool strippedFits = false;
    // True when the key has bytes after its first zero byte.
    bool hasWholeKey = false;
};

void TStringList::CheckIndex(int index) const
{
    if (index < 0 || index >= LineCount())
        throw std::out_of_range("list index out of bounds (" + std::to_string(index) + ")");
}

// An empty line uses no bytes and gets an empty view. When the last block lacks room, a new one is
// started and the old block's spare room is left unused. Blocks own their bytes through
// unique_ptr, so growing m_blocks never moves a line.
std::string_view TStringList::Store(std::string_view line)
{
    if (line.empty())
        return {};
    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().size < line.size()) {
        const size_t capacity = std::max(kBlockBytes, line.size());
        m_blocks.push_back(TBlock{std::unique_ptr<char[]>(new char[capacity]), 0, capacity});
    }
    TBlock& block = m_blocks.back();
    char* at = block.bytes.get() + block.size;
    std::memcpy(at, line.data(), line.size());
    block.size += line.size();
    return {at, line.size()};
}

// Keeps a whole text as one block, whose bytes never move again, and returns where they lie.
std::string_view TStringList::AdoptText(std::unique_ptr<char[]> bytes, size_t size)
{
    const std::string_view text(bytes.get(), size);
    // Inserted before the last block, because Store only fills the last one and an adopted text is
    // already full (size equals capacity).
    m_blocks.insert(m_blocks.empty() ? m_blocks.end() : m_blocks.end() - 1, TBlock{std::move(bytes), size, size});
    return text;
}

std::string_view TStringList::LineAt(int index) const
{
    CheckIndex(index);
    return m_items[static_cast<size_t>(index)].Line();
}

int32_t TStringList::TagAt(int index) const
{
    CheckIndex(index);
    return m_items[static_cast<size_t>(index)].tag;
}

void TStringList::SetLineAt(int index, std::string_view line)
{
    CheckIndex(index);
    // A replaced line could belong at another place, so sorted mode refuses it.
    if (m_sortedMode)
        throw std::logic_error("a sorted list cannot have a line replaced");
    const std::string_view stored = Store(line);
    TItem& item = m_items[static_cast<size_t>(index)];
    item.data = stored.data();
    item.length = static_cast<uint32_t>(stored.size());
    // Zero marks the key as not computed, so the new line gets its own key later; the old key
    // bytes stay unused in m_keyBytes.
    item.keyRef = 0;
}

void TStringList::SetTagAt(int index, int32_t tag)
{
    CheckIndex(index);
    m_items[static_cast<size_t>(index)].tag = tag;
}

// A key reference packs the key's offset (40 bits) and length (24 bits). A longer key is stored after an
// eight-byte length and marked with the largest length.
constexpr uint64_t kLongKey = (uint64_t{1} << 24) - 1;

// A short key at offset 100 of length 5 packs as 100 << 24 | 5. A longer key gets its eight-byte
// length written first, and the packed length field holds kLongKey.
uint64_t TStringList::StoreKey(std::string_view key) const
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

// The key is appended straight onto m_keyBytes. Only a key too long to pack is taken out again and
// stored with its length prefix. Keys act as a cache on a const list, hence the const_cast.
void TStringList::EnsureKey(const TItem& item) const
{
    if (item.keyRef != 0)
        return;
    const size_t start = m_keyBytes.size();
    AppendCollationKey(item.Line(), m_keyBytes);
    const uint64_t length = m_keyBytes.size() - start;
    if (length < kLongKey) {
        const_cast<TItem&>(item).keyRef = start << 24 | length;
        return;
    }
    const std::string key = m_keyBytes.substr(start);
    m_keyBytes.resize(start);
    const_cast<TItem&>(item).keyRef = StoreKey(key);
}

// Computes every missing key at once, so that the work can be spread over the processor's cores.
void TStringList::EnsureKeys(const std::vector<TItem>& items) const
{
    std::vector<std::string_view> lines;
    std::vector<size_t> missing;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].keyRef == 0) {
            lines.push_back(items[i].Line());
            missing.push_back(i);
        }
    if (missing.empty())
        return;
    std::string keys;
    std::vector<size_t> ends;
    AppendCollationKeys(lines, keys, ends);
    m_keyBytes.reserve(m_keyBytes.size() + keys.size());
    size_t start = 0;
    for (size_t n = 0; n < missing.size(); ++n) {
        const_cast<TItem&>(items[missing[n]]).keyRef = StoreKey(std::string_view(keys).substr(start, ends[n] - start));
        start = ends[n];
    }
}

// The view points into m_keyBytes, so it lasts only until a later key computation grows that
// string.
std::string_view TStringList::KeyOf(const TItem& item) const
{
    EnsureKey(item);
    uint64_t offset = item.keyRef >> 24;
    uint64_t length = item.keyRef & kLongKey;
    if (length == kLongKey) {
        std::memcpy(&length, m_keyBytes.data() + offset, sizeof length);
        offset += sizeof length;
    }
    return std::string_view(m_keyBytes).substr(offset, length);
}

std::string_view TStringList::KeyAt(int index) const
{
    CheckIndex(index);
    return KeyOf(m_items[static_cast<size_t>(index)]);
}

// All keys are made first, so no KeyOf below grows m_keyBytes. Example: key "abc\0XYZ" gives
// stripped 4 and words starting "abc" zero-filled, with strippedFits true and hasWholeKey true (7
// > 4). A 30-byte stripped key keeps its first 24 bytes and has strippedFits false.
std::vector<TStringList::TSortRecord> TStringList::SortRecords(const std::vector<TItem>& items) const
{
    EnsureKeys(items);
    std::vector<TSortRecord> records(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string_view key = KeyOf(items[i]);
        const size_t stripped = std::strlen(key.data()) + 1;
        unsigned char start[24] = {};
        std::memcpy(start, key.data(), std::min(stripped, sizeof start));
        TSortRecord& record = records[i];
        for (int w = 0; w < 3; ++w)
            record.words[w] = BigEndianWord(start + 8 * w);
        record.item = static_cast<uint32_t>(i);
        record.strippedFits = stripped <= sizeof start;
        record.hasWholeKey = key.size() > stripped;
    }
    return records;
}

// Different words decide the order. Equal words are enough only when both keys are short and have
// no whole-key part; otherwise the full keys are compared.
int TStringList::CompareRecords(const TSortRecord& a, const TSortRecord& b, const std::vector<TItem>& items) const
{
    for (int w = 0; w < 3; ++w)
        if (a.words[w] != b.words[w])
            return a.words[w] < b.words[w] ? -1 : 1;
    if (a.strippedFits && b.strippedFits && !a.hasWholeKey && !b.hasWholeKey)
        return 0; // equal stripped keys, and each whole key is its stripped key
    return CompareKeys(KeyOf(items[a.item]), KeyOf(items[b.item]));
}

// Outside sorted mode a line is appended and its index returned. In sorted mode its key gives the
// place. Under IgnoreDuplicates an equal line already there is returned instead, and the new line
// is neither stored nor added. Otherwise the line is inserted there with its key already stored.
int TStringList::AddTaggedLine(std::string_view line, int32_t tag)
{
    if (!m_sortedMode) {
        const std::string_view stored = Store(line);
        m_items.push_back(TItem{stored.data(), static_cast<uint32_t>(stored.size()), tag});
        return LineCount() - 1;
    }
    const std::string key = CollationKey(line);
    const TLocateResult at = LocateKey(key);
    if (at.found && m_duplicatePolicy == TDuplicatePolicy::IgnoreDuplicates)
        return at.index;
    const std::string_view stored = Store(line);
    const TItem item{stored.data(), static_cast<uint32_t>(stored.size()), tag, StoreKey(key)};
    m_items.insert(m_items.begin() + at.index, item);
    return at.index;
}

// Each line is copied into the blocks before the batch goes to AddItems.
void TStringList::AddLines(const std::vector<std::string_view>& lines)
{
    std::vector<TItem> added;
    added.reserve(lines.size());
    for (std::string_view line : lines) {
        const std::string_view stored = Store(line);
        added.push_back(TItem{stored.data(), static_cast<uint32_t>(stored.size())});
    }
    AddItems(std::move(added));
}

// An empty list takes the batch vector whole instead of copying it.
void TStringList::AddItems(std::vector<TItem> added)
{
    if (m_sortedMode) {
        AddSortedBatch(std::move(added));
        return;
    }
    if (m_items.empty())
        m_items = std::move(added);
    else
        m_items.insert(m_items.end(), added.begin(), added.end());
}

// One-by-one sorted insertion ends in a merge: under IgnoreDuplicates the first of each run of equal
// new lines that equals no present line; under AcceptDuplicates every new line, each before the
// lines equal to it, so equal new lines come out in the reverse of their order of addition.
void TStringList::AddSortedBatch(std::vector<TItem> added)
{
    const bool ignore = m_duplicatePolicy == TDuplicatePolicy::IgnoreDuplicates;
    std::vector<TSortRecord> records = SortRecords(added);
    std::sort(records.begin(), records.end(), [&](const TSortRecord& a, const TSortRecord& b) {
        const int c = CompareRecords(a, b, added);
        // std::sort is not stable, so ties are broken by addition order: ascending under
        // IgnoreDuplicates, so the first added leads its run, and descending otherwise, giving the
        // reversed order the merge must produce.
        return c != 0 ? c < 0 : (ignore ? a.item < b.item : a.item > b.item);
    });
    // Present keys are made before the merge, so no KeyOf call there grows m_keyBytes while
    // another key view is held.
    EnsureKeys(m_items);

    std::vector<TItem> merged;
    merged.reserve(m_items.size() + added.size());
    size_t present = 0;
    for (size_t n = 0; n < records.size(); ++n) {
        const TItem& item = added[records[n].item];
        // Records of a run are adjacent after the sort, so skipping each record equal to the one
        // before keeps only the run's first.
        if (ignore && n > 0 && CompareRecords(records[n - 1], records[n], added) == 0)
            continue;
        const std::string_view key = KeyOf(item);
        // The loop stops at the first present line not smaller, so a new line goes before the
        // present lines equal to it.
        while (present < m_items.size() && CompareKeys(KeyOf(m_items[present]), key) < 0)
            merged.push_back(m_items[present++]);
        if (ignore && present < m_items.size() && CompareKeys(KeyOf(m_items[present]), key) == 0)
            continue;
        merged.push_back(item);
    }
    merged.insert(merged.end(), m_items.begin() + static_cast<std::ptrdiff_t>(present), m_items.end());
    m_items = std::move(merged);
}

void TStringList::RemoveAt(int index)
{
    CheckIndex(index);
    m_items.erase(m_items.begin() + index);
}

// Items with no flag in `remove`, past its end, are kept. Survivors are moved down in place.
void TStringList::RemoveFlagged(const std::vector<bool>& remove)
{
    size_t kept = 0;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (i >= remove.size() || !remove[i])
            m_items[kept++] = m_items[i];
    m_items.resize(kept);
}

// Swapping with empty containers frees their memory, which clear would keep. Every view from
// LineAt or KeyAt is invalid afterwards.
void TStringList::ClearLines()
{
    std::vector<TItem>().swap(m_items);
    m_blocks.clear();
    std::string().swap(m_keyBytes);
}

TLocateResult TStringList::LocateSorted(std::string_view line) const
{
    return LocateKey(CollationKey(line));
}

// A binary search that returns where the key belongs. Under any policy but AcceptDuplicates it
// stops at the first equal line it hits. Under AcceptDuplicates it keeps going left to the first
// equal line. Example: searching b in [a, b, b, c] returns found at index 1. A missing key returns
// its insertion index.
TLocateResult TStringList::LocateKey(std::string_view key) const
{
    int low = 0;
    int high = LineCount() - 1;
    bool found = false;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int c = CompareKeys(KeyOf(m_items[static_cast<size_t>(mid)]), key);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0) {
                found = true;
                if (m_duplicatePolicy != TDuplicatePolicy::AcceptDuplicates)
                    low = mid;
            }
        }
    }
    return {found, low};
}

// Lines match by collation key, not by bytes; the unsorted search returns the first match.
int TStringList::IndexOfLine(std::string_view line) const
{
    if (m_sortedMode) {
        const TLocateResult at = LocateSorted(line);
        return at.found ? at.index : -1;
    }
    const std::string key = CollationKey(line);
    for (int i = 0; i < LineCount(); ++i)
        if (CompareKeys(KeyOf(m_items[static_cast<size_t>(i)]), key) == 0)
            return i;
    return -1;
}

// The order of equal lines is what this exact procedure leaves, so it is kept step for step. The
// left part is pushed rather than recursed into: the parts are disjoint, so the order in which they
// are sorted does not change the result, and a hostile order cannot exhaust the stack.
void TStringList::QuickSort(std::vector<TSortRecord>& records, int left, int right) const
{
    auto compare = [&](int a, int b) {
        return CompareRecords(records[static_cast<size_t>(a)], records[static_cast<size_t>(b)], m_items);
    };
    std::vector<std::pair<int, int>> pending{{left, right}};
    while (!pending.empty()) {
        std::tie(left, right) = pending.back();
        pending.pop_back();
        int i;
        do {
            i = left;
            int j = right;
            // p tracks where the pivot record lies. When a swap moves it, p follows it, so every
            // comparison is against the same record.
            int p = (left + right) / 2;
            do {
                while (compare(i, p) < 0)
                    ++i;
                while (compare(j, p) > 0)
                    --j;
                if (i <= j) {
                    if (i != j)
                        std::swap(records[static_cast<size_t>(i)], records[static_cast<size_t>(j)]);
                    if (p == i)
                        p = j;
                    else if (p == j)
                        p = i;
                    ++i;
                    --j;
                }
            } while (i <= j);
            // The left part is kept for later, and the loop goes on with the right part from i
            // until it is empty.
            if (left < j)
                pending.emplace_back(left, j);
            left = i;
        } while (i < right);
    }
}

// A sorted-mode list is already sorted. Records are sorted, then the items are rebuilt in record
// order.
void TStringList::SortLines()
{
    if (m_sortedMode || LineCount() < 2)
        return;
    std::vector<TSortRecord> records = SortRecords(m_items);
    QuickSort(records, 0, LineCount() - 1);
    std::vector<TItem> sorted;
    sorted.reserve(m_items.size());
    for (const TSortRecord& record : records)
        sorted.push_back(m_items[record.item]);
    m_items = std::move(sorted);
}

// SortLines runs before the flag is set, since it does nothing once sorted mode is on.
void TStringList::SetSortedMode(bool on)
{
    if (on == m_sortedMode)
        return;
    if (on)
        SortLines();
    m_sortedMode = on;
}

// Every line, the last one too, ends with CR LF, so an empty list gives an empty string. The size
// is counted first so the text is allocated once.
std::string TStringList::JoinedText() const
{
    size_t size = 0;
    for (const TItem& item : m_items)
        size += item.length + 2;
    std::string text;
    text.reserve(size);
    for (const TItem& item : m_items) {
        text += item.Line();
        text += "\r\n";
    }
    return text;
}

void TStringList::SetJoinedText(std::string_view text)
{
    // Copied first: the text may lie in this list's own blocks.
    std::unique_ptr<char[]> copy = AllocateBytes(text.size());
    std::memcpy(copy.get(), text.data(), text.size());
    SetOwnedText(std::move(copy), text.size());
}

// The text becomes a block of its own, and each item points into it without a copy. An 800-byte
// text reserves 101 items; more lines grow the vector. AddItems then applies sorted mode.
void TStringList::SetOwnedText(std::unique_ptr<char[]> bytes, size_t size)
{
    ClearLines();
    std::vector<TItem> items;
    // Room for lines of eight bytes on average; pages never filled are never touched.
    items.reserve(size / 8 + 1);
    AdviseLargePages(items.data(), items.capacity() * sizeof(TItem));
    ForEachTextLine(AdoptText(std::move(bytes), size), [&items](std::string_view line) {
        items.push_back(TItem{line.data(), static_cast<uint32_t>(line.size())});
    });
    AddItems(std::move(items));
}

void TStringList::LoadLines(const std::string& path)
{
    TFileBytes file = ReadFileBytes(path);
    SetOwnedText(std::move(file.bytes), file.size);
}

void TStringList::SaveLines(const std::string& path) const
{
    SaveLineRange(path, 0, LineCount());
}

// Both ends are checked only when count is positive; a count of zero or less writes an empty file.
// The lambda holds iterators into m_items, so the list must not change before writing ends. Output
// goes out in pieces of about 1 MiB, and the last piece is written even when it is empty.
void TStringList::SaveLineRange(const std::string& path, int first, int count) const
{
    if (count > 0) {
        CheckIndex(first);
        CheckIndex(first + count - 1);
    }
    const auto begin = m_items.begin() + (count > 0 ? first : 0);
    const auto end = begin + std::max(count, 0);
    WriteFileAtomically(path, [begin, end](const TByteSink& sink) {
        constexpr size_t kChunk = 1 << 20;
        std::string chunk;
        chunk.reserve(kChunk + 4096);
        for (auto item = begin; item != end; ++item) {
            chunk += item->Line();
            chunk += "\r\n";
            if (chunk.size() >= kChunk) {
                sink(chunk);
                chunk.clear();
            }
        }
        sink(chunk);
    });
}

std::string TStringList::CommaJoined() const
{
    // One empty line is written as "" so that SetCommaJoined reads it back as one line, where an
    // empty text would give none.
    if (m_items.size() == 1 && m_items[0].length == 0)
        return "\"\"";
    std::string text;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (i > 0)
            text += ',';
        const std::string_view line = m_items[i].Line();
        if (!NeedsQuotes(line)) {
            text += line;
            continue;
        }
        // Quotes inside are doubled: a"b is written as "a""b".
        text += '"';
        for (char c : line) {
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

// Commas and blank bytes both end an item, so "a b" gives two lines. Inside quotes a doubled quote
// stands for one quote, and a quote left open runs to the end of the text. Text right after a
// closing quote starts a new item: "a"b gives "a" and "b".
void TStringList::SetCommaJoined(std::string_view text)
{
    ClearLines();
    text = text.substr(0, text.find('\0')); // the text ends at a NUL byte, as a C string does
    size_t pos = 0;
    const size_t end = text.size();
    auto skipBlanks = [&] {
        while (pos < end && IsBlankByte(text[pos]))
            ++pos;
    };
    skipBlanks();
    while (pos < end) {
        std::string item;
        if (text[pos] == '"') {
            ++pos;
            while (pos < end) {
                if (text[pos] == '"') {
                    if (pos + 1 < end && text[pos + 1] == '"') {
                        item += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos; // the closing quote
                    break;
                }
                item += text[pos++];
            }
        } else {
            const size_t start = pos;
            while (pos < end && !IsBlankByte(text[pos]) && text[pos] != ',')
                ++pos;
            item.assign(text.substr(start, pos - start));
        }
        AddLine(item);
        skipBlanks();
        if (pos < end && text[pos] == ',') {
            // Only a comma that is the very last byte adds an empty line, since the loop ends with
            // no item left to read; "a, " gives just "a".
            if (pos + 1 == end)
                AddLine("");
            ++pos;
            skipBlanks();
        }
    }
}

// The part before the first '=' is compared by collation key, and lines without '=' are skipped.
// Each line's key is computed anew on each call, and the first match wins.
int TStringList::FindName(std::string_view name) const
{
    const std::string nameKey = CollationKey(name);
    for (int i = 0; i < LineCount(); ++i) {
        const std::string_view line = m_items[static_cast<size_t>(i)].Line();
        const size_t eq = line.find('=');
        if (eq != std::string_view::npos && CompareKeys(CollationKey(line.substr(0, eq)), nameKey) == 0)
            return i;
    }
    return -1;
}

// A missing name and an empty value both give an empty string.
std::string TStringList::ValueOf(std::string_view name) const
{
    const int at = FindName(name);
    if (at < 0)
        return {};
    const std::string_view line = m_items[static_cast<size_t>(at)].Line();
    return std::string(line.substr(line.find('=') + 1));
}

// An empty value removes the name's line. Outside sorted mode an existing line is replaced where
// it stands. In sorted mode it is removed and added again so that it goes to its place.
void TStringList::SetValueOf(std::string_view name, std::string_view value)
{
    const int at = FindName(name);
    if (value.empty()) {
        if (at >= 0)
            RemoveAt(at);
        return;
    }
    std::string line(name);
    line += '=';
    line += value;
    if (at >= 0 && !m_sortedMode) {
        SetLineAt(at, line);
        return;
    }
    if (at >= 0)
        RemoveAt(at);
    AddLine(line);
}

// An empty unsorted list takes the other list's items, blocks and keys whole, so the packed key
// references stay valid, and `from` is left with this list's emptied containers. Otherwise the
// items drop their keys, the blocks move in before this list's last block so it keeps the spare
// room, and AddItems applies sorted mode.
void TStringList::TakeLinesFrom(TStringList& from)
{
    if (m_items.empty() && !m_sortedMode) {
        ClearLines();
        std::swap(m_items, from.m_items);
        std::swap(m_blocks, from.m_blocks);
        std::swap(m_keyBytes, from.m_keyBytes);
        return;
    }
    std::vector<TItem> moved = std::move(from.m_items);
    for (TItem& item : moved)
        item.keyRef = 0; // their keys stay behind with `from`
    for (TBlock& block : from.m_blocks)
        m_blocks.insert(m_blocks.empty() ? m_blocks.end() : m_blocks.end() - 1, std::move(block));
    from.ClearLines();
    AddItems(std::move(moved));
}

} // namespace listora
