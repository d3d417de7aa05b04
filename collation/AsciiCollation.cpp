#include "collation/AsciiCollation.h"

#include "collation/IcuHandles.h"

#include <unicode/tblcoll.h>
#include <unicode/ucoleitr.h>
#include <unicode/uniset.h>
#include <unicode/uscript.h>
#include <unicode/uset.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace listora {
namespace {

int compare(const UCollator* collator, std::u16string_view a, std::u16string_view b)
{
    return ucol_strcoll(collator, a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()));
}

// The collation elements of a text, as ucol_next gives them; empty on an error.
std::vector<int32_t> elementsOf(UCollationElements* elements, std::u16string_view text)
{
    UErrorCode err = U_ZERO_ERROR;
    ucol_setText(elements, text.data(), static_cast<int32_t>(text.size()), &err);
    std::vector<int32_t> found;
    for (int32_t element = ucol_next(elements, &err); U_SUCCESS(err) && element != UCOL_NULLORDER;
         element = ucol_next(elements, &err))
        found.push_back(element);
    if (U_FAILURE(err))
        found.clear();
    return found;
}

char16_t folded(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// Every ASCII character named in a set: single code points, ranges and (contraction) strings.
// A string counts only when it is all ASCII, since a line of ASCII can never complete it otherwise.
void collectAsciiOfSet(const USet* set, bool stringsOnly, std::array<bool, 128>& named)
{
    UErrorCode err = U_ZERO_ERROR;
    std::vector<UChar> buffer(64);
    for (int32_t i = 0, n = uset_getItemCount(set); i < n; ++i) {
        UChar32 start = 0, end = 0;
        err = U_ZERO_ERROR;
        int32_t length = uset_getItem(set, i, &start, &end, buffer.data(), static_cast<int32_t>(buffer.size()), &err);
        if (err == U_BUFFER_OVERFLOW_ERROR) {
            buffer.resize(static_cast<size_t>(length) + 1);
            err = U_ZERO_ERROR;
            length = uset_getItem(set, i, &start, &end, buffer.data(), static_cast<int32_t>(buffer.size()), &err);
        }
        if (U_FAILURE(err))
            throw std::runtime_error("cannot read the collation's contractions");
        if (length == 0) {
            if (!stringsOnly)
                for (UChar32 c = start; c <= std::min<UChar32>(end, 127); ++c)
                    named[folded(static_cast<char16_t>(c))] = true;
            continue;
        }
        if (std::all_of(buffer.begin(), buffer.begin() + length, [](UChar c) { return c < 128; }))
            for (int32_t k = 0; k < length; ++k)
                named[folded(buffer[static_cast<size_t>(k)])] = true;
    }
}

// Marks the ASCII characters named by an all-ASCII contraction or context rule, or that expand to more than one
// collation element. ICU lists every contraction of every script only all at once, which takes 6-30 ms a run;
// those that can start with ASCII are asked for one starting character at a time instead. That way knows no
// context rules, which ICU keeps for kana alone: a locale whose rules write one ("|") is read the whole way.
bool nameAsciiOfContractions(const UCollator* collator, std::array<bool, 128>& named)
{
    UErrorCode err = U_ZERO_ERROR;
    int32_t rulesLength = 0;
    const UChar* rules = ucol_getRules(collator, &rulesLength);
    const auto* rulesCollator = dynamic_cast<const icu::RuleBasedCollator*>(icu::Collator::fromUCollator(collator));
    if (rulesCollator == nullptr ||
        std::u16string_view(rules, static_cast<size_t>(rulesLength)).find(u'|') != std::u16string_view::npos) {
        std::unique_ptr<USet, SetCloser> contractions(uset_openEmpty()), expansions(uset_openEmpty());
        ucol_getContractionsAndExpansions(collator, contractions.get(), expansions.get(), true, &err);
        if (U_FAILURE(err))
            return false;
        collectAsciiOfSet(contractions.get(), true, named);
        collectAsciiOfSet(expansions.get(), false, named);
        return true;
    }
    icu::UnicodeSet contractions;
    for (UChar32 c = 1; c < 128; ++c)
        rulesCollator->internalAddContractions(c, contractions, err);
    if (U_FAILURE(err))
        return false;
    collectAsciiOfSet(contractions.toUSet(), true, named);
    std::unique_ptr<UCollationElements, ElementsCloser> elements(ucol_openElements(collator, nullptr, 0, &err));
    if (U_FAILURE(err))
        return false;
    for (char16_t c = 1; c < 128; ++c)
        if (elementsOf(elements.get(), {&c, 1}).size() > 1)
            named[folded(c)] = true;
    return true;
}

} // namespace

UCollator* openLineCollator(const std::string& localeId)
{
    UErrorCode err = U_ZERO_ERROR;
    UCollator* collator = ucol_open(localeId.c_str(), &err);
    if (U_FAILURE(err)) {
        err = U_ZERO_ERROR;
        collator = ucol_open("", &err);
    }
    const int32_t latinFirst[] = {USCRIPT_LATIN};
    ucol_setReorderCodes(collator, latinFirst, 1, &err);
    ucol_setStrength(collator, UCOL_TERTIARY);
    ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &err);
    if (U_FAILURE(err)) {
        ucol_close(collator);
        throw std::runtime_error(std::string("cannot open the collator: ") + u_errorName(err));
    }
    return collator;
}

