/*
 * Tests TeLanguage and FormatText: key lookup without regard to letter case, the first text kept
 * for a key, a language file replacing the registered texts from one window's section, and which
 * format directives FormatText accepts.
 */
#include "lang/LangUnit.h"

#include "fakes/TempDir.h"

#include <gtest/gtest.h>

using namespace listora;
using listora::testing::TempDir;

TEST(TeLanguage, LooksUpKeysWithoutRegardToCase)
{
    TeLanguage language;
    language.RegisterMessages();
    EXPECT_EQ(language.GetText("fisn1"), "整理完成！最后输出总个数[");
    EXPECT_EQ(language.GetText("BefExit"), "确认要退出吗？");
    // An unregistered key gives an empty text, and formatting it also gives empty rather than
    // throwing.
    EXPECT_EQ(language.GetText("NeverRegistered"), "");
    EXPECT_EQ(language.GetFormattedText("NeverRegistered", {1}), "");
    EXPECT_EQ(language.GetFormattedText("Fisn6", {3}), "整理完成！得到地址总数为[3]个。");
}

TEST(TeLanguage, KeepsTheFirstTextOfAKey)
{
    TeLanguage language;
    language.SetDefaultText("Unit", "A");
    // The second key differs from the first only in letter case. The lookup still gives the first
    // text, and Texts grows to two lines while Keys keeps one.
    language.SetDefaultText("unit", "B");
    EXPECT_EQ(language.GetText("Unit"), "A");
    EXPECT_EQ(language.Texts().LineCount(), 2);
    EXPECT_EQ(language.Keys().LineCount(), 1);
}

TEST(FormatText, FormatsIntegersAndRefusesOtherDirectives)
{
    struct Row {
        const char* format;
        std::string expected;
    };
    // Accepted forms are %d with width, left alignment or precision, an explicit index 0 used
    // twice, and %% for a literal percent.
    const Row good[] = {
        {"[%d]", "[42]"},
        {"%5d|", "   42|"},
        {"%-5d|", "42   |"},
        {"%.4d", "0042"},
        {"%0:d %0:d", "42 42"},
        {"100%%", "100%"},
        {"no directive", "no directive"},
    };
    for (const Row& row : good)
        EXPECT_EQ(FormatText(row.format, {42}), row.expected) << row.format;
    EXPECT_EQ(FormatText("%d", {-7}), "-7");

    // Each of these throws TFormatError: %s, %n, %x, a second %d with only one argument, a lone or
    // unfinished %, index 1 past the single argument, and a * width.
    for (const char* bad : {"%s%s%n", "%s", "%n", "%d %d", "%x", "%", "%5", "%1:d", "%*d"})
        EXPECT_THROW(FormatText(bad, {42}), TFormatError) << bad;
}

TEST(TeLanguage, LanguageFileReplacesEveryRegisteredText)
{
    TempDir dir;
    TeLanguage language;
    language.RegisterMessages();
    language.SetDefaultText("ToolsFrm.Button6", "同一域名在一起输出");
    // The file mixes a comment line, an [Other] section, a header and key written with blanks and
    // another letter case, a repeated key, quoted values, a 3000-character value and a second
    // [ToolsFrm] section.
    language.LoadLanguageFile(dir.Write("ToolsBig5.ini", "; comment\r\n[Other]\r\nFisn4=No\r\n"
                                                         " [ toolsfrm ] \r\n"
                                                         " TOOLSFRM.BUTTON6 = Group \r\n"
                                                         "toolsfrm.button6=Second\r\n"
                                                         "Fisn1=\"  Done: \"\r\n"
                                                         "Fisn3='!'\r\n"
                                                         "All=" +
                                                             std::string(3000, 'x') +
                                                             "\r\n"
                                                             "[ToolsFrm]\r\nFisn2=later section\r\n"),
                              "ToolsFrm");
    // The first value for the key in the section wins over "Second", with blanks around the name
    // and value trimmed.
    EXPECT_EQ(language.GetText("ToolsFrm.Button6"), "Group");
    // Quotes are removed, but the blanks inside them are kept.
    EXPECT_EQ(language.GetText("Fisn1"), "  Done: ");
    EXPECT_EQ(language.GetText("Fisn3"), "!");
    // The 3000-character value is cut to 2047 characters.
    EXPECT_EQ(language.GetText("All").size(), 2047u);
    EXPECT_EQ(language.GetText("Fisn4"), ""); // only the window's section counts
    EXPECT_EQ(language.GetText("Fisn2"), ""); // keys the file lacks become empty
    // A registered key that the file never names also becomes empty.
    EXPECT_EQ(language.GetText("BefExit"), "");

    TeLanguage marked; // a file saved with a byte-order mark keeps its first section
    marked.RegisterMessages();
    marked.LoadLanguageFile(dir.Write("bom.ini", "\xEF\xBB\xBF[ToolsFrm]\r\nFisn4=Done!\r\n"), "ToolsFrm");
    EXPECT_EQ(marked.GetText("Fisn4"), "Done!");

    TeLanguage empty;
    empty.RegisterMessages();
    // An empty file leaves every registered text empty.
    empty.LoadLanguageFile(dir.Write("empty.ini", ""), "ToolsFrm");
    EXPECT_EQ(empty.GetText("Fisn1"), "");
}
