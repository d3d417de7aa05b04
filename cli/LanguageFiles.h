// Language files on the command line: the template for translators, and --lang taking the name of a
// shipped language as well as a path.
#pragma once

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace listora {

class Catalogue;

// The subcommand "language-template [--lang FILE]": every key of the language file with its built-in
// text, or with its text in FILE, ready to translate. `language` receives the --lang value.
CLI::App* addLanguageTemplateCommand(CLI::App& app, std::string& language);
int printLanguageTemplate(const std::string& language, std::ostream& out, std::ostream& err);

// What loading a language file does with a text whose directives do not fit its numbers.
enum class UnfitTexts { KeepBuiltIn, RefuseTheFile };
// Loads the file into `texts`: 0 when done; otherwise says why on `err` and returns the exit status,
// 1 for a file that cannot be read and 2 for one refused for its unfit texts.
int loadLanguageFile(Catalogue& texts, const std::string& path, UnfitTexts unfit, std::ostream& err);

// The language file a --lang value names: a file at that path, otherwise the shipped language of that
// code ("en", "zh_TW"); the value itself when it names neither, for the caller to refuse.
std::string languageFileArgument(const std::string& value);

} // namespace listora
