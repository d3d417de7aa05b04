/*
 * Checks that ranking and sorting by collation agree with compareLines. makeLines builds random
 * lines from kPieces with letters flipped in case, and rankLines must give each line a rank that
 * orders every pair as compareLines does, in each locale and on both rank paths, and that stays
 * dense on a large list. The LineList sorts are held to referenceQuickSort run with compareLines.
 * exactQuickSort is held to referenceQuickSort on rank records of many shapes, so records of equal
 * rank must end where that procedure leaves them. InLocale holds a locale for its scope.
 */
#include "collation/CollationRanks.h"
#include "collation/AsciiCollation.h"
#include "collation/Collation.h"
#include "collation/ExactQuickSort.h"
#include "list/LineList.h"

#include "fakes/InLocale.h"
#include "fakes/ReferenceQuickSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace listora;
using listora::testing::InLocale;
using listora::testing::referenceQuickSort;

namespace {

// Pieces whose combinations give many lines that are equal but written differently (letter case,
// full case folding, ignorable controls and NUL), hyphen and apostrophe variants, non-ASCII UTF-8,
// GBK and undecodable bytes.
const std::vector<std::string> kPieces = {
    "john",
    "JOHN",
    "o'neil",
    "oneil",
    "x-ray",
    "xray",
    "X-Ray",
    "a",
    "aa",
    "ch",
    "ly",
    "iy",
    "@",
    ".",
    " ",
    "\t",
    "1",
    "-",
    "'",
    "jo\x01hn",
    std::string("jo\0hn", 5),
    "john\x7f",
    "stra\xc3\x9f"
    "e",
    "STRASSE",
    "\xe4\xb8\xad",
    "\xd6\xd0",
    "\xff",
    "x.test",
    "X.TEST",
    "mail-1.cn",
    "mail1.cn",
};

// Draws poolSize lines of one to four pieces, then count lines from that pool with replacement, so
// repeats are common; poolSize must be nonzero whenever count is, as a line is picked by random()
// % pool.size().
std::vector<std::string> makeLines(std::mt19937_64& random, size_t count, size_t poolSize, bool mostlyAscii)
{
    std::vector<std::string> pool;
    for (size_t k = 0; k < poolSize; ++k) {
        std::string line;
        for (size_t parts = 1 + random() % 4; parts > 0; --parts) {
            const std::string& piece = kPieces[random() % kPieces.size()];
            // A piece is plain when each byte is printable ASCII, 0x20 to 0x7e; tab, NUL, 0x01,
            // 0x7f and the high bytes of UTF-8, GBK and 0xFF make it not plain.
            const bool plain = std::all_of(piece.begin(), piece.end(), [](char c) {
                return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
            });
            // When mostlyAscii, a piece that is not plain is kept one time in twenty and otherwise
            // replaced by "john"; because of the short-circuit, random() is drawn here only for
            // such pieces, which shapes the rest of the sequence.
            line += plain || !mostlyAscii || random() % 20 == 0 ? piece : "john";
        }
        pool.push_back(line);
    }
    std::vector<std::string> lines;
    for (size_t k = 0; k < count; ++k) {
        std::string line = pool[random() % pool.size()];
        // Each ASCII letter of the copy flips case with chance one in four by XOR with 0x20, e.g.
        // 'j' (0x6A) becomes 'J' (0x4A), giving lines that compareLines holds equal while their
        // bytes differ.
        for (char& c : line)
            if (std::isalpha(static_cast<unsigned char>(c)) && random() % 4 == 0)
                c = static_cast<char>(c ^ 0x20);
        lines.push_back(line);
    }
    return lines;
}

// Reduces any comparison result to -1, 0 or 1 so results of differing magnitude can be checked for
// equality.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

// Copies the list's lines, in their current order, into strings to compare with expected vectors.
std::vector<std::string> linesOf(const LineList& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.lineCount(); ++i)
        lines.emplace_back(list.lineAt(i));
    return lines;
}

// The empty name is tried alongside the named locales.
const char* const kLocales[] = {"en_US", "zh_CN", "", "cs_CZ", "da_DK", "lt_LT"};

} // namespace

