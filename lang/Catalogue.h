// The catalogue of every message and caption text, by key, replaceable by a language file.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace listora {

// A catalogue text whose directives do not fit the arguments given to it.
class FormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Read from several threads at once (the window's and a run's) once it is set up: lookups change
// nothing.
class Catalogue
{
public:
    // Registers a key with its text; a key already present keeps its first text.
    void setDefaultText(std::string_view key, std::string_view text);
    // The text of a key, letter case of the key ignored; the empty text for an unknown key.
    std::string getText(std::string_view key) const;
    // GetText formatted with the arguments: "%d" (with optional "-", width, ".precision" and "N:" index)
    // takes the next integer, "%%" is a percent sign. Any other directive, or a missing argument, is a
    // FormatError; a translated text never reaches printf.
    std::string getFormattedText(std::string_view key, std::initializer_list<int64_t> args) const;
    // A path between the texts of "QuoteOpen" and "QuoteClose", so that blanks at its ends show.
    std::string quotedPath(std::string_view path) const;

    // Replaces the text of every registered key by its value in the section of a profile file. A key
    // the file lacks keeps its text, and so does a text to be formatted whose value has directives
    // that do not fit its arguments: those keys are returned, in registration order. FileError when
    // the file cannot be read.
    std::vector<std::string> loadLanguageFile(const std::string& path, std::string_view section);

    // Registers the message table in its order with the default Chinese texts.
    void registerMessages();

    // The keys, as first registered, in the order of registration.
    const std::vector<std::string>& keys() const { return m_keys; }
    bool hasKey(std::string_view key) const;
    // How many texts were registered, those of keys registered twice included.
    int textCount() const { return static_cast<int>(m_texts.size()); }

private:
    std::vector<std::string> m_keys;
    std::vector<std::string> m_texts;                 // in the order of registration
    std::unordered_map<std::string, size_t> m_textOf; // by key with its letters lowered
};

// Formats a text with integer arguments under the rules of GetFormattedText.
std::string formatText(std::string_view format, std::initializer_list<int64_t> args);

} // namespace listora
