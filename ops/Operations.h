// The nineteen list operations, and the table through which the window and the command line find and
// run them. An operation is a function of a run (its request, its catalogue, its progress) that
// returns its report; the frame around it is runOperation's.
#pragma once

#include "run/Progress.h"
#include "run/Request.h"
#include "run/Run.h"

#include <string>
#include <string_view>
#include <vector>

namespace listora {

// Reorganising
std::string groupByDomain(Run& run);
std::string sortAddresses(Run& run);
std::string splitOutput(Run& run);
std::string mergeFiles(Run& run);
std::string removeDuplicates(Run& run);

// Filtering
std::string excludeList(Run& run);
std::string deleteByKeywords(Run& run);
std::string dropInvalidAddresses(Run& run);
std::string onePerDomain(Run& run);
std::string extractNewAddresses(Run& run);
std::string extractContaining(Run& run);

// Extraction and rewriting
std::string extractFromText(Run& run);
std::string stripIllegalChars(Run& run);
std::string extractUserNames(Run& run);
std::string extractDomains(Run& run);
std::string appendSuffix(Run& run);
std::string toUpperCase(Run& run);
std::string toLowerCase(Run& run);
std::string countAddresses(Run& run);

// The cleaning recipe (see CleanSteps)
std::string clean(Run& run);

// How the window shows an operation, as data. The names are component names: each control's object
// name, and the key of its caption in the catalogue and in language files.
struct OperationRow {
    const char* button = nullptr;     // the button that runs it
    const char* number = nullptr;     // the label numbering its row; none: a blank cell of the same width
    const char* tooltipKey = nullptr; // the catalogue key of the button's tooltip
    // Beside the button, left to right: the inputs it reads and the notes that explain it. The window
    // knows its inputs by these names; any other name is a note.
    std::vector<const char*> controls{};
    const char* noteBelow = nullptr; // a note on a line of its own beneath the row
    const char* panel = nullptr;     // a framed panel around the row
    bool joinsRowAbove = false;      // its button follows the button of the row before, unnumbered
    bool shownAtFirst = true;        // false: only once the user asks for every operation
};

// What a host needs to know of an operation: its name, what it reads of a request, how to run it.
struct Operation {
    const char* name;    // as on the command line: "merge-files"
    const char* summary; // one line for the command line's help
    std::string (*perform)(Run& run);
    bool needsOutput = true;
    // Writes the output path and nothing else: no numbered files, no deleted-lines file beside it.
    bool writesOneFile = true;
    // The request fields it reads besides the sources and the output path.
    bool usesExcludePath = false;
    bool usesKeywords = false;
    bool usesSuffix = false;
    bool usesLinesPerFile = false;
    bool usesAppend = false;
    bool usesCounts = false;
    // What it does with a record's key column when the sources are read as records; KeyUse::None
    // refuses records.
    KeyUse keyUse = KeyUse::None;
    bool usesCleanSteps = false; // reads Request::clean
    OperationRow row{};
};

// Every operation, in the order of the window's list tab.
const std::vector<Operation>& allOperations();
// The cleaning recipe, which has a tab of its own in the window rather than a row of the list tab.
const Operation& cleanOperation();
// The operation of that name, the cleaning recipe included; nullptr when there is none.
const Operation* findOperation(std::string_view name);
// The operation that runs that function. Asking for one that is not in the table is a fault of the
// caller's: it throws std::logic_error.
const Operation& operationOf(std::string (*perform)(Run& run));

// Runs an operation in the frame: the input check, the operation, and whatever stops it, turned into
// a result. `progress` (may be null) hears how far it got and may cancel it.
Result runOperation(const Operation& operation, const Request& request, const Catalogue& texts,
                    ProgressSink* progress = nullptr);

} // namespace listora