// For 150 lines all 22,500 ordered pairs are checked, so equal lines must share a rank and unequal
// ones must be ranked in compareLines order.
TEST(CollationRanks, AgreeWithCompareLinesOnEveryPair)
{
    for (const char* locale : kLocales) {
        SCOPED_TRACE(locale);
        const InLocale inLocale(locale);
        std::mt19937_64 random(1);
        for (int trial = 0; trial < 6; ++trial) {
            // Even trials use mostly ASCII lines, odd ones keep every piece.
            const std::vector<std::string> lines = makeLines(random, 150, 60, trial % 2 == 0);
            const LineViews views(lines.begin(), lines.end());
            for (RankPath path : {RankPath::Automatic, RankPath::IcuOnly}) {
                const RankedLines ranked = rankLines(views, *asciiCollation(), path);
                for (size_t i = 0; i < lines.size(); ++i) {
                    // Records stay in input order: the payload of record i is i, which is what
                    // lets ranked.records[i] stand for lines[i] below.
                    ASSERT_EQ(recordPayload(ranked.records[i]), i);
                    for (size_t j = 0; j < lines.size(); ++j) {
                        // Each rank is cast to int before subtracting, so a smaller rank minus a
                        // larger one is negative rather than wrapping as an unsigned difference.
                        const int byRank = sign(static_cast<int>(recordRank(ranked.records[i])) -
                                                static_cast<int>(recordRank(ranked.records[j])));
                        ASSERT_EQ(byRank, sign(compareLines(lines[i], lines[j])))
                            << "'" << lines[i] << "' vs '" << lines[j] << "'";
                    }
                }
            }
        }
    }
}

