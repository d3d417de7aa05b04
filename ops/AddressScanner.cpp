#include "ops/AddressScanner.h"

#include "common/PubUnit.h"
#include "common/TextCase.h"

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

unsigned char Byte(char c)
{
    return static_cast<unsigned char>(c);
}

// Control bytes, space, ! " # $ % & ' ( ) ; < > [ ] end every walk.
bool IsBoundary(unsigned char b)
{
    return b <= 0x29 || b == 0x3B || b == 0x3C || b == 0x3E || b == 0x5B || b == 0x5D;
}

bool IsWalkByte(char c, unsigned char limit)
{
    return !IsBoundary(Byte(c)) && Byte(c) <= limit;
}

// - . 0-9 @ A-Z _ a-z
bool IsAddressByte(char c)
{
    return c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= '@' && c <= 'Z') || c == '_' ||
           (c >= 'a' && c <= 'z');
}

bool Holds(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// At least one byte lies between the first "@" and the first ".", and no "." comes before that "@".
bool DotWellAfterAt(std::string_view candidate)
{
    const size_t at = candidate.find('@');
    const size_t dot = candidate.find('.');
    return at != std::string_view::npos && dot != std::string_view::npos && dot >= at + 2;
}

// A page or picture name (.htm, .html, .jpg, ...) ends within the last bytes of the candidate.
bool EndsLikeAFileName(std::string_view candidate)
{
    const std::string upper = UpperAscii(candidate);
    for (const std::string_view pattern : {".HTM", ".JPG", ".GIF", ".JSP"}) {
        const size_t at = upper.find(pattern);
        if (at != std::string::npos && upper.size() - (at + pattern.size()) < 3)
            return true;
    }
    return false;
}

// Every candidate test but the membership one, in their order; none depends on another, so the
// membership test, the only costly one, can come last without changing what passes.
bool PassesCandidateTests(std::string_view candidate)
{
    return candidate.size() >= kShortestCandidate && DotWellAfterAt(candidate) && candidate.front() != '@' &&
           !EndsLikeAFileName(candidate) && !Holds(candidate, "@@") && candidate.size() <= kLongestCandidate &&
           !Holds(candidate, ".SHTML") &&
           std::none_of(std::begin(kBadNeighbours), std::end(kBadNeighbours),
                        [&](std::string_view pair) { return Holds(candidate, pair); });
}

// Adds the cleaned candidate unless the candidate or its cleaned form is in the list already.
void TakeCandidate(std::string_view candidate, TFoundAddresses& found)
{
    if (!PassesCandidateTests(candidate) || !found.MarkHandled(candidate))
        return;
    const std::string cleaned = CleanAddress(candidate);
    // When cleaning changes nothing, adding asks both questions with one collation key.
    if (cleaned == candidate || !found.Contains(candidate))
        found.AddIfNew(cleaned);
}

// Cuts out each occurrence of the doubled byte, searching on after each cut, never across it.
std::string CutPairs(std::string_view text, char doubled)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == doubled && i + 1 < text.size() && text[i + 1] == doubled)
            ++i;
        else
            out += text[i];
    }
    return out;
}

void DropOneAtEachEnd(std::string& text, char edge)
{
    if (!text.empty() && text.front() == edge)
        text.erase(0, 1);
    if (!text.empty() && text.back() == edge)
        text.pop_back();
}

} // namespace

void ScanLineForAddresses(std::string_view line, TFoundAddresses& found)
{
    size_t rest = 0; // where the part of the line still to be scanned starts
    for (;;) {
        const size_t at = line.find('@', rest);
        if (at == std::string_view::npos || at == rest)
            return;
        const bool lastByte = at + 1 == line.size();
        if (Byte(line[at - 1]) > kLineStopAbove || (!lastByte && Byte(line[at + 1]) > kLineStopAbove))
            return;
        size_t left = at;
        while (left > rest && IsWalkByte(line[left - 1], kLeftwardLimit))
            --left;
        size_t right = at;
        while (right + 1 < line.size() && IsWalkByte(line[right + 1], kRightwardLimit))
            ++right;
        TakeCandidate(line.substr(left, right - left + 1), found);
        rest = right + 1;
    }
}

std::string CleanAddress(std::string_view text)
{
    std::string clean = CutPairs(CutPairs(text, '-'), '.');
    std::erase_if(clean, [](char c) { return !IsAddressByte(c); });
    for (const char edge : {'.', '_', '-'})
        DropOneAtEachEnd(clean, edge);
    return clean;
}

bool IsCleanAddress(std::string_view line)
{
    return CleanAddress(line) == TPub::Trimmed(line);
}

} // namespace listora
