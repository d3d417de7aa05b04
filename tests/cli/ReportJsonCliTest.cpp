// --report-json: what a run did, as JSON beside the usual report, never in place of a file the run uses.
#include "fakes/CliRunner.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

using listora::testing::CliResult;
using listora::testing::readBytes;
using listora::testing::runCliWith;
using listora::testing::TempDir;

namespace {

// The tests look for fragments of the JSON rather than whole documents, so field order and other
// fields are free to change.
bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(CliReportJson, CountsOfAFilterAddUp)
{
    TempDir dir;
    const std::string in = dir.writeLines("in.txt", {"a@x.com", "A@X.com", "b@x.com", "c@y.com"});
    const std::string exclude = dir.writeLines("ex.txt", {"b@x.com"});
    const std::string json = dir.path("report.json");

    const CliResult dedup = runCliWith({"remove-duplicates", in, "-o", dir.path("out.txt"), "--report-json", json});
    ASSERT_EQ(dedup.status, 0) << dedup.err;
    const std::string dedupJson = readBytes(json);
    EXPECT_TRUE(holds(dedupJson, "\"read\": 4,")) << dedupJson;
    EXPECT_TRUE(holds(dedupJson, "\"written\": 3,")) << dedupJson;
    // Each dropped-lines entry pairs a fixed reason key with its text in the run's language, which
    // is Chinese when --lang is not given.
    EXPECT_TRUE(holds(dedupJson, "{\"reason\": \"duplicate\", \"text\": \"重复的行\", \"lines\": 1}")) << dedupJson;
    // out.txt does not exist before this first run, so the output entry says it was not replaced.
    EXPECT_TRUE(holds(dedupJson, "\"role\": \"output\", \"lines\": 3, \"replaced\": false")) << dedupJson;
    EXPECT_FALSE(dedup.out.empty()); // the usual report still goes to standard output

    // The same report path is reused, and --lang en changes only the reason's text while the key
    // stays "excluded".
    const CliResult excluded = runCliWith(
        {"exclude-list", in, "--exclude", exclude, "-o", dir.path("out.txt"), "--report-json", json, "--lang", "en"});
    ASSERT_EQ(excluded.status, 0) << excluded.err;
    const std::string excludedJson = readBytes(json);
    EXPECT_TRUE(holds(excludedJson, "\"read\": 4,")) << excludedJson;
    EXPECT_TRUE(holds(excludedJson, "\"written\": 3,")) << excludedJson;
    EXPECT_TRUE(holds(excludedJson, "\"reason\": \"excluded\", \"text\": \"Lines found in the exclude file\", "
                                    "\"lines\": 1"))
        << excludedJson;
}

TEST(CliReportJson, ToStandardOutputMovesTheReportToStandardError)
{
    TempDir dir;
    const std::string in = dir.writeLines("in.txt", {"a", "b"});
    // With no -o, count-addresses can send the JSON to standard output, and the usual report is
    // moved to standard error.
    const CliResult run = runCliWith({"count-addresses", in, "--report-json", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.front(), '{');
    EXPECT_TRUE(holds(run.out, "\"read\": 2,"));
    EXPECT_FALSE(run.err.empty());

    // The output and the JSON cannot share standard output, so the run is refused as an input
    // error and prints nothing.
    const CliResult both = runCliWith({"sort-addresses", in, "-o", "-", "--report-json", "-"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.out, "");
}

// A failed run still tells what happened, and fails.
TEST(CliReportJson, AFailedRunIsReportedAsFailed)
{
    TempDir dir;
    const std::string json = dir.path("report.json");
    // The missing source makes the run an input error, yet the JSON is still written and records
    // the outcome as refused.
    const CliResult run =
        runCliWith({"sort-addresses", dir.path("missing.txt"), "-o", dir.path("out.txt"), "--report-json", json});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(holds(readBytes(json), "\"outcome\": \"refused\""));
}

TEST(CliReportJson, NeverTakesThePlaceOfAFileTheRunUses)
{
    TempDir dir;
    const std::string in = dir.writeLines("in.txt", {"b", "a"});
    const std::string out = dir.writeLines("out.txt", {"old"});
    const std::string exclude = dir.writeLines("ex.txt", {"a"});
    // The input file named by another spelling, so the check must compare the files themselves,
    // not the strings.
    const std::string sameAsIn = dir.folder() + "/./in.txt";
    for (const std::string& report : {out, sameAsIn, exclude}) {
        SCOPED_TRACE(report);
        const CliResult run =
            runCliWith({"exclude-list", in, "--exclude", exclude, "-o", out, "--report-json", report});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(holds(run.err, "--report-json")) << run.err;
    }
    // The expected bytes are exactly what writeLines wrote, so none of the three refused runs
    // touched any file.
    EXPECT_EQ(readBytes(in), "b\r\na\r\n");
    EXPECT_EQ(readBytes(out), "old\r\n");
    EXPECT_EQ(readBytes(exclude), "a\r\n");
}

TEST(CliReportJson, AReportThatCannotBeWrittenFailsTheCommand)
{
    TempDir dir;
    const std::string in = dir.writeLines("in.txt", {"a"});
    // The report's folder does not exist, so writing it fails with status 1 after the run, in
    // either language.
    std::vector<std::string> args{"sort-addresses",          in, "-o", dir.path("out.txt"), "--report-json",
                                  dir.path("no/such/r.json")};
    CliResult run = runCliWith(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(holds(run.err, "无法写入 JSON 报告“")) << run.err;
    args.insert(args.end(), {"--lang", "en"});
    run = runCliWith(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(holds(run.err, "cannot write the JSON report \"")) << run.err;
}

} // namespace
