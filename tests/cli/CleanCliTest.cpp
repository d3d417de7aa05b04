// The cleaning recipe: every step in one run, each removal with its reason.
#include "fakes/CliRunner.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

using namespace listora;
using listora::testing::CliResult;
using listora::testing::fileExists;
using listora::testing::readBytes;
using listora::testing::runCliWith;
using listora::testing::TempDir;

// A CRM export as it comes: byte-order mark, CR LF, quoted names with a comma and a line break,
// repeats differing by case and blanks, a blank row, a malformed address, a role account, a slip in a
// provider's domain, an international domain in both forms, an address of the exclude file.
TEST(CleanCli, CleansAColumnKeepingWholeRecordsAndSaysWhyEachWent)
{
    TempDir dir;
    // Eleven records follow the header, with one quoted field holding a comma and a bare LF inside
    // it.
    const std::string source = dir.write("s.csv", "\xEF\xBB\xBFname,email,city\r\n"
                                                  "\"Lee, Al\nJr\",Al@Example.com,Oslo\r\n"
                                                  "ann,al@example.com ,Rome\r\n"
                                                  "bob,  bob@x.com ,Paris\r\n"
                                                  ",,\r\n"
                                                  "eve,not-an-address,Nice\r\n"
                                                  "adm,admin@shop.com,Lyon\r\n"
                                                  "typo,x@gmial.com,Bonn\r\n"
                                                  "x2,X@gmail.com,Bonn\r\n"
                                                  "idn,u@例子.中国,Beijing\r\n"
                                                  "idn2,U@xn--fsqu00a.xn--fiqs8s,Beijing\r\n"
                                                  "\"Smith, J\",bounced@z.com,Rome\r\n");
    const std::string except = dir.writeLines("ex.txt", {"BOUNCED@Z.COM"});
    // The email column is the key, so whole records are kept or rejected by their address.
    const CliResult run =
        runCliWith({"clean", "--column", "email", "--exclude", except, "--fix-typos", "--drop-role", "--rejected",
                    dir.path("rej.csv"), "--report-json", dir.path("r.json"), source, "-o", dir.path("out.csv")});
    EXPECT_EQ(run.status, 0) << run.err;
    // One report line per removal reason with its count, and then the changed lines; 4 written
    // plus 1+1+1+1+3 removed gives the 11 read.
    EXPECT_EQ(run.out, "整理完成！最后输出总个数[4], 原总个数[11]！\n空行[1]\n书写不规范的行[1]\n角色账号[1]\n"
                       "排除地址文件中有的行[1]\n重复的行[3]\n修正了域名拼写的地址[1]\n");
    EXPECT_EQ(readBytes(dir.path("out.csv")), "name,email,city\r\n"
                                              "\"Lee, Al\nJr\",Al@Example.com,Oslo\r\n"
                                              "bob,bob@x.com,Paris\r\n"
                                              "typo,x@gmail.com,Bonn\r\n"
                                              "idn,u@例子.中国,Beijing\r\n");
    // Rejected rows keep their original text, including the trailing space, and gain a reason
    // column in source order. The fixed typo is listed here too, with its new address: 7 removals
    // plus 1 change make 8 rows.
    EXPECT_EQ(readBytes(dir.path("rej.csv")), "name,email,city,reason\r\n"
                                              "ann,al@example.com ,Rome,duplicate\r\n"
                                              ",,,blank\r\n"
                                              "eve,not-an-address,Nice,malformed\r\n"
                                              "adm,admin@shop.com,Lyon,role-account\r\n"
                                              "typo,x@gmial.com,Bonn,typo-fixed x@gmail.com\r\n"
                                              "x2,X@gmail.com,Bonn,duplicate\r\n"
                                              "idn2,U@xn--fsqu00a.xn--fiqs8s,Beijing,duplicate\r\n"
                                              "\"Smith, J\",bounced@z.com,Rome,excluded\r\n");
    // The counts add up: read = written + every removal; the fixed line is told apart.
    const std::string json = readBytes(dir.path("r.json"));
    // The three duplicates are ann (same address after trimming and ignoring case), x2 (same as
    // the fixed typo), and idn2 (the other form of the international domain).
    EXPECT_NE(json.find("  \"read\": 11,\n  \"written\": 4,\n  \"ragged\": 0,\n  \"removed\": [\n"
                        "    {\"reason\": \"blank\", \"text\": \"空行\", \"lines\": 1},\n"
                        "    {\"reason\": \"malformed\", \"text\": \"书写不规范的行\", \"lines\": 1},\n"
                        "    {\"reason\": \"role-account\", \"text\": \"角色账号\", \"lines\": 1},\n"
                        "    {\"reason\": \"excluded\", \"text\": \"排除地址文件中有的行\", \"lines\": 1},\n"
                        "    {\"reason\": \"duplicate\", \"text\": \"重复的行\", \"lines\": 3}\n  ],\n"
                        "  \"changed\": [\n"
                        "    {\"reason\": \"typo-fixed\", \"text\": \"修正了域名拼写的地址\", \"lines\": 1}\n  ],\n"),
              std::string::npos)
        << json;
    // Matches the 8 rows of the rejected file; it did not exist before, so nothing was replaced.
    EXPECT_NE(json.find("\"role\": \"rejected-lines\", \"lines\": 8, \"replaced\": false}"), std::string::npos) << json;
}

