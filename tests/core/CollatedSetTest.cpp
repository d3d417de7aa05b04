#include "ops/CollatedSet.h"

#include "collation/Collation.h"

#include "fakes/InLocale.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_set>
#include <vector>

using namespace listora;
using listora::testing::InLocale;

namespace {

// Membership as the set had it before plain lines were kept apart: by collation key alone.
class KeyedSet
{
public:
    bool insert(std::string_view line) { return m_keys.insert(collationKey(line)).second; }
    bool contains(std::string_view line) const { return m_keys.count(collationKey(line)) != 0; }

private:
    std::unordered_set<std::string> m_keys;
};

// Pieces of plain lines, and pieces that make a line equal to a plain one while its bytes differ
// (ignorable characters in UTF-8 and GB18030, controls, NUL, letters that fold onto ASCII) or that
// only look alike.
const std::vector<std::string> kPlainPieces = {"john",   "JoHn", "k", "ss", "a", "@", ".", "x-ray",
                                               "o'neil", "-",    "'", ";",  "1", " ", "\t"};
const std::vector<std::string> kTrickyPieces = {
    "\xC2\xAD",         // U+00AD soft hyphen, ignorable
    "\xE2\x80\x8B",     // U+200B zero-width space, ignorable
    "\x81\x36\xA4\x37", // U+200B in GB18030
    "\x81\x30\x85\x32", // U+00AD in GB18030
    "\xE2\x84\xAA",     // U+212A Kelvin sign, folds to k
    "\xC3\x9F",         // sharp s, folds to ss
    "\xCD\xBE",         // U+037E Greek question mark, canonically ';'
    "\xEF\xBD\x81",     // full-width a: equal to a but for the third level
    "a\xCC\x81",        // a and a combining acute, canonically a-acute
    "\xC3\xA1",         // a-acute
    "\x01",
    "\x7F",
    std::string("\0", 1),
    "\xE4\xB8\xAD", // a Chinese character in UTF-8, and in GBK
    "\xD6\xD0",
    "\xFF", // undecodable in either
    "\x81",
};

std::string randomLine(std::mt19937_64& random)
{
    std::string line;
    for (size_t parts = random() % 5; parts > 0; --parts) {
        const std::vector<std::string>& pieces = random() % 4 == 0 ? kTrickyPieces : kPlainPieces;
        line += pieces[random() % pieces.size()];
    }
    return line;
}

const char* const kLocales[] = {"en_US", "zh_CN", "", "cs_CZ", "da_DK", "lt_LT", "tr_TR"};

} // namespace

TEST(CollatedSet, LinesEqualUnderTheCollationAreOneMember)
{
    const struct {
        std::string first;
        std::string second;
        bool same;
    } rows[] = {
        {"Tom@Example.COM", "tom@example.com", true},
        {"tom@example.com", "tom@example.com ", false},
        {"co-op@x.test", "coop@x.test", false},
        {"o'neil@x.test", "oneil@x.test", false},
        {"", " ", false},
        {"李@例子.cn", "李@例子.CN", true},
        {"straße@x.de", "STRASSE@X.DE", true},
        {"\u212Aate@x.test", "kate@x.test", true},               // Kelvin sign
        {"a\u037Eb@x.test", "a;b@x.test", true},                 // Greek question mark
        {"jo\u00ADhn@x.test", "john@x.test", true},              // soft hyphen
        {"jo\u200Bhn@x.test", "JOHN@x.test", true},              // zero-width space
        {"jo\x81\x36\xA4\x37hn@x.test", "john@x.test", true},    // zero-width space in GB18030
        {"jo\x01hn@x.test", "john@x.test", true},                // a control
        {std::string("jo\0hn@x.test", 12), "john@x.test", true}, // NUL
        {"\x01", "", true},
        {"jo\thn@x.test", "john@x.test", false},
        {"\uFF41@x.test", "a@x.test", false}, // full-width a
        {"\xD6\xD0@x.cn", "\xE4\xB8\xAD@x.cn", true},
        {"a\xFF@x.test", "a\xFE@x.test", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first + " / " + row.second);
        ASSERT_EQ(compareLines(row.first, row.second) == 0, row.same);
        // Each order of insertion: a plain member met by an equal line of the other kind, and back.
        for (const bool swapped : {false, true}) {
            const std::string& a = swapped ? row.second : row.first;
            const std::string& b = swapped ? row.first : row.second;
            CollatedSet set;
            EXPECT_FALSE(set.contains(a));
            EXPECT_TRUE(set.insert(a));
            EXPECT_EQ(set.contains(b), row.same);
            EXPECT_EQ(set.insert(b), !row.same);
            EXPECT_TRUE(set.contains(a));
        }
    }
}

// Random lines of plain and tricky pieces, inserted and looked up in random order, must get the
// answers that membership by collation key gives, in locales with and without ASCII contractions.
TEST(CollatedSet, AnswersAsMembershipByCollationKey)
{
    for (const char* locale : kLocales) {
        SCOPED_TRACE(locale);
        const InLocale inLocale(locale);
        std::mt19937_64 random(3);
        for (int trial = 0; trial < 20; ++trial) {
            std::vector<std::string> pool;
            for (int k = 0; k < 60; ++k)
                pool.push_back(randomLine(random));
            CollatedSet set;
            KeyedSet reference;
            for (int step = 0; step < 300; ++step) {
                std::string line = pool[random() % pool.size()];
                for (char& c : line)
                    if (c >= 'a' && c <= 'z' && random() % 3 == 0)
                        c = static_cast<char>(c - 32);
                if (random() % 2)
                    ASSERT_EQ(set.insert(line), reference.insert(line)) << "insert '" << line << "'";
                else
                    ASSERT_EQ(set.contains(line), reference.contains(line)) << "contains '" << line << "'";
            }
        }
    }
}

TEST(CollatedSet, KeepsEveryMemberAsItGrows)
{
    auto name = [](const char* prefix, int i) { return prefix + std::to_string(i); };
    CollatedSet set;
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(set.insert(name(i % 2 ? "u" : "\xC3\xBC", i)));
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(set.contains(name(i % 2 ? "U" : "\xC3\x9C", i)));
    EXPECT_FALSE(set.contains("u20000"));
}
