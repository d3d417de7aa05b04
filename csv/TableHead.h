// The first rows of a table file, read from its head only: enough to show a table's columns and a
// preview of its records before a run, however large the file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace listora {

struct TableHead {
    char delimiter = ',';
    std::vector<std::vector<std::string>> rows; // the first row first, each a row of fields
};

// At most `maxRows` rows from the first `maxBytes` bytes of a regular file, parsed as its records
// are (sniffed delimiter, byte-order mark, quotes, UTF-16 turned into UTF-8). A row the byte limit
// cuts short is left out. Anything but a regular file (a pipe, a device, a folder), and a file that
// cannot be read, gives no rows: a look at a file never waits on it or fails.
TableHead readTableHead(const std::string& path, size_t maxRows, size_t maxBytes = 64 * 1024);

} // namespace listora
