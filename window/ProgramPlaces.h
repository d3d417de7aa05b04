// Where the window keeps its settings file and looks for its language file.
#pragma once

#include <string>

namespace listora {

struct ProgramPlaces {
    std::string programFolder; // the executable's folder, ending in "/"
    std::string configFolder;  // the user's configuration folder for Listora, ending in "/"

    // The executable's folder and $XDG_CONFIG_HOME/listora/ (default ~/.config/listora/).
    static ProgramPlaces standard();

    // "tools-setting.ini" beside the executable in a portable copy: outside the system's program
    // folders (/usr, /bin, /sbin) and where new files can be written (the same test the writer
    // applies); otherwise in the configuration folder.
    std::string settingsPath() const;
    // The first "ToolsBig5.ini" that exists, beside the executable then in the configuration folder;
    // empty when there is none.
    std::string languageFilePath() const;
};

} // namespace listora
