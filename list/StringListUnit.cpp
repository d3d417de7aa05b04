#include "list/StringListUnit.h"

#include "list/Collation.h"
#include "list/FileIo.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace listora {

namespace {

bool IsBreak(char c)
{
    return c == '\r' || c == '\n' || c == '\0';
}

// Calls `take` for each line of the text: CR, LF and CR LF end a line, NUL ends the text.
template <typename Take>
void ForEachTextLine(std::string_view text, Take&& take)
{
    size_t pos = 0;
    const size_t end = text.size();
    while (pos < end && text[pos] != '\0') {
        size_t stop = pos;
        while (stop < end && !IsBreak(text[stop]))
            ++stop;
        take(text.substr(pos, stop - pos));
        pos = stop;
        if (pos < end && text[pos] == '\r')
            ++pos;
        if (pos < end && text[pos] == '\n')
            ++pos;
    }
}

bool IsBlankByte(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

bool IsSkippedBeforeItem(char c)
{
    return c != '\0' && IsBlankByte(c); // the bytes 1 to 32
}

bool NeedsQuotes(std::string_view line)
{
    return std::any_of(line.begin(), line.end(), [](char c) { return IsBlankByte(c) || c == '"' || c == ','; });
}

} // namespace

std::vector<std::string> SplitTextLines(std::string_view text)
{
    size_t count = 0;
    ForEachTextLine(text, [&count](std::string_view) { ++count; });
    std::vector<std::string> lines;
    lines.reserve(count);
    ForEachTextLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

void TStringList::CheckIndex(int index) const
{
    if (index < 0 || index >= LineCount())
        throw std::out_of_range("list index out of bounds (" + std::to_string(index) + ")");
}

const std::string& TStringList::LineAt(int index) const
{
    CheckIndex(index);
    return m_items[static_cast<size_t>(index)].line;
}

int32_t TStringList::TagAt(int index) const
{
    CheckIndex(index);
    return m_items[static_cast<size_t>(index)].tag;
}

void TStringList::SetLineAt(int index, std::string line)
{
    CheckIndex(index);
    if (m_sortedMode)
        throw std::logic_error("a sorted list cannot have a line replaced");
    TItem& item = m_items[static_cast<size_t>(index)];
    item.line = std::move(line);
    item.keyLength = 0;
}

void TStringList::SetTagAt(int index, int32_t tag)
{
    CheckIndex(index);
    m_items[static_cast<size_t>(index)].tag = tag;
}

void TStringList::EnsureKey(const TItem& item) const
{
    if (item.keyLength != 0)
        return;
    auto& mutableItem = const_cast<TItem&>(item);
    mutableItem.keyOffset = m_keyBytes.size();
    AppendCollationKey(item.line, m_keyBytes);
    mutableItem.keyLength = static_cast<uint32_t>(m_keyBytes.size() - item.keyOffset);
}

std::string_view TStringList::KeyOf(const TItem& item) const
{
    EnsureKey(item);
    return std::string_view(m_keyBytes).substr(item.keyOffset, item.keyLength);
}

std::string_view TStringList::KeyAt(int index) const
{
    CheckIndex(index);
    return KeyOf(m_items[static_cast<size_t>(index)]);
}

int TStringList::CompareItems(const TItem& a, const TItem& b) const
{
    return CompareKeys(KeyOf(a), KeyOf(b));
}

int TStringList::AddTaggedLine(std::string line, int32_t tag)
{
    if (!m_sortedMode) {
        m_items.push_back(TItem{std::move(line), tag});
        return LineCount() - 1;
    }
    const std::string key = CollationKey(line);
    const TLocateResult at = LocateKey(key);
    if (at.found && m_duplicatePolicy == TDuplicatePolicy::IgnoreDuplicates)
        return at.index;
    TItem item{std::move(line), tag, 0, 0};
    item.keyOffset = m_keyBytes.size();
    m_keyBytes.append(key);
    item.keyLength = static_cast<uint32_t>(key.size());
    m_items.insert(m_items.begin() + at.index, std::move(item));
    return at.index;
}

void TStringList::AddLines(std::vector<std::string> lines)
{
    if (m_sortedMode) {
        AddSortedBatch(std::move(lines));
        return;
    }
    m_items.reserve(m_items.size() + lines.size());
    for (std::string& line : lines)
        m_items.push_back(TItem{std::move(line), 0});
}

// One-by-one sorted insertion ends in a merge: under IgnoreDuplicates the first of each run of equal
// new lines that equals no present line; under AcceptDuplicates every new line, each before the
// lines equal to it, so equal new lines come out in the reverse of their order of addition.
void TStringList::AddSortedBatch(std::vector<std::string> lines)
{
    std::vector<TItem> added;
    added.reserve(lines.size());
    for (std::string& line : lines) {
        TItem item{std::move(line), 0, 0, 0};
        EnsureKey(item);
        added.push_back(std::move(item));
    }
    const bool ignore = m_duplicatePolicy == TDuplicatePolicy::IgnoreDuplicates;
    std::vector<size_t> order(added.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = CompareItems(added[a], added[b]);
        return c != 0 ? c < 0 : (!ignore && a > b);
    });

    std::vector<TItem> merged;
    merged.reserve(m_items.size() + added.size());
    size_t present = 0;
    for (size_t n = 0; n < order.size(); ++n) {
        TItem& item = added[order[n]];
        if (ignore && n > 0 && CompareItems(added[order[n - 1]], item) == 0)
            continue;
        while (present < m_items.size() && CompareItems(m_items[present], item) < 0)
            merged.push_back(std::move(m_items[present++]));
        if (ignore && present < m_items.size() && CompareItems(m_items[present], item) == 0)
            continue;
        merged.push_back(std::move(item));
    }
    while (present < m_items.size())
        merged.push_back(std::move(m_items[present++]));
    m_items = std::move(merged);
}

void TStringList::RemoveAt(int index)
{
    CheckIndex(index);
    m_items.erase(m_items.begin() + index);
}

void TStringList::RemoveFlagged(const std::vector<bool>& remove)
{
    size_t kept = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (i < remove.size() && remove[i])
            continue;
        if (kept != i)
            m_items[kept] = std::move(m_items[i]);
        ++kept;
    }
    m_items.resize(kept);
}

