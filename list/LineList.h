// LineList: the ordered line list every operation works on, with its text formats.
#pragma once

#include "collation/CollationRanks.h"
#include "io/FileIo.h"
#include "io/OutputBatch.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// A text with a line longer than 4 GiB, or with more lines than a list can index.
class TextTooLarge : public std::length_error
{
public:
    TextTooLarge() : std::length_error("text too large for a line list") {}
};

// Lines are byte strings kept in large shared blocks (a loaded file's text is used as it is), so a list
// of millions of lines costs a few words per line and no allocation per line. A line read with LineAt
// stays valid until that list is cleared or destroyed.
class LineList
{
public:
    LineList() = default;
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;
    LineList(LineList&&) = default;
    LineList& operator=(LineList&&) = default;

    int lineCount() const { return static_cast<int>(m_items.size()); }
    std::string_view lineAt(int index) const;
    int32_t tagAt(int index) const;
    void setLineAt(int index, std::string_view line);
    void setTagAt(int index, int32_t tag);

    int addLine(std::string_view line) { return addTaggedLine(line, 0); }
    int addTaggedLine(std::string_view line, int32_t tag);
    // Adds a line where it lies, without a copy, to a list that is not in sorted mode: its bytes must
    // stay as they are while the list uses them, as those of a run's records do.
    void addTaggedLineInPlace(std::string_view line, int32_t tag);
    // Adds many lines with exactly the result of adding them one by one in order, but in
    // O(n log n) when the list is in sorted mode instead of a shift per insertion.
    void addLines(const std::vector<std::string_view>& lines);
    void removeAt(int index);
    // Removes every item whose flag is set, keeping the order of the rest, in one pass.
    void removeFlagged(const std::vector<bool>& remove);
    // Turns the order of the lines around: the last comes first. Not in sorted mode.
    void reverseLines();
    void clearLines();
    void reserve(int count) { m_items.reserve(static_cast<size_t>(count)); }

    // Sorts with the list's one sorting procedure (see ExactQuickSort.h): lines that compare equal
    // end in the order that procedure leaves them.
    void sortLines();
    // sortLines, then only the first line of each run of equal lines stays.
    void sortDroppingRepeats();
    // Orders the lines as sortLines would order `keys` (one per line) if each key carried its line:
    // lines of equal keys end in the order that procedure leaves them.
    void sortByKeys(const LineViews& keys);

    // In sorted mode the list is kept sorted: a line added goes to its place, or is dropped when an
    // equal line is there already. Turning it on sorts the list, keeping the equal lines it has.
    bool sortedMode() const { return m_sortedMode; }
    void setSortedMode(bool on);

    // Collation key of the line at `index` (see CollationKey), computed once and kept.
    std::string_view keyAt(int index) const;

    std::string joinedText() const;
    void setJoinedText(std::string_view text);
    void loadLines(const std::string& path);
    void saveLines(const std::string& path) const;
    // The bytes of the `count` lines from index `first` on, each followed by CR LF, as saveLines writes
    // them. The list must stay as it is until they have been written.
    ByteProducer lineBytes(int first, int count) const;

    // Moves every line of `from` to the end of this list, leaving `from` empty.
    void takeLinesFrom(LineList& from);

private:
    struct Item {
        const char* data = nullptr;
        uint32_t length = 0;
        int32_t tag = 0;
        uint64_t keyRef = 0; // where the key lies in m_keyBytes (see PackKeyRef); 0: not computed yet
        std::string_view line() const { return {data, length}; }
    };
    struct ItemLines;
    struct LocateResult {
        bool found = false;
        int index = 0;
    };
    struct BatchLines;

    void checkIndex(int index) const;
    std::string_view store(std::string_view line);
    std::string_view adoptText(std::unique_ptr<char[]> bytes, size_t size);
    void setOwnedText(std::unique_ptr<char[]> bytes, size_t size);
    uint64_t storeKey(std::string_view key) const;
    void ensureKey(const Item& item) const;
    std::string_view keyOf(const Item& item) const;
    LocateResult locateKey(std::string_view key) const;
    bool equalRanksAreCopies(const RankedLines& ranked) const;
    void reorder(RankedLines ranked, bool dropRepeats);
    void addItems(std::vector<Item> added);
    void addSortedBatch(std::vector<Item> added);

    std::vector<Item> m_items;
    // The bytes of the lines, in blocks that never move; the last one has room for more lines.
    struct Block {
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
        size_t capacity = 0;
    };
    std::vector<Block> m_blocks;
    mutable std::string m_keyBytes;
    bool m_sortedMode = false;
};

// Splits text into lines at CR, LF or CR LF. The views point into `text`.
std::vector<std::string_view> splitTextLines(std::string_view text);

} // namespace listora
