#include "io/LineReader.h"
#include "list/LineList.h"
#include "text/TextCase.h"

#include "fakes/TempDir.h"

#include <gtest/gtest.h>

using namespace listora;
using listora::testing::TempDir;

namespace {

const LetterChange kUpper{upperPlainAsciiInPlace, appendUpperAscii};

std::vector<std::string> readPieceByPiece(const std::string& path)
{
    std::vector<std::string> lines;
    forEachLineBatch(path, [&lines](const LineBatch& batch) {
        for (const std::string_view line : batch)
            lines.emplace_back(line);
    });
    return lines;
}

std::vector<std::string> splitWhole(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::string_view line : splitTextLines(text))
        lines.emplace_back(line);
    return lines;
}

} // namespace

// Read a piece at a time, a file gives exactly the lines the whole text gives, whatever falls on the
// border of two pieces: a CR whose LF opens the next piece, a lone CR, a line
// that runs through several pieces, a NUL byte. Counted and copied with CR LF breaks, it gives the
// same lines.
TEST(LineReader, GivesTheLinesOfTheWholeTextAcrossPieces)
{
    constexpr size_t kPiece = kLineReaderPiece; // its multiples are the borders of pieces
    const std::string filler(kPiece - 3, 'x');
    struct Row {
        const char* name;
        std::string text;
    };
    const Row rows[] = {
        {"CR LF split by the border", filler + "ab\r\ncd"},
        {"lone CR on the border", filler + "ab\rcd\n"},
        {"LF CR on the border", filler + "a\n\rb"},
        {"line through three pieces", "first\n" + std::string(2 * kPiece + 10, 'y') + "\nlast"},
        {"nul and final break", std::string("a\0b\r\n", 5) + filler + "\r\n"},
        {"empty", ""},
        {"breaks only, CR LF and LF CR", "\r\n\n\r\r\n\n"},
        {"CR LF lines then an LF one", "a\r\nb\r\nc\nd"},
        {"a GBK line among plain ones", filler + "ab\r\nx\xD6\xD0y\r\nzz\r\n"},
        {"line ending on the border, LF in the next piece", std::string(kPiece - 1, 'z') + "\r\nw\r"},
    };
    TempDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.write("lines.txt", row.text);
        EXPECT_EQ(readPieceByPiece(path), splitWhole(row.text));
        const std::vector<std::string> lines = splitWhole(row.text);
        EXPECT_EQ(countLinesOfFile(path), lines.size());
        std::string copied, saved;
        EXPECT_EQ(copyLinesOfFile(path, [&copied](std::string_view bytes) { copied += bytes; }), lines.size());
        for (const std::string& line : lines)
            saved += line + "\r\n";
        EXPECT_EQ(copied, saved);
        // Changed as they pass, the lines are those the change makes of each line.
        std::string upper, expected;
        EXPECT_EQ(copyLinesOfFile(
                      path, [&upper](std::string_view bytes) { upper += bytes; }, &kUpper),
                  lines.size());
        for (const std::string& line : lines)
            expected += upperAscii(line) + "\r\n";
        EXPECT_EQ(upper, expected);
    }
}

TEST(LineReader, ReadsUtf16LikeTheLineList)
{
    TempDir dir;
    const std::string path = dir.write("wide.txt", std::string("\xFF\xFE"
                                                               "a\0\r\0\n\0b\0",
                                                               10));
    LineList list;
    list.loadLines(path);
    ASSERT_EQ(list.lineCount(), 2);
    EXPECT_EQ(readPieceByPiece(path), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(countLinesOfFile(path), 2u);
}
