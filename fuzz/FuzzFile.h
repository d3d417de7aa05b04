// A file in memory for the fuzzed runs that read files, rewritten for each run.
#pragma once

#include "fuzz/FuzzCheck.h"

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

} // namespace listora::fuzz
