/*
 * Runs listora-cli's text operations through runCliWith on files in a TempDir and compares the
 * output files byte for byte. The cases are extracting addresses from markup, counting domains
 * into a file that already holds counts, rewriting each line, and refusing to append to a file
 * that cannot be read. Every expected output ends its lines with CR LF, whatever the input used.
 */
#include "fakes/CliRunner.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace listora;
using listora::testing::CliResult;
using listora::testing::readBytes;
using listora::testing::runCliWith;
using listora::testing::TempDir;

TEST(ExtractCli, ExtractsAddressesFromText)
{
    TempDir dir;
    const std::string page = dir.write("page.html", "<p>Mail <a href=\"mailto:Sales@Example.com\">us</a>,\n"
                                                    "or joe@example.org; sales@example.com</p>\n");
    const CliResult run = runCliWith({"extract-from-text", page, "-o", dir.path("out.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "整理完成！得到地址总数为[3]个。\n");
    EXPECT_EQ(readBytes(dir.path("out.txt")), "mailtoSales@Example.com\r\njoe@example.org\r\nsales@example.com\r\n");
}

TEST(ExtractCli, CountsDomainsIntoAnExistingFile)
{
    TempDir dir;
    const std::string in = dir.writeLines("in.txt", {"tom@Example.com", "ann@example.com", "bob@test.example"});
    const std::string out = dir.writeLines("domains.txt", {"@example.com,5", "@other.example"});
    const CliResult run = runCliWith({"extract-domains", "--append", "--count", in, "-o", out});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readBytes(out), "@other.example,0\r\n@test.example,1\r\n@example.com,7\r\n");
}

TEST(ExtractCli, RewritesLines)
{
    TempDir dir;
    const std::string in = dir.writeLines("in.txt", {"Tom Smith@Example.com", "a..b@x.test", "ok@x.test"});
    // One input goes through five operations. strip-illegal-chars drops the space and both dots of
    // "a..b", and drop-invalid-addresses keeps only the line with neither. extract-user-names
    // lowers the local parts and lists them sorted.
    const struct {
        const char* operation;
        std::string output;
    } rows[] = {
        {"to-upper-case", "TOM SMITH@EXAMPLE.COM\r\nA..B@X.TEST\r\nOK@X.TEST\r\n"},
        {"to-lower-case", "tom smith@example.com\r\na..b@x.test\r\nok@x.test\r\n"},
        {"strip-illegal-chars", "TomSmith@Example.com\r\nab@x.test\r\nok@x.test\r\n"},
        {"drop-invalid-addresses", "ok@x.test\r\n"},
        {"extract-user-names", "a..b\r\nok\r\ntom smith\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.operation);
        const CliResult run = runCliWith({row.operation, in, "-o", dir.path("out.txt")});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readBytes(dir.path("out.txt")), row.output);
    }
}

// Appending to an output file that cannot be read would lose its lines: the run stops with the error
// and leaves the file as it was.
TEST(ExtractCli, AnUnreadableFileToAppendToIsAnErrorAndStaysUntouched)
{
    TempDir dir;
    const std::string in = dir.writeLines("in.txt", {"tom@example.com"});
    const bool root = ::geteuid() == 0;
    for (const char* operation : {"extract-user-names", "extract-domains"}) {
        SCOPED_TRACE(operation);
        // Root reads every file it may open; reading this one from its start fails all the same.
        const std::string out = root ? "/proc/self/mem" : dir.writeLines("out.txt", {"kept"});
        if (!root)
            ::chmod(out.c_str(), 0);
        const CliResult run = runCliWith({operation, "--append", in, "-o", out});
        EXPECT_EQ(run.status, 1); // a file that had to be read could not be
        EXPECT_NE(run.err.find(out), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        // Permissions are given back so the kept content can be read and compared.
        if (!root) {
            ::chmod(out.c_str(), 0600);
            EXPECT_EQ(readBytes(out), "kept\r\n");
        }
    }
}
