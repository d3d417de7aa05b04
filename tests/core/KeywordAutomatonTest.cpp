/*
 * Checks KeywordAutomaton::matches against plainRule, a direct statement of the keyword rule,
 * first on hand-picked keyword texts and lines and then on 300 random keyword sets of 100 random
 * lines each. Every text is built once with the default full-table limit and once with 0, and both
 * automata must answer as plainRule does for every line.
 */
#include "ops/KeywordAutomaton.h"

#include "list/LineList.h"
#include "text/TextCase.h"
#include "text/TextRoutines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace listora;

namespace {

// The rule written plainly: split at commas and line breaks, trim, drop empty items; a line matches
// when its trimmed, upper-cased text holds a keyword.
bool plainRule(const std::string& keywordText, const std::string& line)
{
    // Commas become CR LF so that splitTextLines breaks keywords at commas and at line breaks
    // alike.
    std::string text;
    for (char c : keywordText)
        text += c == ',' ? std::string("\r\n") : std::string(1, c);
    // Only the line is trimmed and upper-cased; keywords are compared as written, so the automaton
    // must not upper-case them either.
    const std::string upper = upperAscii(trimmed(line));
    for (std::string_view item : splitTextLines(text)) {
        const std::string_view keyword = trimmed(item);
        if (!keyword.empty() && upper.find(keyword) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

TEST(KeywordAutomaton, AgreesWithThePlainRule)
{
    // Keyword texts and lines that the rule makes subtle: overlapping and nested keywords, blanks
    // inside and around, lower-case letters, GBK characters whose second byte is a letter, UTF-8.
    const std::vector<std::string> texts = {
        "",
        ",",
        " , ,\r\n",
        "ADMIN,SALES,.CN,X-RAY",
        "AB,B",
        "ABAB,BAB",
        "HE,SHE,HIS,HERS",
        " OPS ,  DEV",
        "JO HN",
        "a",
        "\xc4"
        "a",
        "\xc4"
        "A",
        "\xe4\xb8\xad",
        "@",
        "Z,\nY\rX",
        "AA,AAA,AAAA",
    };
    const std::vector<std::string> lines = {
        "",
        " ",
        "admin@x.cn",
        "  sales@y.com\t",
        "x-ray1@a.de",
        "ushers",
        "abab",
        "jo hn",
        "JOHN",
        "\xc4"
        "a",
        "\xc4"
        "A",
        "x\xc4"
        "ab",
        "\xe4\xb8\xad\xe6\x96\x87@x.cn",
        "yx",
        "a@b",
        "aaa",
    };
    for (const std::string& text : texts)
        for (size_t fullTable : {KeywordAutomaton::kDefaultFullTableEntries, size_t{0}}) {
            const KeywordAutomaton automaton(text, fullTable);
            for (const std::string& line : lines) {
                SCOPED_TRACE("'" + text + "' on '" + line + "', full table up to " + std::to_string(fullTable));
                EXPECT_EQ(automaton.matches(line), plainRule(text, line));
            }
        }

    const std::vector<std::string> pieces = {
        "A", "B", "C", "a", "b", " ", ".", "@", "-", "\xc4", "\xe9", "\xc3\xa9", "\xe4\xb8\xad", "\t"};
    // A fixed seed makes the random cases the same on every run.
    std::mt19937_64 random(6);
    auto randomText = [&](size_t most) {
        std::string s;
        // randomText joins 0 to most pieces, so empty keywords and empty lines occur too.
        for (size_t k = random() % (most + 1); k > 0; --k)
            s += pieces[random() % pieces.size()];
        return s;
    };
    for (int set = 0; set < 300; ++set) {
        std::string text;
        for (size_t k = 1 + random() % 30; k > 0; --k)
            text += randomText(5) + ",,\n\r"[random() % 4];
        const KeywordAutomaton full(text), chained(text, 0);
        for (int n = 0; n < 100; ++n) {
            // A leading blank on about half the lines tests that matching uses the trimmed line.
            const std::string line = std::string(random() % 2, ' ') + randomText(20);
            const bool expected = plainRule(text, line);
            // ASSERT ends the test at the first mismatch, so one bad rule does not flood the
            // output with 30000 failures.
            ASSERT_EQ(full.matches(line), expected) << "'" << text << "' on '" << line << "'";
            ASSERT_EQ(chained.matches(line), expected) << "'" << text << "' on '" << line << "' (rows for some states)";
        }
    }
}
