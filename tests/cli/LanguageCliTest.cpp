// Language files on the command line: the template for translators, the shipped languages under their
// names, and the common reasons of a file failure in the language of the messages.
#include "fakes/CliRunner.h"
#include "fakes/TempDir.h"
#include "lang/Catalogue.h"
#include "lang/ProfileFile.h"
#include "lang/WindowCaptions.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace listora;
using listora::testing::CliResult;
using listora::testing::readBytes;
using listora::testing::runCliWith;
using listora::testing::TempDir;

namespace {

// Fills a catalogue with the window captions and then the messages, so keys() covers every key the
// template is expected to list.
Catalogue builtInTexts()
{
    Catalogue texts;
    registerWindowCaptions(texts);
    texts.registerMessages();
    return texts;
}

// Gives the path of a shipped language file: the code "en" becomes LISTORA_TRANSLATIONS_DIR +
// "/en.ini".
std::string shippedFile(const std::string& code)
{
    return std::string(LISTORA_TRANSLATIONS_DIR) + "/" + code + ".ini";
}

} // namespace

TEST(LanguageTemplate, ListsEveryKeyOnceWithItsBuiltInText)
{
    const CliResult run = runCliWith({"language-template"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Catalogue texts = builtInTexts();
    // The printed template is read back as the section named kMainWindowName. Each listed value
    // goes through captionFromLanguageFile before it is compared with the built-in text.
    const ProfileSection listed(run.out, kMainWindowName);
    for (const std::string& key : texts.keys()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(listed.has(key));
        EXPECT_EQ(captionFromLanguageFile(listed.value(key)), texts.getText(key));
    }
    // There must be one '=' per key across the whole output, so a key listed twice, or one more
    // '=' anywhere, breaks the count.
    EXPECT_EQ(static_cast<size_t>(std::count(run.out.begin(), run.out.end(), '=')), texts.keys().size());
}

// A translator starting from a shipped file gets every key, in that file's words.
TEST(LanguageTemplate, PrintsTheTextsOfALanguageFile)
{
    const CliResult run = runCliWith({"language-template", "--lang", "en"});
    ASSERT_EQ(run.status, 0) << run.err;
    const ProfileSection listed(run.out, kMainWindowName);
    // Values come from en.ini, including the leading space of " file(s)". An unknown code ends the
    // run with status 2.
    EXPECT_EQ(listed.value("BefExit"), "Do you really want to quit?");
    EXPECT_EQ(listed.value("Unit"), " file(s)");
    EXPECT_EQ(runCliWith({"language-template", "--lang", "xx"}).status, 2);
}

TEST(ShippedLanguages, HoldEveryKeyTheTemplateLists)
{
    const Catalogue texts = builtInTexts();
    for (const char* code : {"en", "zh_TW"}) {
        SCOPED_TRACE(code);
        const ProfileSection shipped(readBytes(shippedFile(code)), kMainWindowName);
        // Only the presence of every catalogue key is checked; extra keys in a shipped file pass.
        for (const std::string& key : texts.keys())
            EXPECT_TRUE(shipped.has(key)) << key;
    }
}

TEST(ShippedLanguages, AreNamedOrGivenByPath)
{
    TempDir dir;
    const std::string a = dir.writeLines("a.txt", {"x@a.test", "y@a.test"});
    // A language code and the path of its .ini give the same English report. An unknown code fails
    // with status 2, and its message is in the default language.
    const std::pair<std::string, std::string> rows[] = {
        {"en", "Done! Lines written [2], lines read [2]!\n"},
        {shippedFile("en"), "Done! Lines written [2], lines read [2]!\n"},
        {"zh_TW", "整理完成！最後輸出總個數[2], 原總個數[2]！\n"},
    };
    for (const auto& [language, report] : rows) {
        SCOPED_TRACE(language);
        const CliResult run = runCliWith({"merge-files", a, "-o", dir.path("out.txt"), "--lang", language});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, report);
    }
    const CliResult unknown = runCliWith({"merge-files", a, "-o", dir.path("out.txt"), "--lang", "xx"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "listora-cli: 没有这个语言文件：“xx”\n");
}

// The system's own words come after the catalogue's, and the common reasons are the catalogue's too.
TEST(FailureReasons, SpeakTheLanguageOfTheMessages)
{
    TempDir dir;
    const std::string a = dir.writeLines("a.txt", {"x@a.test"});
    const std::string missing = dir.path("no/such/folder/out.txt");
    const std::pair<std::vector<std::string>, std::string> rows[] = {
        {{"/dev/full"}, "无法写入输出文件“/dev/full”：磁盘空间已满\n"},
        {{"/dev/full", "--lang", "en"}, "Cannot write the output file \"/dev/full\": Disk full\n"},
        {{missing, "--lang", "en"}, "Cannot write the output file \"" + missing + "\": No such file or folder\n"},
    };
    for (const auto& [arguments, message] : rows) {
        SCOPED_TRACE(message);
        // Each row starts with the output path that follows -o, then any --lang. /dev/full makes
        // every write fail, and the missing folder leaves the output impossible to create; both
        // end with status 1.
        std::vector<std::string> args{"merge-files", a, "-o"};
        args.insert(args.end(), arguments.begin(), arguments.end());
        const CliResult run = runCliWith(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, message);
    }
}
