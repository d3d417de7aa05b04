#include "collation/AsciiCollation.h"

#include "collation/Collation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace listora;

namespace {

std::string sortKey(const UCollator* collator, const std::string& folded)
{
    const std::u16string text(folded.begin(), folded.end());
    std::string key(folded.size() * 4 + 16, '\0');
    for (;;) {
        const int32_t need = ucol_getSortKey(collator, text.data(), static_cast<int32_t>(text.size()),
                                             reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
        const bool fits = static_cast<size_t>(need) <= key.size();
        key.resize(static_cast<size_t>(need));
        if (fits)
            return key;
    }
}

std::string folded(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

// The covered characters, one per rank (lower case), in rank order.
std::vector<char> alphabet(const AsciiCollation& ascii)
{
    std::vector<char> chars(static_cast<size_t>(ascii.rankCount()));
    for (int b = 1; b < 128; ++b)
        if (ascii.rank(static_cast<unsigned char>(b)) != 0 && !(b >= 'A' && b <= 'Z'))
            chars[ascii.rank(static_cast<unsigned char>(b)) - 1u] = static_cast<char>(b);
    return chars;
}

struct LocaleRow {
    const char* locale;
    const char* leftOut; // printable characters left to ICU, beyond the controls
    int depth;           // every string of up to this many covered characters is checked
};

// Locales whose ASCII is a plain ranking, and locales with contractions or shared weights among
// ASCII letters, which must leave those letters to ICU.
const LocaleRow kLocales[] = {
    {"", "", 2},
    {"en_US", "", 3},
    {"zh_CN", "", 2},
    {"ja_JP", "", 2},
    {"de_DE", "", 2},
    {"sv_SE", "", 2},
    {"tr_TR", "", 2},
    {"cs_CZ", "ch", 2}, // ch
    {"sk_SK", "ch", 2}, // ch
    {"da_DK", "a", 2},  // aa
    {"lt_LT", "iy", 2}, // y weighs as i
    {"cy_GB", "cdfghlnprt", 2},
    {"hu_HU", "cdglnstyz", 2},
    {"es__TRADITIONAL", "chl", 2}, // ch, ll
    {"sq", "dghjlnrstxz", 2},      // dh, gj, ll, nj, rr, sh, th, xh, zh
};

} // namespace

TEST(AsciiCollation, LeavesToIcuWhatIsNotAPlainRanking)
{
    for (const LocaleRow& row : kLocales) {
        SCOPED_TRACE(row.locale);
        UCollator* collator = openLineCollator(row.locale);
        const AsciiCollation ascii(collator);
        ucol_close(collator);
        std::string leftOut;
        for (int b = 0x20; b < 0x7F; ++b)
            if (ascii.rank(static_cast<unsigned char>(b)) == 0 && !(b >= 'A' && b <= 'Z'))
                leftOut += static_cast<char>(b);
        EXPECT_EQ(leftOut, row.leftOut) << ascii.notes();
        for (int b : {0x00, 0x01, 0x08, 0x0D, 0x0A, 0x1F, 0x7F, 0x80, 0xC3, 0xFF})
            EXPECT_EQ(ascii.rank(static_cast<unsigned char>(b)), 0) << "byte " << b;
        for (int b : {0x09, 0x0B, 0x0C})
            EXPECT_NE(ascii.rank(static_cast<unsigned char>(b)), 0) << "byte " << b;
        for (int b = 'A'; b <= 'Z'; ++b)
            EXPECT_EQ(ascii.rank(static_cast<unsigned char>(b)), ascii.rank(static_cast<unsigned char>(b + 32)));
    }
}

// Every string of up to `depth` covered characters, listed in rank order (a prefix before its
// extensions), must rise strictly under ICU: the two orders then agree on all of them.
TEST(AsciiCollation, RankOrderIsIcuOrderOnAllShortStrings)
{
    for (const LocaleRow& row : kLocales) {
        SCOPED_TRACE(row.locale);
        UCollator* collator = openLineCollator(row.locale);
        const AsciiCollation ascii(collator);
        const std::vector<char> chars = alphabet(ascii);
        std::string current, previous, previousKey = sortKey(collator, "");
        int failures = 0;
        auto visit = [&](auto&& self) -> void {
            for (char c : chars) {
                current.push_back(c);
                const std::string key = sortKey(collator, current);
                if (!(previousKey < key) && ++failures < 5)
                    ADD_FAILURE() << "'" << previous << "' does not sort before '" << current << "'";
                previousKey = key;
                previous = current;
                if (static_cast<int>(current.size()) < row.depth)
                    self(self);
                current.pop_back();
            }
        };
        visit(visit);
        ucol_close(collator);
    }
}

TEST(AsciiCollation, RankOrderIsIcuOrderOnLongerStrings)
{
    for (const LocaleRow& row : kLocales) {
        SCOPED_TRACE(row.locale);
        UCollator* collator = openLineCollator(row.locale);
        const AsciiCollation ascii(collator);
        const std::vector<char> chars = alphabet(ascii);
        std::mt19937_64 random(5);
        auto pick = [&] {
            const char c = chars[random() % chars.size()];
            return c >= 'a' && c <= 'z' && random() % 3 == 0 ? static_cast<char>(c - 32) : c;
        };
        for (int n = 0; n < 5000; ++n) {
            std::string a;
            for (size_t k = random() % 30; k > 0; --k)
                a += pick();
            std::string b = a; // shares a prefix with a, so that late characters decide
            if (!b.empty() && random() % 2)
                b[random() % b.size()] = pick();
            else
                b.insert(b.begin() + static_cast<long>(random() % (b.size() + 1)), pick());
            int byRank = 0;
            for (size_t k = 0; k < a.size() && k < b.size() && byRank == 0; ++k)
                byRank = ascii.rank(static_cast<unsigned char>(a[k])) - ascii.rank(static_cast<unsigned char>(b[k]));
            if (byRank == 0)
                byRank = static_cast<int>(a.size()) - static_cast<int>(b.size());
            const int byIcu = sortKey(collator, folded(a)).compare(sortKey(collator, folded(b)));
            ASSERT_EQ((byRank > 0) - (byRank < 0), (byIcu > 0) - (byIcu < 0)) << "'" << a << "' vs '" << b << "'";
        }
        ucol_close(collator);
    }
}
