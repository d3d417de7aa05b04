#include "cli/CliApp.h"

#include "cli/CleanFlags.h"
#include "cli/Completion.h"
#include "cli/LanguageFiles.h"
#include "cli/ManualPage.h"
#include "cli/RecordFlags.h"
#include "cli/StandardStreams.h"
#include "cli/TerminalProgress.h"
#include "io/FileIo.h"
#include "io/OutputBatch.h"
#include "lang/FailureReasons.h"
#include "lang/ShippedLanguages.h"
#include "lang/VersionNotice.h"
#include "lang/WindowCaptions.h"
#include "ops/Operations.h"
#include "run/ReportJson.h"
#include "text/TextRoutines.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>

namespace listora {
namespace {

// The values of --line-ending.
const std::vector<std::string> kLineEndings{"crlf", "lf"};

// The values one operation's subcommand collects.
struct CliValues {
    std::vector<std::string> sources;
    std::string out;
    std::string exclude;
    std::string keywords;
    std::string suffix = Request{}.suffix;
    std::string lines = std::to_string(Request{}.linesPerFile);
    std::string language;
    std::string reportJson;
    std::string lineEnding = "crlf";
    std::string backup; // the control word; "true" for a bare --backup
    bool backupGiven = false;
    bool append = false;
    bool count = false;
    RecordFlags records;
    CleanFlags clean;
    bool quiet = false;
};

CLI::App* addOperation(CLI::App& app, const Operation& op, CliValues& values)
{
    CLI::App* sub = app.add_subcommand(op.name, op.summary);
    sub->add_option("SOURCE", values.sources, "source files, in order; - is standard input")->type_name("FILE");
    CLI::Option* out = sub->add_option("-o,--out", values.out, "output file; - is standard output")->type_name("FILE");
    if (!op.needsOutput)
        out->group(""); // accepted, as scripts may pass it, but neither offered in help nor completed
    sub->add_option("--lang", values.language,
                    "language file whose texts replace the messages, or a shipped one: en, zh_TW")
        ->type_name("FILE");
    sub->add_option("--report-json", values.reportJson,
                    "also write what the run did as JSON to FILE; - is standard output")
        ->type_name("FILE");
    sub->add_option("--line-ending", values.lineEnding, "what ends every line written: crlf (the default) or lf")
        ->check(CLI::IsMember(kLineEndings).description("")) // the type name lists the values
        ->type_name("crlf|lf");
    // The report of an operation that writes no file is its result, so that one keeps it.
    if (op.needsOutput)
        sub->add_flag("-q,--quiet", values.quiet, "print no report; failures are still said");
    if (op.needsOutput)
        sub->add_flag("--backup", values.backup,
                      "keep a file the output replaces, as cp does: --backup=simple (FILE~), =numbered "
                      "(FILE.~N~), =existing (the default), =none")
            ->each([&values](const std::string&) { values.backupGiven = true; });
    if (op.usesExcludePath)
        sub->add_option("--exclude", values.exclude, "file of addresses to exclude")->type_name("FILE");
    if (op.usesKeywords)
        sub->add_option("--keywords", values.keywords, "keywords separated by commas")->type_name("TEXT");
    if (op.usesSuffix)
        sub->add_option("--suffix", values.suffix, "text appended to every line (default \"" + Request{}.suffix + "\")")
            ->type_name("TEXT");
    if (op.usesLinesPerFile)
        sub->add_option("--lines", values.lines, "lines per file (default " + CliValues{}.lines + ")")->type_name("N");
    if (op.usesAppend)
        sub->add_flag("--append", values.append, "merge into the existing output file");
    if (op.usesCounts)
        sub->add_flag("--count", values.count, "write each domain's count and order by it");
    if (op.usesCleanSteps)
        addCleanFlags(*sub, values.clean);
    addRecordFlags(*sub, op, values.records);
    return sub;
}

// A whole number of at least 1, or 0 for any other text.
int positiveWholeNumber(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 1 ? value : 0;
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

// "-" names standard input as a source and standard output as the output, as with the GNU tools.
constexpr char kStandardStream[] = "-";

// Why the operation cannot write to standard output, in the catalogue's words; empty when it can.
std::string standardOutputRefusal(const Operation& op, const CliValues& values, const Catalogue& texts)
{
    if (!op.writesOneFile)
        return std::string(op.name) + ' ' + texts.getText("CliManyFiles");
    if (values.append)
        return texts.getText("CliAppendOut");
    return {};
}

// Why the JSON report cannot go where it was asked to, in the catalogue's words; empty when it can. It
// may never take the place of a file the run reads or writes.
std::string reportJsonRefusal(const CliValues& values, const Catalogue& texts)
{
    const std::string& report = values.reportJson;
    if (report.empty())
        return {};
    if (report == kStandardStream)
        return values.out == kStandardStream ? texts.getText("CliJsonBothOut") : "";
    if (!values.out.empty() && values.out != kStandardStream && sameFile(report, values.out))
        return texts.getText("CliJsonIsOut");
    if (!values.exclude.empty() && sameFile(report, values.exclude))
        return texts.getText("CliJsonIsExclude");
    for (const std::string& exclude : values.clean.exclude)
        if (sameFile(report, exclude))
            return texts.getText("CliJsonIsExclude");
    if (!values.clean.rejected.empty() && (report == values.clean.rejected || sameFile(report, values.clean.rejected)))
        return texts.getText("CliJsonIsRejected");
    for (const std::string& source : values.sources)
        if (source != kStandardStream && sameFile(report, source))
            return texts.getText("CliJsonIsSource") + texts.quotedPath(source);
    return {};
}

// Why the rejected lines cannot go where they were asked to; empty when they can. Replacing a file the
// run reads with the lines it removed would leave neither the file nor its kept lines in one place.
std::string rejectedRefusal(const CliValues& values, const Catalogue& texts)
{
    const std::string& rejected = values.clean.rejected;
    if (rejected.empty() || rejected == kStandardStream)
        return {};
    std::vector<std::string> inputs = values.sources;
    inputs.insert(inputs.end(), values.clean.exclude.begin(), values.clean.exclude.end());
    inputs.push_back(values.clean.dropDomains);
    for (const std::string& input : inputs)
        if (!input.empty() && input != kStandardStream && sameFile(rejected, input))
            return texts.getText("CliRejectedIsInput") + texts.quotedPath(input);
    return {};
}

// Writes the JSON report, atomically to a file or to standard output; false when it cannot.
bool writeReportJson(const std::string& path, const std::string& json, const Catalogue& texts, std::ostream& out,
                     std::ostream& err)
{
    if (path == kStandardStream) {
        out << json << std::flush;
        if (out)
            return true;
        err << "listora-cli: " << texts.getText("CliJsonOut") << '\n';
        return false;
    }
    try {
        writeFileAtomically(path, [&json](const ByteSink& sink) { sink(json); });
        return true;
    } catch (const FileError& error) {
        err << "listora-cli: " << texts.getText("CliJsonFail") << texts.quotedPath(error.path())
            << texts.getText("WriteFail2") << reasonText(texts, error) << '\n';
        return false;
    }
}

// A path as the run reads it: "-" is standard input.
std::string inputPath(const std::string& path)
{
    return path == kStandardStream ? "/dev/stdin" : path;
}

// The catalogue in the language the command line asks for, or the exit status of a language file
// that is missing, unreadable or unfit (said on `err`); 0 when the catalogue is ready.
int loadTexts(const std::string& language, Catalogue& texts, std::ostream& err)
{
    texts.registerMessages();
    if (language.empty())
        return 0;
    if (!readableAsFile(language)) {
        err << "listora-cli: " << texts.getText("CliNoLangFile") << texts.quotedPath(language) << '\n';
        return 2;
    }
    // A text that would not format its numbers is refused before anything is written.
    return loadLanguageFile(texts, language, UnfitTexts::RefuseTheFile, err);
}

int runCommand(const Operation& op, const CliValues& values, std::ostream& out, std::ostream& err,
               TerminalProgress* progress)
{
    Catalogue texts;
    if (const int status = loadTexts(values.language, texts, err))
        return status;
    const bool toStandardOutput = values.out == kStandardStream;
    if (toStandardOutput) {
        if (const std::string refusal = standardOutputRefusal(op, values, texts); !refusal.empty()) {
            err << "listora-cli: " << refusal << '\n';
            return 2;
        }
    }
    for (const std::string& refusal : {reportJsonRefusal(values, texts), rejectedRefusal(values, texts)})
        if (!refusal.empty()) {
            err << "listora-cli: " << refusal << '\n';
            return 2;
        }
    const bool readsStandardInput =
        values.exclude == kStandardStream ||
        std::find(values.sources.begin(), values.sources.end(), kStandardStream) != values.sources.end();
    if (readsStandardInput && !standardInputReadable()) {
        err << "listora-cli: " << texts.getText("CliStdinClosed") << '\n';
        return 2;
    }
    if (!op.needsOutput && !values.out.empty())
        err << "listora-cli: " << texts.getText("CliCountNoFile") << texts.quotedPath(values.out) << '\n';
    Request request;
    for (const std::string& source : values.sources)
        request.sources.push_back(inputPath(source));
    request.outputPath = toStandardOutput ? "/dev/stdout" : op.needsOutput ? values.out : std::string();
    request.excludePath = inputPath(values.exclude);
    request.keywords = values.keywords;
    request.suffix = values.suffix;
    request.append = values.append;
    request.withCounts = values.count;
    if (op.usesCleanSteps) {
        request.clean = cleanStepsOf(values.clean);
        if (request.clean.rejectedPath == kStandardStream) {
            if (toStandardOutput) {
                err << "listora-cli: " << texts.getText("CliRejectedBothOut") << '\n';
                return 2;
            }
            request.clean.rejectedPath = "/dev/stdout";
        }
    }
    if (values.backupGiven) {
        const std::optional<BackupMode> mode = backupModeNamed(values.backup == "true" ? "" : values.backup);
        if (!mode) {
            err << "listora-cli: " << texts.getText("CliBackupBad") << '\n';
            return 2;
        }
        request.backup = *mode;
    }
    if (const std::string refusal = recordOptionsOf(values.records, request.records, texts); !refusal.empty()) {
        err << "listora-cli: " << refusal << '\n';
        return 2;
    }
    request.lineEnding = values.lineEnding == "lf" ? LineEnding::Lf : LineEnding::CrLf;
    if (op.usesLinesPerFile) {
        request.linesPerFile = positiveWholeNumber(values.lines);
        if (request.linesPerFile < 1) {
            err << "listora-cli: " << texts.getText("CliLinesBad") << '\n';
            return 2;
        }
    }

    if (progress)
        progress->useTexts(texts);
    const Result result = runOperation(op, request, texts, progress);
    if (progress)
        progress->erase();
    const bool jsonToStandardOutput = values.reportJson == kStandardStream;
    if (!values.reportJson.empty() &&
        !writeReportJson(values.reportJson, resultJson(op.name, result, texts), texts, out, err))
        return result.outcome == Outcome::Done ? 1 : exitStatusOf(result.outcome);
    if (result.outcome == Outcome::Done && values.quiet)
        return 0;
    if (result.outcome == Outcome::Done) {
        // With the output (or the JSON report) on standard output, however it is named, the report goes
        // beside the errors and leaves it clean.
        const bool reportToErrors = (op.needsOutput && isStandardOutput(values.out)) || jsonToStandardOutput;
        std::ostream& report = reportToErrors ? err : out;
        report << withLineFeeds(result.message) << '\n' << std::flush;
        if (!report) { // a report that cannot be written is a failure, not a quiet success
            err << "listora-cli: " << texts.getText(reportToErrors ? "CliReportErr" : "CliReportOut") << '\n';
            return 1;
        }
        if (!result.notice.empty())
            err << withLineFeeds(result.notice) << '\n' << std::flush;
    } else if (result.outcome == Outcome::Error) {
        err << "listora-cli: " << withLineFeeds(result.message) << '\n' << std::flush;
    } else if (!result.message.empty()) {
        err << withLineFeeds(result.message) << '\n' << std::flush;
    }
    return exitStatusOf(result.outcome);
}

// The catalogue for what is said before the command line is parsed, in the language its --lang names
// (or the built-in one when that cannot be read).
Catalogue textsOfCommandLine(int argc, const char* const* argv)
{
    Catalogue texts;
    texts.registerMessages();
    for (int n = 1; n < argc; ++n) {
        const std::string word = argv[n];
        std::string language;
        if (word == "--lang" && n + 1 < argc)
            language = argv[n + 1];
        else if (word.rfind("--lang=", 0) == 0)
            language = word.substr(7);
        language = languageFileArgument(language);
        if (!language.empty() && regularFileExists(language)) {
            try {
                texts.loadLanguageFile(language, kMainWindowName);
            } catch (const FileError&) {
            }
        }
    }
    return texts;
}

// The first word when it is neither a command nor an option of listora-cli itself; empty otherwise.
std::string unknownFirstWord(const CLI::App& app, int argc, const char* const* argv)
{
    if (argc < 2)
        return {};
    const std::string word = argv[1];
    for (const char* own : {"-h", "--help", "--help-all", "--version"})
        if (word == own)
            return {};
    for (const CLI::App* command : app.get_subcommands({}))
        if (command->get_name() == word)
            return {};
    return word;
}

// The codes of the shipped languages, which --lang also takes: "en", "zh_TW".
std::vector<std::string> shippedLanguageCodes()
{
    std::vector<std::string> codes;
    for (const ShippedLanguage& language : shippedLanguages(runningProgramFolder()))
        codes.push_back(language.code);
    return codes;
}

} // namespace

int runCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err, TerminalProgress* progress)
{
    CLI::App app{"Listora: tidy lists of e-mail addresses kept in text files, one address per line.\n"
                 "Runs one operation on the SOURCE files and writes the result to the --out file.",
                 "listora-cli"};
    app.require_subcommand(1);
    std::string version = versionNotice(app.get_name(), LISTORA_VERSION);
    version.pop_back(); // the flag ends it with a line break of its own
    app.set_version_flag("--version", version);
    app.set_help_all_flag("--help-all", "Print this help message with the options of every operation and exit");
    app.get_formatter()->column_width(28);
    CliValues values;
    std::vector<std::pair<CLI::App*, const Operation*>> subcommands;
    for (const Operation& op : allOperations())
        subcommands.emplace_back(addOperation(app, op, values), &op);
    subcommands.emplace_back(addOperation(app, cleanOperation(), values), &cleanOperation());
    CLI::App* completion = app.add_subcommand("completion", "print a bash completion script for listora-cli");
    completion->group("Other commands");
    std::string templateLanguage;
    CLI::App* languageTemplate = addLanguageTemplateCommand(app, templateLanguage);
    languageTemplate->group("Other commands");
    // Writes the manual page at build time; the empty group keeps it out of the help.
    CLI::App* manual = app.add_subcommand("manual-page", "print the manual page of listora-cli");
    manual->group("");

    const Catalogue commandLineTexts = textsOfCommandLine(argc, argv);
    if (const std::string unknown = unknownFirstWord(app, argc, argv); !unknown.empty()) {
        err << "listora-cli: " << commandLineTexts.getText("CliUnknown") << unknown << '\n';
        return 2;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e, out, err);
        if (const int failed = finishWriting(out, commandLineTexts, err))
            return failed; // help or version text that could not be written
        return status == 0 ? 0 : 2;
    }
    if (languageTemplate->parsed())
        return printLanguageTemplate(templateLanguage, out, err);
    values.language = languageFileArgument(values.language);
    for (const auto& [sub, op] : subcommands)
        if (sub->parsed())
            return runCommand(*op, values, out, err, progress);
    if (completion->parsed()) {
        const OptionValues completed{{"--lang", shippedLanguageCodes()}, {"--line-ending", kLineEndings}};
        out << bashCompletion(app, completed);
        return finishWriting(out, commandLineTexts, err);
    }
    if (manual->parsed()) {
        out << manualPage(app);
        return finishWriting(out, commandLineTexts, err);
    }
    return 2;
}

} // namespace listora
