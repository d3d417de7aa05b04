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
struct CliInputs {
    std::optional<Input> exclude = std::nullopt;  // --exclude FILE
    std::optional<Input> keywords = std::nullopt; // --keywords TEXT
    bool suffix = false;                          // --suffix TEXT into Edit2
    bool lines = false;                           // --lines N into SpinEdit1
    std::optional<Input> append = std::nullopt;   // --append
    bool count = false;                           // --count into CheckBox1
};

struct CliOperation {
    const char* name;
    void (*run)(RunFrame&);
    const char* summary;
    CliInputs inputs;
    bool available;
};

const CliOperation kOperations[] = {
    {"merge-files", mergeFiles, "write every line of every source, in order", {}, true},
    {"group-by-domain", groupByDomain, "write the addresses of each domain together, domains sorted", {}, true},
    {"sort-addresses", sortAddresses, "write the lines sorted, letter case ignored", {}, true},
    {"split-output", splitOutput, "cut the lines into numbered files of --lines lines", {.lines = true}, true},
    {"remove-duplicates", removeDuplicates, "write the lines sorted, each once", {}, true},
    {"exclude-list",
     excludeList,
     "drop the lines found in the --exclude file",
     {.exclude = Input::edtExceptFile},
     true},
    {"delete-by-keywords",
     deleteByKeywords,
     "drop lines containing --keywords, keeping them in a _Del file",
     {.keywords = Input::Edit1},
     true},
    {"append-suffix", appendSuffix, "append --suffix to every line", {.suffix = true}, true},
    {"extract-from-text", extractFromText, "find the addresses inside arbitrary text", {}, true},
    {"to-upper-case", toUpperCase, "upper-case the letters of every line", {}, true},
    {"to-lower-case", toLowerCase, "lower-case the letters of every line", {}, true},
    {"strip-illegal-chars", stripIllegalChars, "remove the characters no address may hold", {}, true},
    {"extract-user-names", extractUserNames, "write the distinct user names, sorted", {.append = Input::cbxUser}, true},
    {"extract-domains",
     extractDomains,
     "write the distinct domains, optionally with --count",
     {.append = Input::cbxDomain, .count = true},
     true},
    {"drop-invalid-addresses", dropInvalidAddresses, "drop the lines that are not plainly written addresses", {}, true},
    {"count-addresses", countAddresses, "count the lines of the sources; writes nothing", {}, true},
    {"one-per-domain", onePerDomain, "keep one address of each domain", {}, true},
    {"extract-new-addresses",
     extractNewAddresses,
     "keep the lines missing from the --exclude file",
     {.exclude = Input::edtExceptFile2},
     true},
    {"extract-containing",
     extractContaining,
     "keep the distinct lines containing --keywords",
     {.keywords = Input::edtGet},
     true},
};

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

CLI::App* addOperation(CLI::App& app, const CliOperation& op, CliValues& values)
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

bool isPositiveWholeNumber(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 1;
}

int runOperation(const CliOperation& op, const CliValues& values, std::ostream& out, std::ostream& err)
{
    if (!op.available) {
        err << "listora-cli: " << op.name << " is not available yet\n";
        return 2;
    }
    if (op.inputs.lines && !isPositiveWholeNumber(values.lines)) {
        err << "listora-cli: --lines must be a whole number of at least 1\n";
        return 2;
    }
    ConsoleFrame frame(out, err);
    if (!values.language.empty()) {
        if (!regularFileExists(values.language)) {
            err << "listora-cli: no language file at " << values.language << '\n';
            return 2;
        }
        frame.mutableLanguage().loadLanguageFile(values.language, "ToolsFrm");
    }
    frame.setSources(values.sources);
    frame.setInputText(Input::edtOutAddr, values.out);
    if (op.inputs.exclude)
        frame.setInputText(*op.inputs.exclude, values.exclude);
    if (op.inputs.keywords)
        frame.setInputText(*op.inputs.keywords, values.keywords);
    frame.setInputText(Input::Edit2, values.suffix);
    frame.setInputText(Input::SpinEdit1, values.lines);
    if (op.inputs.append)
        frame.setChecked(*op.inputs.append, values.append);
    frame.setChecked(Input::CheckBox1, values.count);
    op.run(frame);
    return frame.exitStatus();
}

} // namespace

int runCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    CLI::App app{"Listora: tidy lists of e-mail addresses kept in text files, one address per line.\n"
                 "Runs one operation on the SOURCE files and writes the result to the --out file.",
                 "listora-cli"};
    app.require_subcommand(1);
    app.get_formatter()->column_width(28);
    CliValues values;
    std::vector<std::pair<CLI::App*, const CliOperation*>> subcommands;
    for (const CliOperation& op : kOperations)
        subcommands.emplace_back(addOperation(app, op, values), &op);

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
                return runOperation(*op, values, out, err);
    } catch (const FileError& e) {
        err << "listora-cli: " << e.what() << '\n';
        return 1; // a file that had to be read could not be
    } catch (const std::exception& e) {
        err << "listora-cli: " << e.what() << '\n';
        return 2;
    }
    return 2;
}

} // namespace listora
