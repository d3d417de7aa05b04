// Catalogue: the catalogue of every message and caption text, by key, replaceable by a language file.
#pragma once

#include "list/LineList.h"

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace listora {

// A catalogue text whose directives do not fit the arguments given to it.
class FormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class Catalogue
{
public:
    Catalogue();

    // Registers a key with its text; a key already present keeps its first text.
    void setDefaultText(std::string_view key, std::string_view text);
    // The text of a key, letter case of the key ignored; the empty text for an unknown key.
    std::string getText(std::string_view key) const;
    // GetText formatted with the arguments: "%d" (with optional "-", width, ".precision" and "N:" index)
    // takes the next integer, "%%" is a percent sign. Any other directive, or a missing argument, is a
    // FormatError; a translated text never reaches printf.
    std::string getFormattedText(std::string_view key, std::initializer_list<int64_t> args) const;

    // Replaces the text of every registered key by its value in the section of a profile file
    // (the empty text where the file lacks it). An unreadable file blanks every text.
    void loadLanguageFile(const std::string& path, std::string_view section);

    // Registers the message table in its order with the default Chinese texts.
    void registerMessages();

    const LineList& keys() const { return m_keys; }
    const LineList& texts() const { return m_texts; }

private:
    LineList m_keys;  // sorted; tag = position of the key's text in m_texts
    LineList m_texts; // registration order
};

// Formats a text with integer arguments under the rules of GetFormattedText.
std::string formatText(std::string_view format, std::initializer_list<int64_t> args);

} // namespace listora
