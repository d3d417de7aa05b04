// Standard input, output and error as the command line meets them: closed at start, the same file as
// an output, failing on write.
#pragma once

#include <iosfwd>
#include <string>

namespace listora {

class Catalogue;

// Opens /dev/null on any of descriptors 0 to 2 that is closed, as the GNU tools do, so that no file
// the program opens takes its number. Each is opened the wrong way round (standard input write-only,
// the others read-only), so that using it still fails as the closed one would have.
void openClosedStandardDescriptors();

// Whether standard input can be read: it was open when the program started.
bool standardInputReadable();

// Whether the path is "-" or names the file standard output writes to, however it is spelt.
bool isStandardOutput(const std::string& path);

// Flushes `out`: 0 when all was written, otherwise says the write error on `err` and returns 1.
int finishWriting(std::ostream& out, const Catalogue& texts, std::ostream& err);

} // namespace listora