AsciiCollation::AsciiCollation(const UCollator* collator)
{
    UErrorCode err = U_ZERO_ERROR;
    // Numeric collation weighs digit runs as numbers, which no per-byte ranking can follow.
    if (ucol_getAttribute(collator, UCOL_NUMERIC_COLLATION, &err) != UCOL_OFF || U_FAILURE(err)) {
        m_notes = "numeric collation";
        return;
    }
    std::unique_ptr<UCollator, CollatorCloser> primary(ucol_clone(collator, &err));
    if (U_FAILURE(err)) {
        m_notes = "cannot clone the collator";
        return;
    }
    ucol_setStrength(primary.get(), UCOL_PRIMARY);

    // Characters a folded ASCII line can hold; a line never holds CR, LF or NUL.
    std::array<bool, 128> candidate{};
    for (int c = 1; c < 128; ++c)
        candidate[static_cast<size_t>(c)] = !(c >= 'A' && c <= 'Z') && c != '\n' && c != '\r';

    // Out: anything a contraction, a context rule or an expansion names.
    std::array<bool, 128> named{};
    if (!nameAsciiOfContractions(collator, named)) {
        m_notes = "cannot read contractions";
        return;
    }
    for (int c = 1; c < 128; ++c)
        if (candidate[static_cast<size_t>(c)] && named[static_cast<size_t>(c)]) {
            candidate[static_cast<size_t>(c)] = false;
            m_notes += "contraction/expansion '" + std::string(1, static_cast<char>(c)) + "' ";
        }

    // Out: characters without a primary weight (controls are ignorable) and pairs sharing one.
    std::vector<char16_t> chars;
    for (int c = 1; c < 128; ++c) {
        if (!candidate[static_cast<size_t>(c)])
            continue;
        const char16_t s[1] = {static_cast<char16_t>(c)};
        if (compare(primary.get(), {s, 1}, {}) == 0)
            continue;
        chars.push_back(static_cast<char16_t>(c));
    }
    std::vector<bool> shared(chars.size(), false);
    for (size_t i = 0; i < chars.size(); ++i)
        for (size_t j = i + 1; j < chars.size(); ++j)
            if (compare(primary.get(), {&chars[i], 1}, {&chars[j], 1}) == 0) {
                shared[i] = shared[j] = true;
                m_notes += "shared primary '" + std::string(1, static_cast<char>(chars[i])) + "'='" +
                           std::string(1, static_cast<char>(chars[j])) + "' ";
            }
    std::vector<char16_t> covered;
    for (size_t i = 0; i < chars.size(); ++i)
        if (!shared[i])
            covered.push_back(chars[i]);
    std::sort(covered.begin(), covered.end(), [&](char16_t a, char16_t b) {
        return compare(collator, {&a, 1}, {&b, 1}) < 0;
    });

    // Self-check: every string of one or two covered characters, listed in rank order, must rise
    // strictly under ICU; else nothing is covered.
    std::vector<std::u16string> ordered;
    for (char16_t a : covered) {
        ordered.push_back(std::u16string(1, a));
        for (char16_t b : covered)
            ordered.push_back(std::u16string{a, b});
    }
    for (size_t i = 1; i < ordered.size(); ++i)
        if (compare(collator, ordered[i - 1], ordered[i]) >= 0) {
            m_notes += "self-check failed";
            return;
        }

    // Each covered character must be one element with a primary of its own, and each pair of them
    // exactly their two elements: no contraction, expansion or context rule joins them.
    std::unique_ptr<UCollationElements, ElementsCloser> elements(ucol_openElements(collator, nullptr, 0, &err));
    if (U_FAILURE(err)) {
        m_notes += "cannot read collation elements";
        return;
    }
    std::vector<int32_t> elementOf(covered.size());
    std::vector<char> characterOfPrimary(size_t{1} << 16, 0);
    for (size_t i = 0; i < covered.size(); ++i) {
        const std::vector<int32_t> found = elementsOf(elements.get(), {&covered[i], 1});
        const uint16_t primary = found.empty() ? 0 : primaryOf(found[0]);
        if (found.size() != 1 || isContinuation(found[0]) || primary == 0 || characterOfPrimary[primary] != 0) {
            m_notes += "element check failed";
            return;
        }
        elementOf[i] = found[0];
        characterOfPrimary[primary] = static_cast<char>(covered[i]);
    }
    for (size_t i = 0; i < covered.size(); ++i)
        for (size_t j = 0; j < covered.size(); ++j)
            if (elementsOf(elements.get(), std::u16string{covered[i], covered[j]}) !=
                std::vector<int32_t>{elementOf[i], elementOf[j]}) {
                m_notes += "element check failed";
                return;
            }

    m_characterOfPrimary = std::move(characterOfPrimary);
    for (size_t r = 0; r < covered.size(); ++r) {
        const auto rank = static_cast<uint8_t>(r + 1);
        m_rank[covered[r]] = rank;
        if (covered[r] >= u'a' && covered[r] <= u'z')
            m_rank[covered[r] - 32] = rank;
    }
    m_rankCount = static_cast<int>(covered.size());
}

} // namespace listora
