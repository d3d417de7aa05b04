/*
 * Builds a run's result as JSON text by hand. jsonString walks the text one UTF-8 sequence at a
 * time: it copies well-formed multi-byte sequences, escapes single bytes where JSON needs it, and
 * turns any byte that starts no valid sequence into U+FFFD. resultJson strings together the fixed
 * fields, the report split at each CR, the removal and change tallies, and the written files. Each
 * non-empty array puts its entries on lines of their own.
 */
#include "run/ReportJson.h"

#include <algorithm>
#include <cstdio>

namespace listora {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not one.
size_t utf8SequenceLength(std::string_view text)
{
    // Reads bytes as unsigned, so the range checks against 0x80 and above hold even where char is
    // signed.
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead < 0x80)
        return 1;
    // Leads C0 and C1 could only start overlong forms, and F5 or above lies past U+10FFFF, so both
    // fall to the final else and return 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 the second byte must be at least 90 to avoid overlong forms; after F4 it must
        // be at most 8F, keeping code points at or below U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size check comes first, so byte(1) is never read past the end; a sequence cut short by
    // the end of the text counts as malformed.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

void appendEscaped(std::string& out, char c)
{
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        break;
    }
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        char code[8];
        std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
        out += code;
        return;
    }
    out += c;
}

// The report's lines, which a run joins with CR.
std::string reportLines(const std::string& message)
{
    std::string out = "[";
    size_t start = 0;
    // An empty message gives []. Otherwise each CR ends a line, and a trailing CR adds a final
    // empty string, since start then equals the size. Example: "a\rb" gives ["a", "b"], and "a\r"
    // gives ["a", ""].
    while (!message.empty() && start <= message.size()) {
        const size_t stop = std::min(message.find('\r', start), message.size());
        if (start > 0)
            out += ", ";
        out += jsonString(std::string_view(message).substr(start, stop - start));
        start = stop + 1;
    }
    return out + "]";
}

// Lines by reason, as an array of objects.
std::string tallyJson(const std::vector<Removal>& tally, const Catalogue& texts)
{
    std::string out = "[";
    for (size_t i = 0; i < tally.size(); ++i) {
        const Removal& entry = tally[i];
        out += i == 0 ? "\n" : ",\n";
        out += "    {\"reason\": " + jsonString(entry.reason.id) +
               ", \"text\": " + jsonString(texts.getText(entry.reason.textKey)) +
               ", \"lines\": " + std::to_string(entry.lines) + "}";
    }
    return out + (tally.empty() ? "]" : "\n  ]");
}

} // namespace

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    while (!text.empty()) {
        const size_t length = utf8SequenceLength(text);
        if (length == 0) {
            // The bad byte alone is skipped, so the byte after it is tried again as the start of a
            // new sequence.
            out += "\xEF\xBF\xBD";
            text.remove_prefix(1);
        } else if (length == 1) {
            appendEscaped(out, text[0]);
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return out + "\"";
}

const char* outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Done:
        return "done";
    case Outcome::Refused:
        return "refused";
    case Outcome::Failed:
        return "failed";
    case Outcome::Cancelled:
        return "cancelled";
    case Outcome::Error:
        // Falls through to the shared return, which also names any value outside the enumerators
        // "error".
        break;
    }
    return "error";
}

std::string resultJson(std::string_view operation, const Result& result, const Catalogue& texts)
{
    std::string out = "{\n";
    out += "  \"operation\": " + jsonString(operation) + ",\n";
    out += "  \"outcome\": " + jsonString(outcomeName(result.outcome)) + ",\n";
    out += "  \"report\": " + reportLines(result.message) + ",\n";
    out += "  \"read\": " + std::to_string(result.linesRead) + ",\n";
    out += "  \"written\": " + std::to_string(result.linesWritten) + ",\n";
    // "ragged" and "changed" appear only when present or non-empty, while "removed" and "files"
    // are always written, as [] when empty.
    if (result.raggedRecords)
        out += "  \"ragged\": " + std::to_string(*result.raggedRecords) + ",\n";
    out += "  \"removed\": " + tallyJson(result.removed, texts) + ",\n";
    if (!result.changed.empty())
        out += "  \"changed\": " + tallyJson(result.changed, texts) + ",\n";
    out += "  \"files\": [";
    for (size_t i = 0; i < result.filesWritten.size(); ++i) {
        const WrittenFile& file = result.filesWritten[i];
        out += i == 0 ? "\n" : ",\n";
        out += "    {\"path\": " + jsonString(file.path) + ", \"role\": " + jsonString(fileRoleName(file.role)) +
               ", \"lines\": " + std::to_string(file.lines) + ", \"replaced\": " + (file.replaced ? "true" : "false");
        if (!file.backup.empty())
            out += ", \"backup\": " + jsonString(file.backup);
        out += "}";
    }
    out += result.filesWritten.empty() ? "]\n" : "\n  ]\n";
    return out + "}\n";
}

} // namespace listora
