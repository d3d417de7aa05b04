#include "ops/AddressScanner.h"

#include "text/TextRoutines.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace listora {
namespace {

// A byte above this just before or just after an "@" ends the scan of the line.
constexpr unsigned char kLineStopAbove = 0x9C;
// The highest byte a walk accepts in each direction.
constexpr unsigned char kLeftwardLimit = 0x80;
constexpr unsigned char kRightwardLimit = 0x9C;

constexpr size_t kShortestCandidate = 11;
constexpr size_t kLongestCandidate = 39;
// Separators that no address has side by side.
constexpr std::string_view kBadNeighbours[] = {"@.", "-_", "_-", "@-", "@_"};

unsigned char byte(char c)
{
    return static_cast<unsigned char>(c);
}

// Control bytes, space, ! " # $ % & ' ( ) ; < > [ ] end every walk.
bool isBoundary(unsigned char b)
{
    return b <= 0x29 || b == 0x3B || b == 0x3C || b == 0x3E || b == 0x5B || b == 0x5D;
}

bool isWalkByte(char c, unsigned char limit)
{
    return !isBoundary(byte(c)) && byte(c) <= limit;
}

// - . 0-9 @ A-Z _ a-z
constexpr bool isAddressByte(char c)
{
    return c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= '@' && c <= 'Z') || c == '_' ||
           (c >= 'a' && c <= 'z');
}

