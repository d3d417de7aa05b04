// Memory for large buffers and tables, with large pages asked for.
#pragma once

#include <cstddef>
#include <memory>

namespace listora {

// Allocates a buffer for bytes about to be written, asking for large pages when it is big: a list of
// millions of lines then costs a few page faults instead of thousands.
std::unique_ptr<char[]> allocateBytes(size_t size);
// Asks for large pages for memory not yet touched.
void adviseLargePages(void* start, size_t size);

} // namespace listora
