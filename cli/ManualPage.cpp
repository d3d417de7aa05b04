/*
 * Writes the troff manual page from the subcommands' own names, descriptions and options, with the
 * fixed sections held as raw troff around them. manualPage looks up the subcommand of each
 * operation in allOperations order and gathers their options, each once, through operationOptions.
 * That list is used twice: beside each operation it names the options that most operations do not
 * take, and in OPTIONS each entry notes which operations take it. Each text taken from the command
 * line passes through roff, so backslashes, minus signs and leading dots print as written.
 */
#include "cli/ManualPage.h"

#include "ops/Operations.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sstream>

namespace listora {
namespace {

// Text as troff prints it: a backslash and a minus are escaped, and no line may start a request.
std::string roff(std::string_view text)
{
    std::string out;
    // Each backslash becomes \e and each minus becomes \-, so "a-b\c" becomes "a\-b\ec".
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        // The check runs after the character is appended. A dot or apostrophe that opens the text
        // or a line gets \& inserted before it, so troff cannot read it as a request: ".x" becomes
        // "\&.x".
        if ((c == '.' || c == '\'') && (out.size() == 1 || out[out.size() - 2] == '\n'))
            out.insert(out.size() - 1, "\\&");
    }
    return out;
}

// The escaped text is wrapped in a font change and closed with \fR, so whatever follows prints in
// roman again.
std::string bold(std::string_view text)
{
    return "\\fB" + roff(text) + "\\fR";
}

std::string italic(std::string_view text)
{
    return "\\fI" + roff(text) + "\\fR";
}

// "\fB\-o\fR, \fB\-\-out\fR \fIFILE\fR": the names of an option and its value.
std::string optionTerm(const CLI::Option& option)
{
    // Short names come before long ones, joined by commas. A type name is added only when the
    // option takes a value and has a name for it, so a flag gets none.
    std::string term;
    for (const std::string& name : option.get_snames())
        term += (term.empty() ? "" : ", ") + bold("-" + name);
    for (const std::string& name : option.get_lnames())
        term += (term.empty() ? "" : ", ") + bold("--" + name);
    if (option.get_type_size() > 0 && !option.get_type_name().empty())
        term += " " + italic(option.get_type_name());
    return term;
}

// One option as the operations share it. option points to the first operation's copy, whose
// description and type name are printed. common means more than half: with 5 operations, 3 takers
// make it common (6 > 5) and 2 do not (4 > 5 fails).
struct OptionUse {
    const CLI::Option* option;
    std::vector<std::string> operations; // the operations that take it
    // Taken by most operations: the table of operations leaves it out.
    bool common(size_t operationCount) const { return operations.size() * 2 > operationCount; }
};

// A description as a sentence: a capital first letter and a full stop.
std::string sentence(std::string text)
{
    // Only an ASCII lower-case first letter is raised. Any other first character is kept, and an
    // empty description prints as a lone full stop.
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return roff(text) + ".";
}

// The operations that take an option, or those that do not, whichever is shorter.
std::string takenBy(const OptionUse& use, const std::vector<const CLI::App*>& operations)
{
    // An option taken by every operation gets no note at all.
    if (use.operations.size() == operations.size())
        return {};
    std::string names;
    for (const CLI::App* command : operations) {
        const bool takes =
            std::find(use.operations.begin(), use.operations.end(), command->get_name()) != use.operations.end();
        // A name is listed when its taking differs from the majority. For a common option the note
        // names the operations that lack it, otherwise those that take it: taken by 4 of 5, it
        // names the one left out.
        if (takes != use.common(operations.size()))
            names += (names.empty() ? "" : ", ") + bold(command->get_name());
    }
    return use.common(operations.size()) ? " Not taken by " + names + "." : " Taken by " + names + ".";
}

// Every option of the operations, once, in the order the first of them lists it.
std::vector<OptionUse> operationOptions(const std::vector<const CLI::App*>& operations)
{
    std::vector<OptionUse> uses;
    for (const CLI::App* command : operations)
        for (const CLI::Option* option : command->get_options()) {
            // The sources are in the synopsis, the help among the program's options; an option the help
            // hides (an empty group) is not the operation's to take.
            if (option->get_positional() || option == command->get_help_ptr() ||
                option == command->get_help_all_ptr() || option->get_group().empty())
                continue;
            // The same option on different subcommands is a different object, so it is matched by
            // equal long and short names rather than by pointer.
            auto same = std::find_if(uses.begin(), uses.end(), [&](const OptionUse& use) {
                return use.option->get_lnames() == option->get_lnames() &&
                       use.option->get_snames() == option->get_snames();
            });
            // A new name goes to the end and keeps this operation's option for its text; later
            // operations only add their names to it.
            if (same == uses.end())
                same = uses.insert(uses.end(), OptionUse{option, {}});
            same->operations.push_back(command->get_name());
        }
    return uses;
}

// The operations' options a command takes besides those every operation takes.
std::string ownOptions(const CLI::App& command, const std::vector<OptionUse>& uses, size_t operationCount)
{
    std::string text;
    // Options taken by most operations are skipped, not only those that every operation takes.
    // Each kept option is bracketed, as " [\fB\-\-column\fR \fINAME|N\fR]".
    for (const OptionUse& use : uses)
        if (!use.common(operationCount) &&
            std::find(use.operations.begin(), use.operations.end(), command.get_name()) != use.operations.end())
            text += " [" + optionTerm(*use.option) + "]";
    return text;
}

std::string pageDate()
{
    // When SOURCE_DATE_EPOCH is set, it replaces the current time and is read as decimal seconds.
    // strtoll gives 0 for text with no leading digits.
    std::time_t when = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"))
        when = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    char date[16];
    std::tm parts{};
    // gmtime_r gives the date in UTC, so it does not depend on the time zone. "%Y-%m-%d" takes 11
    // bytes with its terminator, well within date's 16.
    gmtime_r(&when, &parts);
    std::strftime(date, sizeof date, "%Y-%m-%d", &parts);
    return date;
}

// Raw troff printed as it stands. Its minus signs are already escaped by hand, since it does not
// pass through roff.
constexpr char kDescription[] = R"(.SH DESCRIPTION
.B listora-cli
runs one operation of Listora on lists of e\-mail addresses kept in plain text files, one address per
line. The
.I SOURCE
files are read in order into one list; the result is written to
.IR OUTPUT .
A source named
.B \-
is standard input, and
.B "\-o \-"
writes the output to standard output, with the report on standard error. A source may be any path
that names a file or a stream (a pipe,
.BR /dev/stdin ,
a process substitution).
.PP
Files are read as bytes: a line ends at LF, CR LF or CR, lines in UTF\-8 and in GBK are both
understood, and a file that starts with a UTF\-16 byte\-order mark is read as UTF\-16. Lines are
compared the way a person reads them: letter case is ignored and the order follows the collation of
the locale. Every line written ends in CR LF unless
.B "\-\-line\-ending lf"
is given.
.PP
A run first checks that every source can be read and reads them all. Its outputs are written to
temporary files and put in place together, only when every one of them is complete: a run that
fails, or that is cancelled or killed, leaves every file as it was.
)";