TEST(CollationRanks, LargeListsRankDenselyInTwoThreads)
{
    std::mt19937_64 random(2);
    // 150,000 lines from a pool of 40,000, so most pool lines occur several times, often with
    // their case changed.
    const std::vector<std::string> lines = makeLines(random, 150000, 40000, true);
    const LineViews views(lines.begin(), lines.end());
    const RankedLines ranked = rankLines(views, *asciiCollation());
    // One flag per rank below ranked.distinct; the ranks are dense when every flag is set, running
    // 0 to distinct - 1 with no gap.
    std::vector<bool> used(ranked.distinct, false);
    for (uint64_t record : ranked.records) {
        ASSERT_LT(recordRank(record), ranked.distinct);
        used[recordRank(record)] = true;
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
    // All pairs of 150,000 lines would be too many, so 20,000 random pairs are sampled against
    // compareLines.
    for (int n = 0; n < 20000; ++n) {
        const size_t i = random() % lines.size(), j = random() % lines.size();
        const int byRank =
            sign(static_cast<int>(recordRank(ranked.records[i])) - static_cast<int>(recordRank(ranked.records[j])));
        ASSERT_EQ(byRank, sign(compareLines(lines[i], lines[j]))) << "'" << lines[i] << "' vs '" << lines[j] << "'";
    }
}

// Three lists get the same lines, and each LineList sort must give exactly what referenceQuickSort
// with compareLines gives, including where equal lines end up.
TEST(LineListSort, EveryWayOfSortingFollowsTheProcedure)
{
    for (const char* locale : kLocales) {
        SCOPED_TRACE(locale);
        const InLocale inLocale(locale);
        std::mt19937_64 random(3);
        for (int trial = 0; trial < 20; ++trial) {
            // The count may be 0, which tries empty lists; the pool size is at least 1.
            std::vector<std::string> lines = makeLines(random, random() % 400, 1 + random() % 80, trial % 2 == 0);
            LineList sorted, unique, grouped;
            for (const std::string& line : lines) {
                sorted.addLine(line);
                unique.addLine(line);
                grouped.addLine(line);
            }

            // Keys of each line (here its last piece of text), sorted as a list of keys tagged with
            // the line's index would sort them.
            std::vector<std::string> keyText;
            for (const std::string& line : lines)
                keyText.push_back(line.substr(line.size() / 2));
            // Tagging with the index lets the expected lines be read back in key order; the
            // comparator looks only at the key, so the index breaks no tie.
            std::vector<std::pair<std::string, size_t>> tagged;
            for (size_t i = 0; i < lines.size(); ++i)
                tagged.emplace_back(keyText[i], i);
            // referenceQuickSort is given inclusive bounds 0 and size - 1, so it is called only on
            // a nonempty range.
            if (!tagged.empty())
                referenceQuickSort(tagged, 0, static_cast<int>(tagged.size()) - 1,
                                   [](const auto& a, const auto& b) { return compareLines(a.first, b.first); });
            std::vector<std::string> expectedGrouped;
            for (const auto& [key, index] : tagged)
                expectedGrouped.push_back(lines[index]);
            // keyText must outlive the views passed here.
            grouped.sortByKeys(LineViews(keyText.begin(), keyText.end()));
            EXPECT_EQ(linesOf(grouped), expectedGrouped);

            // lines is sorted in place and becomes the expected order for both sorted and unique.
            if (!lines.empty())
                referenceQuickSort(lines, 0, static_cast<int>(lines.size()) - 1,
                                   [](const std::string& a, const std::string& b) { return compareLines(a, b); });
            sorted.sortLines();
            EXPECT_EQ(linesOf(sorted), lines);
            std::vector<std::string> firstOfEach;
            // In the sorted lines equal lines are adjacent, so comparing with the last kept line
            // keeps the first of each run, which sortDroppingRepeats must keep too.
            for (const std::string& line : lines)
                if (firstOfEach.empty() || compareLines(firstOfEach.back(), line) != 0)
                    firstOfEach.push_back(line);
            unique.sortDroppingRepeats();
            EXPECT_EQ(linesOf(unique), firstOfEach);
        }
    }
}

// The ranks that make the procedure peel one record a pass: each pass finds the largest rank of its range in
// the middle, so the pivot is swapped to the end and the rest is partitioned again.
std::vector<uint32_t> pivotAdversary(size_t n)
{
    // at maps each position to the record now held there, starting as the identity.
    std::vector<size_t> at(n);
    std::vector<uint32_t> ranks(n, 0);
    for (size_t k = 0; k < n; ++k)
        at[k] = k;
    // From the largest rank down, each step swaps the middle and last positions of 0..last, then
    // gives rank last to the record now at last; n must be at least 1, since n - 1 is unsigned.
    // For n = 3: at becomes {0, 2, 1} and ranks[1] = 2, then {2, 0, 1} and ranks[0] = 1, so ranks
    // = {1, 2, 0}, the largest in the middle.
    for (size_t last = n - 1; last > 0; --last) {
        std::swap(at[last / 2], at[last]);
        ranks[at[last]] = static_cast<uint32_t>(last);
    }
    return ranks;
}

// Each record packs a shaped rank with its starting index as payload, and the comparator sees only
// the rank, so matching the reference vector exactly means ties must end in the order the
// reference procedure leaves them.
TEST(ExactQuickSort, MovesRecordsAsTheProcedureDoes)
{
    std::mt19937_64 random(4);
    using Shape = uint32_t (*)(size_t k, size_t n, std::mt19937_64 & random);
    struct Case {
        const char* name;
        Shape shape;
        bool quadratic; // for the procedure as written, so tried on fewer records
    };
    const Case cases[] = {
        {"three values", [](size_t, size_t, std::mt19937_64& r) { return static_cast<uint32_t>(r() % 3); }, false},
        {"n/4 values", [](size_t, size_t n, std::mt19937_64& r) { return static_cast<uint32_t>(r() % (n / 4 + 1)); },
         false},
        {"all equal", [](size_t, size_t, std::mt19937_64&) { return 7u; }, false},
        {"ascending runs", [](size_t k, size_t, std::mt19937_64&) { return static_cast<uint32_t>(k / 5); }, false},
        {"descending", [](size_t k, size_t n, std::mt19937_64&) { return static_cast<uint32_t>((n - k) / 2); }, false},
        {"organ pipe", [](size_t k, size_t n, std::mt19937_64&) { return static_cast<uint32_t>(std::min(k, n - k)); },
         true},
        {"a sorted list twice",
         [](size_t k, size_t n, std::mt19937_64&) { return static_cast<uint32_t>(k % (n / 2 + 1)); }, true},
        // A sorted list with repeats, then a copy with a few lines changed: runs of ties inside the lopsided passes.
        {"a near copy",
         [](size_t k, size_t n, std::mt19937_64& r) {
             // For n = 200, half = 101: k = 50 gets 50 / 3 = 16, and k = 150 gets (150 % 101) / 3
             // = 16 too unless, one time in sixteen, a random rank below 101; r() is drawn only
             // once k reaches half.
             const size_t half = n / 2 + 1;
             return static_cast<uint32_t>(k < half || r() % 16 != 0 ? (k % half) / 3 : r() % half);
         },
         true},
        {"the pivot adversary", [](size_t k, size_t n, std::mt19937_64&) { return pivotAdversary(n)[k]; }, true},
        {"the pivot adversary with ties", [](size_t k, size_t n, std::mt19937_64&) { return pivotAdversary(n)[k] / 4; },
         true},
        // Mirror images, whose middle items are the smallest of their ranges.
        {"a descending list twice",
         [](size_t k, size_t n, std::mt19937_64&) { return static_cast<uint32_t>(n / 2 - k % (n / 2 + 1)); }, true},
        {"the pivot adversary upside down",
         [](size_t k, size_t n, std::mt19937_64&) { return static_cast<uint32_t>(n - 1 - pivotAdversary(n)[k]); },
         true},
    };
    // Sizes run from the smallest nontrivial range up to 400,000; cases marked quadratic stop at
    // 5,000.
    for (size_t n : {size_t{2}, size_t{3}, size_t{17}, size_t{200}, size_t{5000}, size_t{400000}})
        for (const auto& [name, shape, quadratic] : cases) {
            if (quadratic && n > 5000)
                continue;
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(n) + " records");
            std::vector<uint64_t> records(n);
            for (size_t k = 0; k < n; ++k)
                records[k] = sortRecord(shape(k, n, random), static_cast<uint32_t>(k));
            std::vector<uint64_t> expected = records;
            // The comparator returns the sign of the rank difference as (a > b) - (a < b); ranks 3
            // and 7 give 0 - 1 = -1.
            referenceQuickSort(expected, 0, static_cast<int>(n) - 1, [](uint64_t a, uint64_t b) {
                return sign(static_cast<int>(recordRank(a) > recordRank(b)) -
                            static_cast<int>(recordRank(a) < recordRank(b)));
            });
            // One and two threads must give the same arrangement.
            for (unsigned threads : {1u, 2u}) {
                std::vector<uint64_t> got = records;
                exactQuickSort(got.data(), got.size(), threads);
                EXPECT_EQ(got, expected) << threads << " threads";
            }
            // Every range through the block index, and the switch to it at a few depths on the way.
            for (unsigned depth : {0u, 1u, 5u}) {
                std::vector<uint64_t> got = records;
                // Each depth must still give the reference arrangement.
                exactQuickSortPastDepth(got.data(), got.size(), 2, depth);
                EXPECT_EQ(got, expected) << "block index from depth " << depth;
            }
        }
}

// Sorting a large adversarial input must not take the procedure's quadratic time; a ctest timeout catches a
// regression, no timing is asserted. The result is checked against a stable sort where equal ranks cannot differ.
TEST(ExactQuickSort, SortsLopsidedInputsOfAMillionRecords)
{
    // With a million records, quadratic time would run far past the ctest timeout.
    const size_t n = 1000000;
    const std::vector<uint32_t> adversary = pivotAdversary(n);
    for (int shape = 0; shape < 2; ++shape) {
        std::vector<uint64_t> records(n);
        for (size_t k = 0; k < n; ++k)
            records[k] = sortRecord(shape == 0 ? adversary[k] : static_cast<uint32_t>(k % (n / 2)), 0);
        std::vector<uint64_t> expected = records;
        std::sort(expected.begin(), expected.end());
        exactQuickSort(records.data(), records.size());
        EXPECT_EQ(records, expected) << (shape == 0 ? "the pivot adversary" : "a sorted list twice");
    }
}
