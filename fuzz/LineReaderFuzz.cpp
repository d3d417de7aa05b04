// Reads arbitrary bytes from a file piece by piece and checks that every piece-by-piece reader gives
// the lines that reading the whole file gives, with the bytes set across the border of two pieces.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "io/FileIo.h"
#include "io/LineReader.h"
#include "list/LineList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace listora;
using listora::fuzz::check;
using listora::fuzz::fileWith;
using listora::fuzz::placedText;

namespace {

// The lines of the whole file as the line list reads them, or nothing when it refuses the file.
std::optional<std::vector<std::string>> wholeFileLines(const std::string& path)
{
    try {
        LineList list;
        list.loadLines(path);
        std::vector<std::string> lines;
        for (int i = 0; i < list.lineCount(); ++i)
            lines.emplace_back(list.lineAt(i));
        return lines;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::string>> pieceByPieceLines(const std::string& path)
{
    try {
        std::vector<std::string> lines;
        forEachLineBatch(path,
                         [&lines](const LineBatch& batch) { lines.insert(lines.end(), batch.begin(), batch.end()); });
        return lines;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text = placedText(data, size);
    const std::string& path = fileWith(text);

    const std::optional<std::vector<std::string>> whole = wholeFileLines(path);
    check(pieceByPieceLines(path) == whole);
    if (!whole)
        return 0;
    check(countLinesOfFile(path) == whole->size());
    std::string copied;
    const uint64_t copiedCount = copyLinesOfFile(path, [&copied](std::string_view bytes) { copied += bytes; });
    std::string expected;
    for (const std::string& line : *whole)
        expected += line + "\r\n";
    check(copiedCount == whole->size() && copied == expected);
    return 0;
}
