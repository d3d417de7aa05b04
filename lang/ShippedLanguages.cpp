#include "lang/ShippedLanguages.h"

#include "lang/ProfileFile.h"
#include "lang/WindowCaptions.h"
#include "list/FileIo.h"

#include <algorithm>
#include <filesystem>

namespace listora {
namespace {

namespace fs = std::filesystem;

const char* const kLanguageFolders[] = {"translations/", "../share/listora/translations/"};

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
    if (programFolder.empty())
        return languages;
    for (const char* folder : kLanguageFolders) {
        std::error_code error;
        for (fs::directory_iterator it(programFolder + folder, error), end; !error && it != end; it.increment(error)) {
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
