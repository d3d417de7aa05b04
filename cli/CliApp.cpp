#include "cli/CliApp.h"

#include "cli/ConsoleFrame.h"
#include "list/FileIo.h"
#include "ops/Ops.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <optional>
#include <ostream>
#include <sstream>

namespace listora {
namespace {

// Which of the window's inputs an operation takes from the command line.
struct TCliInputs {
    std::optional<TInput> exclude = std::nullopt;  // --exclude FILE
    std::optional<TInput> keywords = std::nullopt; // --keywords TEXT
    bool suffix = false;                           // --suffix TEXT into Edit2
    bool lines = false;                            // --lines N into SpinEdit1
    std::optional<TInput> append = std::nullopt;   // --append
    bool count = false;                            // --count into CheckBox1
};

struct TCliOperation {
    const char* name;
    void (*run)(TRunFrame&);
    const char* summary;
    TCliInputs inputs;
    bool available;
};

const TCliOperation kOperations[] = {
    {"merge-files", MergeFiles, "write every line of every source, in order", {}, true},
    {"group-by-domain", GroupByDomain, "write the addresses of each domain together, domains sorted", {}, true},
    {"sort-addresses", SortAddresses, "write the lines sorted, letter case ignored", {}, true},
    {"split-output", SplitOutput, "cut the lines into numbered files of --lines lines", {.lines = true}, true},
    {"remove-duplicates", RemoveDuplicates, "write the lines sorted, each once", {}, true},
    {"exclude-list",
     ExcludeList,
     "drop the lines found in the --exclude file",
     {.exclude = TInput::edtExceptFile},
     true},
    {"delete-by-keywords",
     DeleteByKeywords,
     "drop lines containing --keywords, keeping them in a _Del file",
     {.keywords = TInput::Edit1},
     true},
    {"append-suffix", AppendSuffix, "append --suffix to every line", {.suffix = true}, true},
    {"extract-from-text", ExtractFromText, "find the addresses inside arbitrary text", {}, true},
    {"to-upper-case", ToUpperCase, "upper-case the letters of every line", {}, true},
    {"to-lower-case", ToLowerCase, "lower-case the letters of every line", {}, true},
    {"strip-illegal-chars", StripIllegalChars, "remove the characters no address may hold", {}, true},
    {"extract-user-names",
     ExtractUserNames,
     "write the distinct user names, sorted",
     {.append = TInput::cbxUser},
     true},
    {"extract-domains",
     ExtractDomains,
     "write the distinct domains, optionally with --count",
     {.append = TInput::cbxDomain, .count = true},
     true},
    {"drop-invalid-addresses", DropInvalidAddresses, "drop the lines that are not plainly written addresses", {}, true},
    {"count-addresses", CountAddresses, "count the lines of the sources; writes nothing", {}, true},
    {"one-per-domain", OnePerDomain, "keep one address of each domain", {}, true},
    {"extract-new-addresses",
     ExtractNewAddresses,
     "keep the lines missing from the --exclude file",
     {.exclude = TInput::edtExceptFile2},
     true},
    {"extract-containing",
     ExtractContaining,
     "keep the distinct lines containing --keywords",
     {.keywords = TInput::edtGet},
     true},
};

// The values one operation's subcommand collects.
struct TCliValues {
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

CLI::App* AddOperation(CLI::App& app, const TCliOperation& op, TCliValues& values)
{
    CLI::App* sub = app.add_subcommand(op.name, op.summary);
    sub->add_option("SOURCE", values.sources, "source files, in order")->type_name("FILE");
    sub->add_option("-o,--out", values.out, "output file")->type_name("FILE");
    sub->add_option("--lang", values.language, "language file whose texts replace the messages")->type_name("FILE");
    if (op.inputs.exclude)
        sub->add_option("--exclude", values.exclude, "file of addresses to exclude")->type_name("FILE");
    if (op.inputs.keywords)
        sub->add_option("--keywords", values.keywords, "keywords separated by commas")->type_name("TEXT");
    if (op.inputs.suffix)
        sub->add_option("--suffix", values.suffix, "text appended to every line (default \",\")")->type_name("TEXT");
    if (op.inputs.lines)
        sub->add_option("--lines", values.lines, "lines per file (default 200000)")->type_name("N");
    if (op.inputs.append)
        sub->add_flag("--append", values.append, "merge into the existing output file");
    if (op.inputs.count)
        sub->add_flag("--count", values.count, "write each domain's count and order by it");
    return sub;
}

bool IsPositiveWholeNumber(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 1;
}

int RunOperation(const TCliOperation& op, const TCliValues& values, std::ostream& out, std::ostream& err)
{
    if (!op.available) {
        err << "listora-cli: " << op.name << " is not available yet\n";
        return 2;
    }
    if (op.inputs.lines && !IsPositiveWholeNumber(values.lines)) {
        err << "listora-cli: --lines must be a whole number of at least 1\n";
        return 2;
    }
    TConsoleFrame frame(out, err);
    if (!values.language.empty()) {
        if (!RegularFileExists(values.language)) {
            err << "listora-cli: no language file at " << values.language << '\n';
            return 2;
        }
        frame.MutableLanguage().LoadLanguageFile(values.language, "ToolsFrm");
    }
    frame.SetSources(values.sources);
    frame.SetInputText(TInput::edtOutAddr, values.out);
    if (op.inputs.exclude)
        frame.SetInputText(*op.inputs.exclude, values.exclude);
    if (op.inputs.keywords)
        frame.SetInputText(*op.inputs.keywords, values.keywords);
    frame.SetInputText(TInput::Edit2, values.suffix);
    frame.SetInputText(TInput::SpinEdit1, values.lines);
    if (op.inputs.append)
        frame.SetChecked(*op.inputs.append, values.append);
    frame.SetChecked(TInput::CheckBox1, values.count);
    op.run(frame);
    return frame.ExitStatus();
}

} // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    CLI::App app{"Listora: tidy lists of e-mail addresses kept in text files, one address per line.\n"
                 "Runs one operation on the SOURCE files and writes the result to the --out file.",
                 "listora-cli"};
    app.require_subcommand(1);
    app.get_formatter()->column_width(28);
    TCliValues values;
    std::vector<std::pair<CLI::App*, const TCliOperation*>> subcommands;
    for (const TCliOperation& op : kOperations)
        subcommands.emplace_back(AddOperation(app, op, values), &op);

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
    try {
        for (const auto& [sub, op] : subcommands)
            if (sub->parsed())
                return RunOperation(*op, values, out, err);
    } catch (const TFileError& e) {
        err << "listora-cli: " << e.what() << '\n';
        return 1; // a file that had to be read could not be
    } catch (const std::exception& e) {
        err << "listora-cli: " << e.what() << '\n';
        return 2;
    }
    return 2;
}

} // namespace listora
