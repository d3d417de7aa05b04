// The one ordering of lines: locale collation with letter case ignored, reduced to byte-comparable keys.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

class AsciiCollation;

// Collation key of a line: ICU's sort key of the case-folded line without hyphens and apostrophes, then,
// only when the line holds one of them, the sort key of the whole folded line. So hyphen and apostrophe
// weigh less than any other difference ("word sort"). Equal keys mean equal lines; CompareKeys orders them
// as a byte-wise comparison of the two full keys would.
std::string collationKey(std::string_view line);

// Appends the key of `line` to `out` (avoids an allocation per line in bulk work).
void appendCollationKey(std::string_view line, std::string& out);

// Appends the keys of many lines to `out`, one after another; `ends[i]` is where the key of line i ends.
// Large batches are shared among the processor's cores.
void appendCollationKeys(const std::vector<std::string_view>& lines, std::string& out, std::vector<size_t>& ends);

// Appends the key of `line` to `key`, as appendCollationKey does, and tells whether a line of bytes that
// `ascii` covers is equal to it; when one is, `twin` holds it lower-cased (there is only one). `ascii`
// must be the table of the collation in use (asciiCollation()).
bool appendKeyAndAsciiTwin(std::string_view line, const AsciiCollation& ascii, std::string& key, std::string& twin);

// Negative, zero or positive like strcmp, under the collation.
int compareLines(std::string_view a, std::string_view b);

// Compares two keys made by CollationKey: -1, 0 or 1.
int compareKeys(std::string_view a, std::string_view b);

// The ASCII rank table of the collation now in use (see AsciiCollation.h): learned once per locale
// and shared by all threads; a later change of locale makes a new one.
std::shared_ptr<const AsciiCollation> asciiCollation();

// The locale the collation uses: ICU locale id such as "zh_CN", "en_US" or "" for root.
// Taken once from LC_ALL, LC_COLLATE or LANG unless a caller (a test) fixes it first.
void setCollationLocale(const std::string& localeId);
std::string collationLocale();

// The ICU locale id named by POSIX locale variables: the part before "." and "@"; C and POSIX mean root.
std::string localeFromEnvironmentValue(std::string_view posixLocale);

} // namespace listora
