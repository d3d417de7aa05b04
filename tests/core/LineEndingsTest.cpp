#include "io/LineEndings.h"

#include <gtest/gtest.h>

using namespace listora;

namespace {

// The bytes the filter passes on when `pieces` are written one after another.
std::string filtered(const std::vector<std::string>& pieces)
{
    std::string written;
    withLfLineEndings([&](const ByteSink& sink) {
        for (const std::string& piece : pieces)
            sink(piece);
    })([&](std::string_view bytes) { written.append(bytes); });
    return written;
}

} // namespace

// A CR LF may be cut between two pieces; a CR not followed by LF is kept, even at the very end.
TEST(LineEndings, LfTurnsEveryCrLfIntoLfWhereverThePiecesAreCut)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"a\r\nb\r\n"}, "a\nb\n"},
        {{"a\r", "\nb\r", "\n"}, "a\nb\n"},
        {{"a\r", "", "\n"}, "a\n"},
        {{"a\r", "b\r\n"}, "a\rb\n"},
        {{"a\r\r\n"}, "a\r\n"},
        {{"a\r"}, "a\r"},
        {{"\r\n\r\n", "\r", "\r", "\n"}, "\n\n\r\n"},
        {{}, ""},
    };
    for (const auto& [pieces, expected] : cases)
        EXPECT_EQ(filtered(pieces), expected) << ::testing::PrintToString(pieces);
}
