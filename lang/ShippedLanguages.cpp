#include "lang/ShippedLanguages.h"

#include "io/FileIo.h"
#include "lang/ProfileFile.h"
#include "lang/WindowCaptions.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace listora {
namespace {

namespace fs = std::filesystem;

// Where the shipped files may lie: beside the program (a copy of it with its data), in the share folder
// next to its bin folder (installed anywhere, and the build tree), then in the data folders of the
// XDG base directories (installed under /usr or /usr/local).
std::vector<std::string> languageFolders(const std::string& programFolder)
{
    std::vector<std::string> folders;
    if (!programFolder.empty()) {
        folders.push_back(programFolder + "translations/");
        folders.push_back(programFolder + "../share/listora/translations/");
    }
    const char* home = std::getenv("XDG_DATA_HOME");
    if (home && *home == '/')
        folders.push_back(std::string(home) + "/listora/translations/");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string_view list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    while (!list.empty()) {
        const std::string_view dir = list.substr(0, list.find(':'));
        if (!dir.empty() && dir.front() == '/') // relative entries are to be ignored
            folders.push_back(std::string(dir) + "/listora/translations/");
        list.remove_prefix(std::min(list.size(), dir.size() + 1));
    }
    return folders;
}

} // namespace

std::string runningProgramFolder()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string() + "/";
}

std::vector<ShippedLanguage> shippedLanguages(const std::string& programFolder)
{
    std::vector<ShippedLanguage> languages;
    for (const std::string& folder : languageFolders(programFolder)) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const fs::path& path = it->path();
            if (path.extension() != ".ini" || !regularFileExists(path.string()))
                continue;
            std::string name;
            try {
                name = ProfileSection(readWholeFile(path.string()), kMainWindowName).value("LanguageName");
            } catch (const FileError&) {
                continue; // a file that cannot be read is no language to offer
            }
            const std::string code = path.stem().string();
            languages.push_back({code, name.empty() ? code : name, path.string()});
        }
        if (!languages.empty())
            break;
    }
    std::sort(languages.begin(), languages.end(),
              [](const ShippedLanguage& a, const ShippedLanguage& b) { return a.code < b.code; });
    return languages;
}

std::string shippedLanguageFile(const std::string& programFolder, std::string_view code)
{
    for (const ShippedLanguage& language : shippedLanguages(programFolder))
        if (language.code == code)
            return language.path;
    return {};
}

} // namespace listora
