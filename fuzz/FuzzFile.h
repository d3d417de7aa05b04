// A file in memory for the fuzzed runs that read files, rewritten for each run.
#pragma once

#include "fuzz/FuzzCheck.h"
#include "io/LineReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

namespace listora::fuzz {

// One file for every run, holding `text` now. It is named through the process's number: the readers
// take /proc/self/fd/N for the descriptor itself, read on from where the last read ended.
inline const std::string& fileWith(const std::string& text)
{
    static const int fd = ::memfd_create("fuzzed", MFD_CLOEXEC);
    static const std::string path = "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(fd);
    check(fd >= 0 && ::ftruncate(fd, 0) == 0);
    check(::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()));
    return path;
}

// The fuzzed bytes after the first, which places them: with its high bit set, at the start of the text
// (where a byte-order mark and the first line count); otherwise ending a filler of the readers' first
// piece that many bytes before its end, so that they lie across the border of two pieces.
inline std::string placedText(const uint8_t* data, size_t size)
{
    std::string text;
    if ((data[0] & 0x80) == 0)
        text.assign(kLineReaderPiece - data[0], 'x');
    text.append(reinterpret_cast<const char*>(data + 1), size - 1);
    return text;
}

} // namespace listora::fuzz
