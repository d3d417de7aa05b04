// The built-in captions of the main window's controls, under their component keys. The window is built
// with them and a language file replaces them; the command line lists them for translators, so they
// live here, where no Qt is needed.
#pragma once

#include "lang/Catalogue.h"

#include <string>
#include <string_view>

namespace listora {

// The main window's name: it begins every component key and names the language file's section.
inline constexpr char kMainWindowName[] = "ToolsFrm";
// The window's caption, which "FormCaption" holds by default.
inline constexpr char kEditionCaption[] = "Listora--专用版";

// The caption a control is built with, by its component key ("ToolsFrm.Button6"); empty for a control
// built blank. The status bar's is its panels' texts joined by commas.
std::string_view builtInCaption(std::string_view componentKey);

// Registers every caption under its component key, then "FormCaption": the texts the window's collect
// pass registers, in a fixed order.
void registerWindowCaptions(Catalogue& catalogue);

// A line of a language file cannot hold a line break, so a caption's line breaks are written "\n"
// there. The caption a language-file value stands for:
std::string captionFromLanguageFile(std::string_view value);
// A text as a language-file value: line breaks written "\n", and quoted where the reader would lose
// blanks or quotes at its ends.
std::string languageFileValue(std::string_view text);

} // namespace listora
