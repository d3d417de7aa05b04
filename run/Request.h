// What a host asks of an operation, and what it gets back.
#pragma once

#include "csv/RecordOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace listora {

// The inputs of one run. Every text is taken as typed: nothing is trimmed here.
struct Request {
    std::vector<std::string> sources{}; // the source list, one path per entry, in order
    std::string outputPath{};
    std::string excludePath{}; // the file of lines to leave out (exclude-list, extract-new-addresses)
    std::string keywords{};    // comma-separated (delete-by-keywords, extract-containing)
    std::string suffix = ",";  // appended to every line (append-suffix)
    int linesPerFile = 200000; // lines of each numbered file (split-output)
    bool append = false;       // merge into the existing output file (extract-user-names, extract-domains)
    bool withCounts = false;   // write each domain's count and order by it (extract-domains)
    RecordOptions records{};   // read the sources as records keyed by a column; unused when its column is blank
};

enum class Outcome {
    Done,      // the report says what was written
    Refused,   // an input is missing or unusable; nothing was written
    Failed,    // a file could not be read or written; the message names it
    Cancelled, // the host asked the run to stop; nothing was replaced
    Error,     // something unexpected stopped the run; the message is its text
};

struct Result {
    Outcome outcome = Outcome::Done;
    // The report, or what stopped the run, in the catalogue's words; lines are joined by a CR. Empty
    // when nothing is to be said.
    std::string message{};
    std::vector<std::string> filesWritten{}; // in the order they were written
    // The keyword text as the run used it (trimmed and upper-cased); the window shows it in the box.
    std::optional<std::string> keywordsUsed{};
};

} // namespace listora
