// Language files on the command line: the template for translators, and --lang taking the name of a
// shipped language as well as a path.
#pragma once

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace listora {

// The subcommand "language-template [--lang FILE]": every key of the language file with its built-in
// text, or with its text in FILE, ready to translate. `language` receives the --lang value.
CLI::App* addLanguageTemplateCommand(CLI::App& app, std::string& language);
int printLanguageTemplate(const std::string& language, std::ostream& out, std::ostream& err);

// The language file a --lang value names: a file at that path, otherwise the shipped language of that
// code ("en", "zh_TW"); the value itself when it names neither, for the caller to refuse.
std::string languageFileArgument(const std::string& value);

} // namespace listora
