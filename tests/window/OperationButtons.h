// The button of every operation as a user finds it on the list tab, in order: its component name,
// which keys its caption in language files, the operation it runs, and whether it shows at first.
// Written out apart from the table the window is built from, so that a name changed there is caught.
#pragma once

namespace listora::testing {

struct OperationButton {
    const char* button;
    const char* operation;
    bool shownAtFirst;
};

inline constexpr OperationButton kOperationButtons[] = {
    {"Button6", "group-by-domain", true},
    {"Button7", "sort-addresses", true},
    {"Button9", "merge-files", true},
    {"Button8", "split-output", true},
    {"Button10", "remove-duplicates", true},
    {"Button13", "exclude-list", true},
    {"Button15", "delete-by-keywords", true},
    {"Button17", "append-suffix", true},
    {"Button18", "extract-from-text", false},
    {"Button19", "to-upper-case", false},
    {"Button20", "to-lower-case", false},
    {"Button21", "strip-illegal-chars", false},
    {"Button22", "extract-user-names", false},
    {"Button23", "extract-domains", false},
    {"Button24", "drop-invalid-addresses", false},
    {"Button25", "count-addresses", false},
    {"Button26", "one-per-domain", false},
    {"Button27", "extract-new-addresses", false},
    {"Button29", "extract-containing", true},
};

} // namespace listora::testing