// Commands outside allOperations, written by hand because the operations loop never reaches them.
constexpr char kOtherCommands[] = R"(.SH "OTHER COMMANDS"
.TP
\fBlanguage\-template\fR [\fB\-\-lang\fR \fIFILE\fR]
Print every key of a language file with its built\-in text, or with its text in
.IR FILE ,
ready to translate.
.TP
.B completion
Print a bash completion script for
.BR listora\-cli .
)";

// The program's own options. The generated OPTIONS entries come only from the operations' options,
// and there the help options are skipped.
constexpr char kProgramOptions[] = R"(.PP
Without an operation:
.TP
.BR \-h ", " \-\-help
Print the operations and exit;
.IB OPERATION " \-\-help"
prints the options of one.
.TP
.B \-\-help\-all
Print the options of every operation and exit.
.TP
.B \-\-version
Print the version, the copyright and the licence, and exit.
.PP
.B \-\-
ends the options: every word after it is a source.
)";

// The sections from EXIT STATUS to SEE ALSO, which come after the program options.
constexpr char kRest[] = R"(.SH "EXIT STATUS"
.TP
.B 0
The operation is done; its report is on standard output (on standard error with
.BR "\-o \-" ).
.TP
.B 1
A file could not be read or written, named on standard error with the system's reason: a source or
exclude file that exists but cannot be read, an output that cannot be written (a read\-only file or
folder, a full disk, the file\-size limit of
.BR "ulimit \-f" ),
an input too large for the memory available or holding a line longer than 4 GiB, a language file
that cannot be read, or a report that cannot be written to standard output. Nothing was replaced,
except when only the report failed: the outputs are then in place.
.TP
.B 2
An input is missing or unusable, said on standard error: a blank source list or output, a source or
exclude path that names nothing or a folder (every such source is named),
.B \-\-lines
below 1, a language file that does not fit, an unknown option or operation, or
.B "\-o \-"
with an operation that writes more than one file. Nothing was written.
.TP
.B 129
Ended by SIGHUP (the terminal closed). Nothing was replaced and no temporary file remains.
.TP
.B 130
Cancelled with Ctrl+C (SIGINT): the run stops within a fraction of a second. Nothing was replaced and
no temporary file remains. A second Ctrl+C ends the program at once.
.TP
.B 141
Standard output was a pipe that closed before everything was written to it (SIGPIPE), as when
.B "\-o \-"
is read by
.BR head .
The files the run writes were replaced only when they were complete.
.TP
.B 143
Ended by SIGTERM. Nothing was replaced and no temporary file remains.
.SH ENVIRONMENT
.TP
.BR LC_ALL ", " LC_COLLATE ", " LANG
The first of them that is set names the locale whose collation orders the lines; addresses in Latin
letters come before text in other scripts.
.TP
.BR XDG_DATA_HOME ", " XDG_DATA_DIRS
Also searched, in
.IR listora/translations ,
for the shipped language files that
.B \-\-lang
names by their code.
.PP
.B TMPDIR
is not used: temporary files lie beside the file they will replace, so that putting them in place
is a rename on the same file system.
.SH FILES
.TP
.I /usr/share/listora/translations/CODE.ini
The shipped language files,
.B \-\-lang en
and
.BR "\-\-lang zh_TW" .
A language file has one section
.B [ToolsFrm]
of lines such as
.BR Fisn4=Done! ;
.B "listora\-cli language\-template"
writes one to start from.
.TP
.IR OUTPUT _Del
The deleted lines of
.BR delete\-by\-keywords .
.TP
.IR OUTPUT 1, OUTPUT 2, ...
The numbered files of
.BR split\-output ,
the number before the extension:
.IR out1.txt ,
.IR out2.txt .
.SH EXAMPLES
Merge two lists into one:
.PP
.RS
.EX
listora\-cli merge\-files a.txt b.txt \-o all.txt
.EE
.RE
.PP
Sort the addresses of a compressed file, each once, onto standard output:
.PP
.RS
.EX
zcat big.gz | listora\-cli remove\-duplicates \- \-o \- | head
.EE
.RE
.PP
Drop the addresses already held in known.txt, writing LF line breaks and no report:
.PP
.RS
.EX
listora\-cli exclude\-list new.txt \-\-exclude known.txt \-o fresh.txt \e
    \-\-line\-ending lf \-\-quiet
