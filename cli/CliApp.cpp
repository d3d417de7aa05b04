#include "cli/CliApp.h"

#include "cli/LanguageFiles.h"
#include "cli/TerminalProgress.h"
#include "list/FileIo.h"
#include "ops/Operations.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <ostream>

namespace listora {
namespace {

// The values one operation's subcommand collects.
struct CliValues {
    std::vector<std::string> sources;
    std::string out;
    std::string exclude;
    std::string keywords;
    std::string suffix = ",";
    std::string lines = "200000";
    std::string language;
    bool append = false;
    bool count = false;
};

CLI::App* addOperation(CLI::App& app, const Operation& op, CliValues& values)
{
    CLI::App* sub = app.add_subcommand(op.name, op.summary);
    sub->add_option("SOURCE", values.sources, "source files, in order")->type_name("FILE");
    sub->add_option("-o,--out", values.out, "output file")->type_name("FILE");
    sub->add_option("--lang", values.language,
                    "language file whose texts replace the messages, or a shipped one: en, zh_TW")
        ->type_name("FILE");
    if (op.usesExcludePath)
        sub->add_option("--exclude", values.exclude, "file of addresses to exclude")->type_name("FILE");
    if (op.usesKeywords)
        sub->add_option("--keywords", values.keywords, "keywords separated by commas")->type_name("TEXT");
    if (op.usesSuffix)
        sub->add_option("--suffix", values.suffix, "text appended to every line (default \",\")")->type_name("TEXT");
    if (op.usesLinesPerFile)
        sub->add_option("--lines", values.lines, "lines per file (default 200000)")->type_name("N");
    if (op.usesAppend)
        sub->add_flag("--append", values.append, "merge into the existing output file");
    if (op.usesCounts)
        sub->add_flag("--count", values.count, "write each domain's count and order by it");
    return sub;
}

// A whole number of at least 1, or 0 for any other text.
int positiveWholeNumber(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 1 ? value : 0;
}

// A message as a terminal shows it: the CR that joins message lines becomes a line feed.
std::string terminalText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            out += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n')
            out += '\n';
    }
    return out;
}

int exitStatusOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Done:
        return 0;
    case Outcome::Failed:
        return 1;
    case Outcome::Cancelled:
        return 130; // as a shell reports a command ended by Ctrl+C
    case Outcome::Refused:
    case Outcome::Error:
        break;
    }
    return 2;
}

int runOperation(const Operation& op, const CliValues& values, std::ostream& out, std::ostream& err,
                 TerminalProgress* progress)
{
    Request request;
    request.sources = values.sources;
    request.outputPath = values.out;
    request.excludePath = values.exclude;
    request.keywords = values.keywords;
    request.suffix = values.suffix;
    request.append = values.append;
    request.withCounts = values.count;
    if (op.usesLinesPerFile) {
        request.linesPerFile = positiveWholeNumber(values.lines);
        if (request.linesPerFile < 1) {
            err << "listora-cli: --lines must be a whole number of at least 1\n";
            return 2;
        }
    }
    Catalogue texts;
    texts.registerMessages();
    if (!values.language.empty()) {
        if (!regularFileExists(values.language)) {
            err << "listora-cli: no language file at " << values.language << '\n';
            return 2;
        }
        texts.loadLanguageFile(values.language, "ToolsFrm");
    }

    const Result result = runOperation(op, request, texts, progress);
    if (progress)
        progress->erase();
    if (result.outcome == Outcome::Done)
        out << terminalText(result.message) << '\n' << std::flush;
    else if (result.outcome == Outcome::Error)
        err << "listora-cli: " << terminalText(result.message) << '\n' << std::flush;
    else if (!result.message.empty())
        err << terminalText(result.message) << '\n' << std::flush;
    return exitStatusOf(result.outcome);
}

} // namespace

int runCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err, TerminalProgress* progress)
{
    CLI::App app{"Listora: tidy lists of e-mail addresses kept in text files, one address per line.\n"
                 "Runs one operation on the SOURCE files and writes the result to the --out file.",
                 "listora-cli"};
    app.require_subcommand(1);
    app.get_formatter()->column_width(28);
    CliValues values;
    std::vector<std::pair<CLI::App*, const Operation*>> subcommands;
    for (const Operation& op : allOperations())
        subcommands.emplace_back(addOperation(app, op, values), &op);
    std::string templateLanguage;
    CLI::App* languageTemplate = addLanguageTemplateCommand(app, templateLanguage);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        app.exit(e, out, err);
        return 2;
    }
    if (languageTemplate->parsed())
        return printLanguageTemplate(templateLanguage, out, err);
    values.language = languageFileArgument(values.language);
    for (const auto& [sub, op] : subcommands)
        if (sub->parsed())
            return runOperation(*op, values, out, err, progress);
    return 2;
}

} // namespace listora
