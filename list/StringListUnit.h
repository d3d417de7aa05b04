// TStringList: the ordered line list every operation works on, with its text formats.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// A file that cannot be read or written; `reason` is the system's explanation.
class TFileError : public std::runtime_error
{
public:
    TFileError(std::string path, std::string reason)
        : std::runtime_error(path + ": " + reason), m_path(std::move(path)), m_reason(std::move(reason))
    {
    }
    const std::string& Path() const { return m_path; }
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
};

enum class TDuplicatePolicy { IgnoreDuplicates, AcceptDuplicates };

struct TLocateResult {
    bool found = false;
    int index = 0;
};

// Lines are byte strings kept in large shared blocks (a loaded file's text is used as it is), so a list
// of millions of lines costs a few words per line and no allocation per line. A line read with LineAt
// stays valid until that list is cleared or destroyed.
class TStringList
{
public:
    TStringList() = default;
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;
    TStringList(TStringList&&) = default;
    TStringList& operator=(TStringList&&) = default;

    int LineCount() const { return static_cast<int>(m_items.size()); }
    std::string_view LineAt(int index) const;
    int32_t TagAt(int index) const;
    void SetLineAt(int index, std::string_view line);
    void SetTagAt(int index, int32_t tag);

    int AddLine(std::string_view line) { return AddTaggedLine(line, 0); }
    int AddTaggedLine(std::string_view line, int32_t tag);
    // Adds many lines with exactly the result of adding them one by one in order, but in
    // O(n log n) when the list is in sorted mode instead of a shift per insertion.
    void AddLines(const std::vector<std::string_view>& lines);
    void RemoveAt(int index);
    // Removes every item whose flag is set, keeping the order of the rest, in one pass.
    void RemoveFlagged(const std::vector<bool>& remove);
    void ClearLines();
    void Reserve(int count) { m_items.reserve(static_cast<size_t>(count)); }

    TLocateResult LocateSorted(std::string_view line) const;
    int IndexOfLine(std::string_view line) const;
    void SortLines();

    bool SortedMode() const { return m_sortedMode; }
    void SetSortedMode(bool on);
    TDuplicatePolicy DuplicatePolicy() const { return m_duplicatePolicy; }
    void SetDuplicatePolicy(TDuplicatePolicy policy) { m_duplicatePolicy = policy; }

    // Collation key of the line at `index` (see CollationKey), computed once and kept.
    std::string_view KeyAt(int index) const;

    std::string JoinedText() const;
    void SetJoinedText(std::string_view text);
    void LoadLines(const std::string& path);
    void SaveLines(const std::string& path) const;
    // Writes the `count` lines from index `first` on, as SaveLines writes a whole list.
    void SaveLineRange(const std::string& path, int first, int count) const;

    std::string CommaJoined() const;
    void SetCommaJoined(std::string_view text);

    std::string ValueOf(std::string_view name) const;
    void SetValueOf(std::string_view name, std::string_view value);

    // Moves every line of `from` to the end of this list, leaving `from` empty.
    void TakeLinesFrom(TStringList& from);

private:
    struct TItem {
        const char* data = nullptr;
        uint32_t length = 0;
        int32_t tag = 0;
        uint64_t keyRef = 0; // where the key lies in m_keyBytes (see PackKeyRef); 0: not computed yet
        std::string_view Line() const { return {data, length}; }
    };
    struct TSortRecord;

    void CheckIndex(int index) const;
    std::string_view Store(std::string_view line);
    std::string_view AdoptText(std::unique_ptr<char[]> bytes, size_t size);
    void SetOwnedText(std::unique_ptr<char[]> bytes, size_t size);
    uint64_t StoreKey(std::string_view key) const;
    void EnsureKey(const TItem& item) const;
    void EnsureKeys(const std::vector<TItem>& items) const;
    std::string_view KeyOf(const TItem& item) const;
    std::vector<TSortRecord> SortRecords(const std::vector<TItem>& items) const;
    int CompareRecords(const TSortRecord& a, const TSortRecord& b, const std::vector<TItem>& items) const;
    TLocateResult LocateKey(std::string_view key) const;
    void QuickSort(std::vector<TSortRecord>& records, int left, int right) const;
    void AddItems(std::vector<TItem> added);
    void AddSortedBatch(std::vector<TItem> added);
    int FindName(std::string_view name) const;

    std::vector<TItem> m_items;
    // The bytes of the lines, in blocks that never move; the last one has room for more lines.
    struct TBlock {
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
        size_t capacity = 0;
    };
    std::vector<TBlock> m_blocks;
    mutable std::string m_keyBytes;
    bool m_sortedMode = false;
    TDuplicatePolicy m_duplicatePolicy = TDuplicatePolicy::IgnoreDuplicates;
};

// Splits text into lines at CR, LF or CR LF; a NUL byte ends the text. The views point into `text`.
std::vector<std::string_view> SplitTextLines(std::string_view text);

} // namespace listora