.EE
.RE
.PP
Cut a list into files of 50000 lines, out1.txt, out2.txt and so on:
.PP
.RS
.EX
listora\-cli split\-output list.txt \-\-lines 50000 \-o out.txt
.EE
.RE
.PP
Count the lines of every list in a folder, with the messages in English:
.PP
.RS
.EX
listora\-cli count\-addresses \-\-lang en lists/*.txt
.EE
.RE
.SH "SEE ALSO"
.BR listora (1)
)";

} // namespace

std::string manualPage(const CLI::App& app)
{
    // Each operation's name must be a subcommand of app. The page lists them in allOperations
    // order, and that order also decides the first-appearance order of the options.
    std::vector<const CLI::App*> operations;
    for (const Operation& op : allOperations())
        operations.push_back(app.get_subcommand(op.name));
    // Computed once and shared by the OPERATIONS and OPTIONS sections, so both agree on which
    // options count as common.
    const std::vector<OptionUse> uses = operationOptions(operations);

    std::ostringstream page;
    // The title line gives the name, section 1, the date, and the version joined from
    // LISTORA_VERSION by string-literal concatenation. The three synopsis forms after it are fixed
    // troff.
    page << ".TH LISTORA\\-CLI 1 \"" << pageDate() << "\" \"listora\\-cli " LISTORA_VERSION "\" \"User Commands\"\n"
         << ".nh\n" // names such as extract-new-addresses stay whole
         << ".SH NAME\n"
         << "listora\\-cli \\- tidy lists of e\\-mail addresses kept in text files, from the command line\n"
         << ".SH SYNOPSIS\n"
         << ".B listora\\-cli\n.I OPERATION\n[\\fIOPTION\\fR]... \\fISOURCE\\fR... \\fB\\-o\\fR \\fIOUTPUT\\fR\n"
         << ".br\n.B listora\\-cli count\\-addresses\n[\\fIOPTION\\fR]... \\fISOURCE\\fR...\n"
         << ".br\n.B listora\\-cli\n.RB { \\-\\-help | \\-\\-help\\-all | \\-\\-version }\n"
         << kDescription << ".SH OPERATIONS\n";
    // Each operation becomes a tagged paragraph: its name and its uncommon options, then its
    // description as a sentence, where "merge files" becomes "Merge files.".
    for (const CLI::App* command : operations)
        page << ".TP\n"
             << bold(command->get_name()) << ownOptions(*command, uses, operations.size()) << "\n"
             << sentence(command->get_description()) << "\n";
    page << kOtherCommands << ".SH OPTIONS\n";
    // One entry per gathered option, in first-appearance order: its names, its description as a
    // sentence, then the takenBy note.
    for (const OptionUse& use : uses) {
        page << ".TP\n"
             << optionTerm(*use.option) << "\n"
             << sentence(use.option->get_description()) << takenBy(use, operations) << "\n";
    }
    // kProgramOptions continues the OPTIONS section, so it must follow the generated entries and
    // come before kRest opens new sections.
    page << kProgramOptions << kRest;
    return page.str();
}

} // namespace listora