bool holds(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// At least one byte lies between the first "@" and the first ".", and no "." comes before that "@".
bool dotWellAfterAt(std::string_view candidate)
{
    const size_t at = candidate.find('@');
    const size_t dot = candidate.find('.');
    return at != std::string_view::npos && dot != std::string_view::npos && dot >= at + 2;
}

char upperByte(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// Where `pattern` (upper case) first occurs in the text, letter case ignored; npos when it does not.
size_t findIgnoringCase(std::string_view text, std::string_view pattern)
{
    for (size_t at = 0; at + pattern.size() <= text.size(); ++at) {
        size_t i = 0;
        while (i < pattern.size() && upperByte(text[at + i]) == pattern[i])
            ++i;
        if (i == pattern.size())
            return at;
    }
    return std::string_view::npos;
}

// A page or picture name (.htm, .html, .jpg, ...) ends within the last bytes of the candidate.
bool endsLikeAFileName(std::string_view candidate)
{
    for (const std::string_view pattern : {".HTM", ".JPG", ".GIF", ".JSP"}) {
        const size_t at = findIgnoringCase(candidate, pattern);
        if (at != std::string_view::npos && candidate.size() - (at + pattern.size()) < 3)
            return true;
    }
    return false;
}

// Every candidate test but the membership one, in their order; none depends on another, so the
// membership test, the only costly one, can come last without changing what passes.
bool passesCandidateTests(std::string_view candidate)
{
    return candidate.size() >= kShortestCandidate && dotWellAfterAt(candidate) && candidate.front() != '@' &&
           !endsLikeAFileName(candidate) && !holds(candidate, "@@") && candidate.size() <= kLongestCandidate &&
           !holds(candidate, ".SHTML") &&
           std::none_of(std::begin(kBadNeighbours), std::end(kBadNeighbours),
                        [&](std::string_view pair) { return holds(candidate, pair); });
}

// Whether cleaning leaves the text as it is, told without cleaning it: only address bytes, no pair to
// cut and nothing to drop at either end.
bool isAlreadyClean(std::string_view text)
{
    auto isEdge = [](char c) { return c == '.' || c == '_' || c == '-'; };
    if (text.empty() || isEdge(text.front()) || isEdge(text.back()))
        return text.empty();
    for (size_t i = 0; i < text.size(); ++i)
        if (!isAddressByte(text[i]) || (i > 0 && text[i] == text[i - 1] && (text[i] == '-' || text[i] == '.')))
            return false;
    return true;
}

// Adds the cleaned candidate unless the candidate or its cleaned form is in the list already.
void takeCandidate(std::string_view candidate, FoundAddresses& found)
{
    if (!passesCandidateTests(candidate))
        return;
    if (isAlreadyClean(candidate))
        found.addIfNew(candidate);
    else if (!found.contains(candidate))
        found.addCleanedIfNew(candidate);
}

// Cuts "--" pairs, then "." pairs from what is left, as the bytes pass: a byte of the pair is held
// back until the next byte shows whether it starts a pair. Searching goes on after each cut, never
// across it.
class PairCutter
{
public:
    explicit PairCutter(char doubled) : m_doubled(doubled) {}
    // Calls `emit` with each byte that survives the cut, once it is known to.
    template <typename Emit> void take(char c, Emit&& emit)
    {
        if (c == m_doubled) {
            m_holding = !m_holding; // a second one cuts the pair
            return;
        }
        if (m_holding)
            emit(m_doubled);
        m_holding = false;
        emit(c);
    }
    template <typename Emit> void finish(Emit&& emit)
    {
        if (m_holding)
            emit(m_doubled);
    }

private:
    char m_doubled;
    bool m_holding = false;
};

// The bytes an address is written in, as a table.
struct AddressBytes {
    bool kept[256] = {};
    constexpr AddressBytes()
    {
        for (int c = 0; c < 256; ++c)
            kept[c] = isAddressByte(static_cast<char>(c));
    }
};
constexpr AddressBytes kAddressBytes;

} // namespace

void FoundAddresses::addCleanedIfNew(std::string_view candidate)
{
    m_cleaned.clear();
    appendCleanAddress(candidate, m_cleaned);
    addIfNew(m_cleaned);
}

void FoundAddresses::moveNewLinesTo(std::string& out)
{
    for (int i = 0; i < m_lines.lineCount(); ++i) {
        out += m_lines.lineAt(i);
        out += "\r\n";
    }
    m_lines.clearLines();
}

void scanLineForAddresses(std::string_view line, FoundAddresses& found)
{
    size_t rest = 0; // where the part of the line still to be scanned starts
    for (;;) {
        const size_t at = line.find('@', rest);
        if (at == std::string_view::npos || at == rest)
            return;
        const bool lastByte = at + 1 == line.size();
        if (byte(line[at - 1]) > kLineStopAbove || (!lastByte && byte(line[at + 1]) > kLineStopAbove))
            return;
        size_t left = at;
        while (left > rest && isWalkByte(line[left - 1], kLeftwardLimit))
            --left;
        size_t right = at;
        while (right + 1 < line.size() && isWalkByte(line[right + 1], kRightwardLimit))
            ++right;
        takeCandidate(line.substr(left, right - left + 1), found);
        rest = right + 1;
    }
}

void appendCleanAddress(std::string_view text, std::string& out)
{
    const size_t start = out.size();
    PairCutter dashes('-');
    PairCutter dots('.');
    const auto keepAddressByte = [&out](char c) {
        if (kAddressBytes.kept[static_cast<unsigned char>(c)])
            out += c;
    };
    const auto cutDots = [&dots, &keepAddressByte](char c) { dots.take(c, keepAddressByte); };
    for (const char c : text)
        dashes.take(c, cutDots);
    dashes.finish(cutDots);
    dots.finish(keepAddressByte);

    size_t first = start;
    size_t end = out.size();
    for (const char edge : {'.', '_', '-'}) {
        if (first < end && out[first] == edge)
            ++first;
        if (first < end && out[end - 1] == edge)
            --end;
    }
    out.erase(end);
    out.erase(start, first - start);
}

std::string cleanAddress(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    appendCleanAddress(text, clean);
    return clean;
}

// The blank bytes around the line are not address bytes, so cleaning drops them and does to the rest
// what it does to the trimmed line alone.
bool isCleanAddress(std::string_view line)
{
    return isAlreadyClean(trimmed(line));
}

} // namespace listora
