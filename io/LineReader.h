// Reading the lines of a file or stream piece by piece, for operations that never need the whole list:
// memory holds one piece (and one line that spans pieces) at a time. The lines are exactly those
// LineList::loadLines gives, a file in UTF-16 included.
#pragma once

#include "io/FileIo.h"
#include "io/OutputBatch.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// How many bytes the readers read at a time: a line that crosses a multiple of it spans two pieces.
inline constexpr size_t kLineReaderPiece = size_t{1} << 18;

// The text of a file or stream a piece at a time, as the line readers read it: a file in UTF-16 comes
// whole, turned into UTF-8 without its byte-order mark.
class TextPieces
{
public:
    // Opens the file; FileError when it cannot be opened or read.
    explicit TextPieces(const std::string& path);
    ~TextPieces();
    TextPieces(const TextPieces&) = delete;
    TextPieces& operator=(const TextPieces&) = delete;

    // The next piece, which the caller may change in place until the next call; empty at the end.
    struct Piece {
        char* bytes;
        size_t size;
    };
    Piece next();
    bool isStream() const;

private:
    const std::string m_path;
    std::unique_ptr<PieceReader> m_reader;
    std::unique_ptr<char[]> m_buffer;
    FileBytes m_converted; // the whole text of a file in UTF-16
    size_t m_ready = 0;    // bytes of the first piece not handed over yet
    bool m_first = true;
};

// The lines of one piece, in order; the views stay valid only during the call that hands them over.
using LineBatch = std::vector<std::string_view>;

// Hands the lines of the file to `take` a piece at a time, in order. FileError when the file cannot be
// read, or holds a line longer than 4 GiB ("file too large", as the line list refuses it).
void forEachLineBatch(const std::string& path, const std::function<void(const LineBatch& lines)>& take);

// A change of the letters of every line that keeps its length: bytewise over text of plain ASCII, or
// line by line for any other text.
struct LetterChange {
    void (*asciiInPlace)(char* bytes, size_t size);
    void (*appendLine)(std::string_view line, std::string& out);
};

// Writes the lines of the file to `sink` as a line list would save them, each followed by CR LF (and
// changed by `change`, when given), and returns how many there are; memory holds a piece at a time.
uint64_t copyLinesOfFile(const std::string& path, const ByteSink& sink, const LetterChange* change = nullptr);

// How many lines the file holds, counted as the line list splits them, without keeping any.
uint64_t countLinesOfFile(const std::string& path);

} // namespace listora