void TStringList::ClearLines()
{
    m_items.clear();
    m_items.shrink_to_fit();
    m_keyBytes.clear();
    m_keyBytes.shrink_to_fit();
}

TLocateResult TStringList::LocateSorted(std::string_view line) const
{
    return LocateKey(CollationKey(line));
}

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
void TStringList::QuickSort(int left, int right)
{
    std::vector<std::pair<int, int>> pending{{left, right}};
    while (!pending.empty()) {
        std::tie(left, right) = pending.back();
        pending.pop_back();
        int i;
        do {
            i = left;
            int j = right;
            int p = (left + right) / 2;
            do {
                while (CompareItems(m_items[static_cast<size_t>(i)], m_items[static_cast<size_t>(p)]) < 0)
                    ++i;
                while (CompareItems(m_items[static_cast<size_t>(j)], m_items[static_cast<size_t>(p)]) > 0)
                    --j;
                if (i <= j) {
                    if (i != j)
                        std::swap(m_items[static_cast<size_t>(i)], m_items[static_cast<size_t>(j)]);
                    if (p == i)
                        p = j;
                    else if (p == j)
                        p = i;
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (left < j)
                pending.emplace_back(left, j);
            left = i;
        } while (i < right);
    }
}

void TStringList::SortLines()
{
    if (m_sortedMode || LineCount() < 2)
        return;
    for (const TItem& item : m_items)
        EnsureKey(item);
    QuickSort(0, LineCount() - 1);
}

void TStringList::SetSortedMode(bool on)
{
    if (on == m_sortedMode)
        return;
    if (on)
        SortLines();
    m_sortedMode = on;
}

std::string TStringList::JoinedText() const
{
    size_t size = 0;
    for (const TItem& item : m_items)
        size += item.line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const TItem& item : m_items) {
        text += item.line;
        text += "\r\n";
    }
    return text;
}

void TStringList::SetJoinedText(std::string_view text)
{
    ClearLines();
    AddLines(SplitTextLines(text));
}

void TStringList::LoadLines(const std::string& path)
{
    const std::string bytes = ReadWholeFile(path);
    SetJoinedText(bytes);
}

void TStringList::SaveLines(const std::string& path) const
{
    WriteFileAtomically(path, [this](const TByteSink& sink) {
        for (const TItem& item : m_items) {
            sink(item.line);
            sink("\r\n");
        }
    });
}

std::string TStringList::CommaJoined() const
{
    if (m_items.size() == 1 && m_items[0].line.empty())
        return "\"\"";
    std::string text;
    for (const TItem& item : m_items) {
        if (&item != &m_items.front())
            text += ',';
        if (!NeedsQuotes(item.line)) {
            text += item.line;
            continue;
        }
        text += '"';
        for (char c : item.line) {
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

void TStringList::SetCommaJoined(std::string_view text)
{
    ClearLines();
    text = text.substr(0, text.find('\0')); // the text ends at a NUL byte, as a C string does
    size_t pos = 0;
    const size_t end = text.size();
    auto skipBlanks = [&] {
        while (pos < end && IsSkippedBeforeItem(text[pos]))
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
        AddLine(std::move(item));
        skipBlanks();
        if (pos < end && text[pos] == ',') {
            if (pos + 1 == end)
                AddLine("");
            ++pos;
            skipBlanks();
        }
    }
}

int TStringList::FindName(std::string_view name) const
{
    const std::string nameKey = CollationKey(name);
    for (int i = 0; i < LineCount(); ++i) {
        const std::string& line = m_items[static_cast<size_t>(i)].line;
        const size_t eq = line.find('=');
        if (eq != std::string::npos && CompareKeys(CollationKey(std::string_view(line).substr(0, eq)), nameKey) == 0)
            return i;
    }
    return -1;
}

std::string TStringList::ValueOf(std::string_view name) const
{
    const int at = FindName(name);
    if (at < 0)
        return {};
    const std::string& line = m_items[static_cast<size_t>(at)].line;
    return line.substr(line.find('=') + 1);
}

void TStringList::SetValueOf(std::string_view name, std::string_view value)
{
    const int at = FindName(name);
    if (value.empty()) {
        if (at >= 0)
            RemoveAt(at);
        return;
    }
    std::string line = std::string(name) + "=" + std::string(value);
    if (at >= 0 && !m_sortedMode)
        SetLineAt(at, std::move(line));
    else {
        if (at >= 0)
            RemoveAt(at);
        AddLine(std::move(line));
    }
}

void TStringList::TakeLinesFrom(TStringList& from)
{
    if (m_items.empty() && !m_sortedMode) {
        std::swap(m_items, from.m_items);
        std::swap(m_keyBytes, from.m_keyBytes);
        from.ClearLines();
        return;
    }
    AddLines([&from] {
        std::vector<std::string> lines;
        lines.reserve(from.m_items.size());
        for (TItem& item : from.m_items)
            lines.push_back(std::move(item.line));
        return lines;
    }());
    from.ClearLines();
}

} // namespace listora
