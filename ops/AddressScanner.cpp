#include "ops/AddressScanner.h"

#include "text/TextCase.h"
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
bool isAddressByte(char c)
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

// A page or picture name (.htm, .html, .jpg, ...) ends within the last bytes of the candidate.
bool endsLikeAFileName(std::string_view candidate)
{
    const std::string upper = upperAscii(candidate);
    for (const std::string_view pattern : {".HTM", ".JPG", ".GIF", ".JSP"}) {
        const size_t at = upper.find(pattern);
        if (at != std::string::npos && upper.size() - (at + pattern.size()) < 3)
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

// Adds the cleaned candidate unless the candidate or its cleaned form is in the list already. A clean
// candidate needs no record of being handled: adding it again finds it present.
void takeCandidate(std::string_view candidate, FoundAddresses& found)
{
    if (!passesCandidateTests(candidate))
        return;
    if (isAlreadyClean(candidate)) {
        found.addIfNew(candidate);
        return;
    }
    if (!found.markHandled(candidate))
        return;
    if (!found.contains(candidate))
        found.addIfNew(cleanAddress(candidate));
}

// Cuts out each occurrence of the doubled byte, searching on after each cut, never across it.
std::string cutPairs(std::string_view text, char doubled)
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

void dropOneAtEachEnd(std::string& text, char edge)
{
    if (!text.empty() && text.front() == edge)
        text.erase(0, 1);
    if (!text.empty() && text.back() == edge)
        text.pop_back();
}

} // namespace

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

std::string cleanAddress(std::string_view text)
{
    std::string clean = cutPairs(cutPairs(text, '-'), '.');
    std::erase_if(clean, [](char c) { return !isAddressByte(c); });
    for (const char edge : {'.', '_', '-'})
        dropOneAtEachEnd(clean, edge);
    return clean;
}

// The blank bytes around the line are not address bytes, so cleaning drops them and does to the rest
// what it does to the trimmed line alone.
bool isCleanAddress(std::string_view line)
{
    return isAlreadyClean(trimmed(line));
}

} // namespace listora
