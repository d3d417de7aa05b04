// What a shell user expects of listora-cli: GNU-style --version, --quiet, --line-ending, "--", bash
// completion that needs only bash, and a manual page that names each operation and option once.
#include "cli/CliApp.h"

#include "fakes/CliRunner.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

using listora::testing::CliResult;
using listora::testing::fileExists;
using listora::testing::readBytes;
using listora::testing::runCliWith;
using listora::testing::TempDir;

namespace {

// What a command prints on standard output, and how it ended.
std::pair<std::string, int> commandOutput(const std::string& command)
{
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string text;
    std::array<char, 4096> buffer{};
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        text.append(buffer.data(), n);
    return {text, ::pclose(pipe)};
}

size_t occurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(CliShell, VersionCarriesTheCopyrightAndTheLicence)
{
    const CliResult run = runCliWith({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "listora-cli " LISTORA_VERSION);
    EXPECT_NE(run.out.find("\nCopyright (C) "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nLicense MIT"), std::string::npos) << run.out;
}

TEST(CliShell, QuietWritesTheOutputAndPrintsNoReport)
{
    TempDir dir;
    const std::string source = dir.writeLines("a.txt", {"b", "a"});
    CliResult run = runCliWith({"sort-addresses", "--quiet", source, "-o", dir.path("out.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(readBytes(dir.path("out.txt")), "a\r\nb\r\n");

    // Failures are still said.
    run = runCliWith({"sort-addresses", "-q", dir.path("missing.txt"), "-o", dir.path("out.txt")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("missing.txt"), std::string::npos) << run.err;
}

// Every file an operation writes ends its lines as asked, whichever writer wrote it: streamed, a
// sorted list, numbered files, the deleted lines beside the output.
TEST(CliShell, LineEndingLfReachesEveryOutput)
{
    struct Case {
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> files; // name, bytes
    };
    const std::vector<Case> cases{
        {{"merge-files"}, {{"out.txt", "b@y\nA@x\n\nc@x\n"}}},
        {{"remove-duplicates"}, {{"out.txt", "\nA@x\nb@y\nc@x\n"}}},
        {{"append-suffix", "--suffix", ";"}, {{"out.txt", "b@y;\nA@x;\n;\nc@x;\n"}}},
        {{"split-output", "--lines", "3"}, {{"out1.txt", "b@y\nA@x\n\n"}, {"out2.txt", "c@x\n"}}},
        {{"delete-by-keywords", "--keywords", "y"}, {{"out.txt", "A@x\n\nc@x\n"}, {"out_Del.txt", "b@y\n"}}},
        {{"clean", "--rejected", "no.txt"},
         {{"out.txt", ""}, {"no.txt", "b@y\tmalformed\nA@x\tmalformed\n\tblank\nc@x\tmalformed\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        TempDir dir;
        std::vector<std::string> args = c.args;
        for (std::string& arg : args) // a file the case names lies in the folder
            for (const auto& file : c.files)
                if (arg == file.first)
                    arg = dir.path(arg);
        // CR LF, a lone CR and a last line without a break all come out as LF.
        for (const std::string& arg : {dir.write("a.txt", "b@y\r\nA@x\r\n\rc@x"), std::string("-o"),
                                       dir.path("out.txt"), std::string("--line-ending"), std::string("lf")})
            args.push_back(arg);
        const CliResult run = runCliWith(args);
        ASSERT_EQ(run.status, 0) << run.err;
        for (const auto& [name, bytes] : c.files)
            EXPECT_EQ(readBytes(dir.path(name)), bytes) << name;
    }
}

// A record of an export is written back whole: a line break inside a quoted field is its data.
TEST(CliShell, LineEndingLfLeavesTheBreaksInsideQuotedFields)
{
    TempDir dir;
    const std::string source = dir.write("a.csv", "email,note\r\nb@x,\"two\r\nlines\"\r\na@x,one\r\n");
    const CliResult run = runCliWith(
        {"sort-addresses", "--column", "email", "--header", source, "-o", dir.path("out.csv"), "--line-ending", "lf"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readBytes(dir.path("out.csv")), "email,note\na@x,one\nb@x,\"two\r\nlines\"\n");
}

TEST(CliShell, LineEndingTakesOnlyCrLfOrLf)
{
    TempDir dir;
    const std::string source = dir.writeLines("a.txt", {"a"});
    CliResult run = runCliWith({"merge-files", source, "-o", dir.path("out.txt"), "--line-ending", "crlf"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readBytes(dir.path("out.txt")), "a\r\n");

    run = runCliWith({"merge-files", source, "-o", dir.path("cr.txt"), "--line-ending", "cr"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--line-ending"), std::string::npos) << run.err;
    EXPECT_FALSE(fileExists(dir.path("cr.txt")));
}

TEST(CliShell, DoubleDashEndsTheOptions)
{
    TempDir dir;
    const std::string source = dir.writeLines("-q", {"a@x"});
    const CliResult run = runCliWith({"merge-files", "-o", dir.path("out.txt"), "--", source});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("[1]"), std::string::npos) << run.out; // the report: "-q" was a source
    EXPECT_EQ(readBytes(dir.path("out.txt")), "a@x\r\n");
}

// The script runs in a bare bash, without the bash-completion package's helpers.
TEST(CliShell, CompletionWorksInAPlainBash)
{
    TempDir dir;
    const std::string script = dir.write("completion.bash", runCliWith({"completion"}).out);
    const std::vector<std::pair<std::string, std::string>> cases{
        // words typed (the last is being completed), the answer
        {"listora-cli merge-f", "merge-files"},
        {"listora-cli extract-domains --co", "--count --column"},
        {"listora-cli merge-files --line-ending \"\"", "crlf lf"},
        {"listora-cli merge-files --lang e", "en"},
        {"listora-cli merge-files --lang = zh", "zh_TW"},
        {"listora-cli merge-files -- --c", ""}, // after "--" only files
    };
    for (const auto& [words, answer] : cases) {
        SCOPED_TRACE(words);
        const auto [out, status] = commandOutput(
            "bash --norc --noprofile -c 'source \"$0\"; COMP_WORDS=(" + std::string(words) +
            "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _listora_cli; echo \"${COMPREPLY[*]}\"' " + script);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(out, answer + "\n");
    }
    EXPECT_EQ(occurrences(readBytes(script), "manual-page"), 0u); // a command for the build only
}

TEST(CliShell, ManualPageNamesEachOperationAndOptionOnce)
{
    const CliResult run = runCliWith({"manual-page"});
    ASSERT_EQ(run.status, 0);
    const std::string& page = run.out;
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPERATIONS", "OPTIONS", "\"EXIT STATUS\"",
                                "ENVIRONMENT", "FILES", "EXAMPLES"})
        EXPECT_EQ(occurrences(page, std::string(".SH ") + section + "\n"), 1u) << section;
    for (const char* entry : {".TP\n\\fBmerge\\-files\\fR\n", ".TP\n\\fBsplit\\-output\\fR [\\fB\\-\\-lines\\fR",
                              ".TP\n\\fB\\-o\\fR, \\fB\\-\\-out\\fR \\fIFILE\\fR\n",
                              ".TP\n\\fB\\-\\-line\\-ending\\fR \\fIcrlf|lf\\fR\n", ".TP\n\\fB\\-\\-exclude\\fR"})
        EXPECT_EQ(occurrences(page, entry), 1u) << entry;
    for (const char* status : {"0", "1", "2", "129", "130", "141", "143"})
        EXPECT_EQ(occurrences(page, std::string(".TP\n.B ") + status + "\n"), 1u) << status;
    // troff warns of nothing in it (a stray request, an unknown macro).
    TempDir dir;
    const std::string file = dir.write("listora-cli.1", page);
    const auto [warnings, status] = commandOutput("groff -man -Tutf8 -ww -z " + file + " 2>&1");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(warnings, "");
}
