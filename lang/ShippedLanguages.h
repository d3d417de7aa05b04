// The language files that come with Listora: "translations/CODE.ini" among the program's data.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace listora {

struct ShippedLanguage {
    std::string code; // the file's name without ".ini": "en", "zh_TW"
    std::string name; // the language's own name, from the file's "LanguageName": "English"
    std::string path;
};

// The folder of the running program, ending in "/"; empty when the system does not say.
std::string runningProgramFolder();

// The shipped language files of a program in that folder, by code. They lie in its "translations"
// folder (a copy of the program with its data beside it), in "../share/listora/translations"
// (installed, and in the build tree), or in "listora/translations" of a folder of $XDG_DATA_HOME or
// $XDG_DATA_DIRS; the first of these that holds any counts.
std::vector<ShippedLanguage> shippedLanguages(const std::string& programFolder);
// The shipped file of that code; empty when there is none.
std::string shippedLanguageFile(const std::string& programFolder, std::string_view code);

} // namespace listora
