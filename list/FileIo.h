// Whole-file reading and safe whole-file writing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace listora {

// Reads a whole file; TFileError when it cannot be opened or read.
std::string ReadWholeFile(const std::string& path);

// Receives the bytes of a file being written, in pieces.
using TByteSink = std::function<void(std::string_view bytes)>;

// Writes a file so that a failure leaves any previous file untouched: the bytes go to a temporary
// file in the same folder, which then replaces the target. A device or pipe is written in place.
// `produce` is called once and hands its bytes to the sink. TFileError on any failure.
void WriteFileAtomically(const std::string& path, const std::function<void(const TByteSink&)>& produce);

// Whether a regular file (not a folder) exists at the path, taken exactly as given.
bool RegularFileExists(const std::string& path);

} // namespace listora
