/*
 * Adds and prints the language-template subcommand, loads a language file into a catalogue while
 * reporting exit statuses, and turns a --lang value into a path. printLanguageTemplate resolves
 * the value with languageFileArgument and checks that a regular file exists there. It then loads
 * that file with loadLanguageFile, so its texts replace the built-in ones, and only after that
 * writes every key.
 */
#include "cli/LanguageFiles.h"

#include "cli/StandardStreams.h"

#include "io/FileIo.h"
#include "lang/Catalogue.h"
#include "lang/FailureReasons.h"
#include "lang/ShippedLanguages.h"
#include "lang/WindowCaptions.h"

#include <CLI/CLI.hpp>

#include <ostream>
#include <vector>

namespace listora {

CLI::App* addLanguageTemplateCommand(CLI::App& app, std::string& language)
{
    CLI::App* command = app.add_subcommand(
        "language-template", "print every key of a language file with its built-in text, to translate from");
    command->add_option("--lang", language, "print the texts of this language file instead (a path, or en, zh_TW)")
        ->type_name("FILE");
    return command;
}

int printLanguageTemplate(const std::string& language, std::ostream& out, std::ostream& err)
{
    // Holds both the window captions and the messages, so the template lists the keys of both; a
    // file loaded below overrides some of them.
    Catalogue texts;
    registerWindowCaptions(texts);
    texts.registerMessages();
    if (!language.empty()) {
        const std::string path = languageFileArgument(language);
        if (!regularFileExists(path)) {
            err << "listora-cli: " << texts.getText("CliNoLangFile") << texts.quotedPath(language) << '\n';
            return 2;
        }
        // With KeepBuiltIn, refused texts do not change the status, so only an unreadable file
        // stops the template, with status 1.
        if (const int status = loadLanguageFile(texts, path, UnfitTexts::KeepBuiltIn, err))
            return status;
    }
    out << "; A language file for Listora, in UTF-8. Translate the text after each equals sign; a key\n"
           "; left out keeps its built-in text. In captions, \\n stands for a line break.\n"
           "; LanguageName is the language's own name, Locale the language of Qt's dialogs (as en or zh_TW).\n"
        << '[' << kMainWindowName << "]\n";
    for (const std::string& key : texts.keys())
        out << key << '=' << languageFileValue(texts.getText(key)) << '\n';
    // Status 1 when the output could not take everything written.
    return finishWriting(out, texts, err);
}

int loadLanguageFile(Catalogue& texts, const std::string& path, UnfitTexts unfit, std::ostream& err)
{
    try {
        const std::vector<std::string> refused = texts.loadLanguageFile(path, kMainWindowName);
        // The decision comes after the load returns: each refused key is added to the one error
        // line, then status 2.
        if (unfit == UnfitTexts::RefuseTheFile && !refused.empty()) {
            err << "listora-cli: " << texts.quotedPath(path) << ": " << texts.getText("CliLangUnfit");
            for (const std::string& key : refused)
                err << ' ' << key;
            err << '\n';
            return 2;
        }
    } catch (const FileError& error) {
        err << "listora-cli: " << texts.getText("CliLangRead") << texts.quotedPath(error.path())
            << texts.getText("ReadFail2") << reasonText(texts, error) << '\n';
        return 1;
    }
    return 0;
}

std::string languageFileArgument(const std::string& value)
{
    // An existing file wins over a shipped code, so a file named en in the working folder is taken
    // as it stands.
    if (value.empty() || regularFileExists(value))
        return value;
    const std::string shipped = shippedLanguageFile(runningProgramFolder(), value);
    // An unknown code comes back unchanged, so the caller's file check reports the name as it was
    // typed.
    return shipped.empty() ? value : shipped;
}

} // namespace listora
