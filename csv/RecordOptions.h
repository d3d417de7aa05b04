// How an operation reads its sources as records of a table, keyed by one column.
#pragma once

#include <string>

namespace listora {

// How the sources are read as records. A blank column means they are plain lines.
struct RecordOptions {
    std::string column{};        // a header name (letter case ignored) or a number counted from 1
    bool header = false;         // the first record is a header; always so for a column given by name
    char delimiter = 0;          // 0: sniffed from each file's first line
    std::string excludeColumn{}; // the exclude file's key column; blank: the exclude file is plain lines

    bool inUse() const { return !column.empty(); }
};

} // namespace listora
