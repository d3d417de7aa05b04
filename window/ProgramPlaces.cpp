#include "window/ProgramPlaces.h"

#include "io/FileIo.h"
#include "io/OutputBatch.h"
#include "text/TextRoutines.h"

#include <QCoreApplication>

#include <cstdlib>

namespace listora {
namespace {

const char kSettingsName[] = "tools-setting.ini";
const char kLanguageName[] = "ToolsBig5.ini";

std::string userConfigFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') // XDG says a relative path is to be ignored
        return withTrailingSlash(xdg);
    const char* home = std::getenv("HOME");
    return withTrailingSlash(home ? home : "") + ".config/";
}

// A folder the system's packages install programs into: a program there is installed, never a
// portable copy, even when it may write there (as root may).
bool isSystemProgramFolder(const std::string& folder)
{
    for (const char* system : {"/usr/", "/bin/", "/sbin/"})
        if (folder.rfind(system, 0) == 0)
            return true;
    return false;
}

} // namespace

ProgramPlaces ProgramPlaces::standard()
{
    return {withTrailingSlash(QCoreApplication::applicationDirPath().toStdString()), userConfigFolder() + "listora/"};
}

std::string ProgramPlaces::settingsPath() const
{
    const bool portable =
        !programFolder.empty() && !isSystemProgramFolder(programFolder) && folderAcceptsNewFiles(programFolder);
    return (portable ? programFolder : configFolder) + kSettingsName;
}

std::string ProgramPlaces::languageFilePath() const
{
    for (const std::string& folder : {programFolder, configFolder}) {
        if (!folder.empty() && regularFileExists(folder + kLanguageName))
            return folder + kLanguageName;
    }
    return {};
}

} // namespace listora
