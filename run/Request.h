// What a host asks of an operation, and what it gets back.
#pragma once

#include "csv/RecordOptions.h"
#include "io/Backups.h"
#include "io/LineEndings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace listora {

// The steps of the cleaning recipe (clean), in the order they run, and the files it reads and writes
// besides the sources and the output.
struct CleanSteps {
    bool trim = true;                        // blanks at both ends of a line (or key)
    bool dropBlank = true;                   // lines blank once trimmed
    bool lower = false;                      // lower-case the whole address
    bool dropMalformed = true;               // lines that are not plainly written addresses
    bool fixTypos = false;                   // correct slips in the domains of well-known providers
    bool dropRole = false;                   // role accounts: admin@, noreply@, postmaster@...
    std::string dropDomainsPath{};           // a file of domains to drop, their subdomains with them
    std::vector<std::string> excludePaths{}; // files of addresses to drop (bounces, unsubscribes)
    bool removeDuplicates = true;            // keep the first of equal addresses
    bool onePerDomain = false;               // keep the first address of each domain
    bool sort = false;                       // sort the result as sort-addresses does
    std::string rejectedPath{};              // where each removed line goes with its reason; blank: nowhere
    std::string reportJsonPath{};            // where the counts go as JSON; blank: nowhere
};

// The inputs of one run. Every text is taken as typed: nothing is trimmed here.
struct Request {
    std::vector<std::string> sources{}; // the source list, one path per entry, in order
    std::string outputPath{};
    std::string excludePath{};            // the file of lines to leave out (exclude-list, extract-new-addresses)
    std::string keywords{};               // comma-separated (delete-by-keywords, extract-containing)
    std::string suffix = ",";             // appended to every line (append-suffix)
    int linesPerFile = 200000;            // lines of each numbered file (split-output)
    bool append = false;                  // merge into the existing output file (extract-user-names, extract-domains)
    bool withCounts = false;              // write each domain's count and order by it (extract-domains)
    BackupMode backup = BackupMode::None; // how a file an output replaces is kept
    RecordOptions records{}; // read the sources as records keyed by a column; unused when its column is blank
    CleanSteps clean{};
    LineEnding lineEnding = LineEnding::CrLf; // what ends every line of every output
};

enum class Outcome {
    Done,      // the report says what was written
    Refused,   // an input is missing or unusable; nothing was written
    Failed,    // a file could not be read or written; the message names it
    Cancelled, // the host asked the run to stop; nothing was replaced
    Error,     // something unexpected stopped the run; the message is its text
};

// Why lines read were left out of the output: a stable id for programs reading a report, and the
// catalogue key of its words for people.
struct RemovalReason {
    const char* id;
    const char* textKey;
};
inline constexpr RemovalReason kDuplicateLines{"duplicate", "WhyDuplicate"};
inline constexpr RemovalReason kExcludedLines{"excluded", "WhyExcluded"};
inline constexpr RemovalReason kKeywordLines{"keyword", "WhyKeyword"};
inline constexpr RemovalReason kLinesWithoutKeyword{"no-keyword", "WhyNoKeyword"};
inline constexpr RemovalReason kBlankLines{"blank", "WhyBlank"};
inline constexpr RemovalReason kMalformedLines{"malformed", "WhyMalformed"};
inline constexpr RemovalReason kSameDomainLines{"same-domain", "WhySameDomain"};
inline constexpr RemovalReason kRoleAccountLines{"role-account", "WhyRole"};
inline constexpr RemovalReason kBlockedDomainLines{"blocked-domain", "WhyBlocked"};
// Why lines written were changed.
inline constexpr RemovalReason kTypoFixedLines{"typo-fixed", "WhyTypoFixed"};

struct Removal {
    RemovalReason reason;
    int64_t lines = 0;
};

// What a written file is to the run that wrote it.
enum class FileRole {
    Output,        // the output path
    SplitPart,     // one of the numbered files a split writes
    DeletedLines,  // the _Del file beside the output
    RejectedLines, // the lines a clean removed or fixed, with their reasons
};

struct WrittenFile {
    std::string path; // as the request named it
    FileRole role = FileRole::Output;
    int64_t lines = 0;
    bool replaced = false; // a file was there before the run
    std::string backup{};  // where that file is kept; empty when it is not
};

struct Result {
    Outcome outcome = Outcome::Done;
    // The report, or what stopped the run, in the catalogue's words; lines are joined by a CR. Empty
    // when nothing is to be said.
    std::string message{};
    // The lines the sources held, the lines written to the output (all parts of a split; not the
    // deleted lines) and those left out, by reason. Where an operation keeps or drops whole source
    // lines, read = written + every removal. Zero unless the run is done.
    int64_t linesRead = 0;
    int64_t linesWritten = 0;
    std::vector<Removal> removed{};
    std::vector<Removal> changed{}; // lines written changed, by reason (a clean's fixed typos)
    // Records whose row has another number of fields than the first, kept as they are; only for a run
    // that read its sources as records.
    std::optional<int64_t> raggedRecords{};
    std::vector<WrittenFile> filesWritten{}; // the files in place, in the order they were written
    // Said beside the report, never in it: how many files a run wrote, say, and what it found amiss
    // (`noticeWarns`). Lines are joined by a CR; empty when nothing is to be said.
    std::string notice{};
    bool noticeWarns = false;
    // The keyword text as the run used it (trimmed and upper-cased); the window shows it in the box.
    std::optional<std::string> keywordsUsed{};

    std::vector<std::string> writtenPaths() const; // the paths of filesWritten
};

const char* fileRoleName(FileRole role); // "output", "split-part", "deleted-lines"

} // namespace listora
