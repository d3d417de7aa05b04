#include "window/ProgramPlaces.h"

#include "common/PubUnit.h"
#include "list/FileIo.h"

#include <QCoreApplication>

#include <cstdlib>
#include <unistd.h>

namespace listora {
namespace {

const char kSettingsName[] = "tools-setting.ini";
const char kLanguageName[] = "ToolsBig5.ini";

std::string UserConfigFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') // XDG says a relative path is to be ignored
        return TPub::IncludeBackslash(xdg);
    const char* home = std::getenv("HOME");
    return TPub::IncludeBackslash(home ? home : "") + ".config/";
}

bool FolderWritable(const std::string& folder)
{
    return !folder.empty() && ::access(folder.c_str(), W_OK) == 0;
}

} // namespace

TProgramPlaces TProgramPlaces::Standard()
{
    return {TPub::IncludeBackslash(QCoreApplication::applicationDirPath().toStdString()),
            UserConfigFolder() + "listora/"};
}

std::string TProgramPlaces::SettingsPath() const
{
    return (FolderWritable(programFolder) ? programFolder : configFolder) + kSettingsName;
}

std::string TProgramPlaces::LanguageFilePath() const
{
    for (const std::string& folder : {programFolder, configFolder}) {
        if (!folder.empty() && RegularFileExists(folder + kLanguageName))
            return folder + kLanguageName;
    }
    return {};
}

} // namespace listora