// The same source is run under three sets of flags; the rejected file on plain lines is each line,
// a tab, then the reason.
TEST(CleanCli, EachStepOnPlainLines)
{
    TempDir dir;
    const std::string source =
        dir.writeLines("a.txt", {" B@x.test", "", "b@X.TEST", "noreply@x.test", "c@qq.con", "c@qq.com",
                                 "d@sub.spam.test", "e@y.test", "f@y.test", "bad@@x", "a@x.test"});
    const std::string blocked = dir.writeLines("blocked.txt", {"@spam.test"});
    const std::string out = dir.path("out.txt");
    const std::string rejected = dir.path("rej.txt");
    const struct {
        std::vector<std::string> flags;
        std::string output, rejected;
    } rows[] = {
        {{},
         "B@x.test\r\nnoreply@x.test\r\nc@qq.con\r\nc@qq.com\r\nd@sub.spam.test\r\ne@y.test\r\nf@y.test\r\n"
         "a@x.test\r\n",
         "\tblank\r\nb@X.TEST\tduplicate\r\nbad@@x\tmalformed\r\n"},
        {{"--lower", "--fix-typos", "--drop-role", "--drop-domains", blocked, "--one-per-domain", "--sort"},
         "b@x.test\r\nc@qq.com\r\ne@y.test\r\n",
         "\tblank\r\nb@X.TEST\tduplicate\r\nnoreply@x.test\trole-account\r\nc@qq.con\ttypo-fixed c@qq.com\r\n"
         "c@qq.com\tduplicate\r\nd@sub.spam.test\tblocked-domain\r\nf@y.test\tsame-domain\r\n"
         "bad@@x\tmalformed\r\na@x.test\tsame-domain\r\n"},
        {{"--no-trim", "--keep-blank", "--keep-malformed", "--keep-duplicates"},
         " B@x.test\r\n\r\nb@X.TEST\r\nnoreply@x.test\r\nc@qq.con\r\nc@qq.com\r\nd@sub.spam.test\r\ne@y.test\r\n"
         "f@y.test\r\nbad@@x\r\na@x.test\r\n",
         ""},
    };
    for (const auto& row : rows) {
        // The same output and rejected paths are reused, so each row's run replaces the last one's
        // files.
        std::vector<std::string> args = {"clean", source, "-o", out, "--rejected", rejected};
        args.insert(args.end(), row.flags.begin(), row.flags.end());
        SCOPED_TRACE(::testing::PrintToString(row.flags));
        const CliResult run = runCliWith(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readBytes(out), row.output);
        EXPECT_EQ(readBytes(rejected), row.rejected);
    }
}

TEST(CleanCli, RefusesBeforeWritingAnything)
{
    TempDir dir;
    const std::string source = dir.writeLines("a.txt", {"a@x.test"});
    const std::string out = dir.path("out.txt");
    // The refusals are a missing exclude file, a folder given as the domain list, and a rejected
    // path equal to the output or the source. The rest are the rejected and JSON report sharing
    // one path, and a column the plain source's first row does not name.
    const std::vector<std::vector<std::string>> runs = {
        {"clean", source, "-o", out, "--exclude", dir.path("missing.txt")},
        {"clean", source, "-o", out, "--drop-domains", dir.folder()},
        {"clean", source, "-o", out, "--rejected", out},
        {"clean", source, "-o", out, "--rejected", source},
        {"clean", source, "-o", out, "--rejected", dir.path("r"), "--report-json", dir.path("r")},
        {"clean", source, "-o", out, "--column", "email"},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args.back());
        const CliResult run = runCliWith(args);
        EXPECT_EQ(run.status, 2) << run.err;
        // A refusal must come before any output, rejected file or report is made, and before the
        // source is touched.
        EXPECT_FALSE(fileExists(out));
        EXPECT_FALSE(fileExists(dir.path("r")));
        EXPECT_EQ(readBytes(source), "a@x.test\r\n");
    }
}
