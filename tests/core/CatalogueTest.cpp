/*
 * Tests Catalogue, which keeps texts under keys matched without regard to case, fills them from
 * built-in messages or defaults, and replaces them from one section of an INI language file.
 * Loading returns the keys whose replacement was refused, and such keys keep their earlier text.
 * formatText, which fills integers into a text, is tested here as well, since refusals depend on
 * which directives it accepts.
 */
#include "lang/Catalogue.h"
#include "io/FileIo.h"

#include "fakes/TempDir.h"

#include <gtest/gtest.h>

using namespace listora;
using listora::testing::TempDir;

TEST(Catalogue, LooksUpKeysWithoutRegardToCase)
{
    Catalogue language;
    language.registerMessages();
    // An unknown key gives an empty string from both getText and getFormattedText, not an error.
    EXPECT_EQ(language.getText("fisn1"), "整理完成！最后输出总个数[");
    EXPECT_EQ(language.getText("BefExit"), "确认要退出吗？");
    EXPECT_EQ(language.getText("cancelled"), "整理已取消！");
    EXPECT_TRUE(language.hasKey("FISN1"));
    EXPECT_FALSE(language.hasKey("NeverRegistered"));
    EXPECT_EQ(language.getText("NeverRegistered"), "");
    EXPECT_EQ(language.getFormattedText("NeverRegistered", {1}), "");
    // getFormattedText puts the given number into the text's directive, giving [3] here.
    EXPECT_EQ(language.getFormattedText("Fisn6", {3}), "整理完成！得到地址总数为[3]个。");
}

TEST(Catalogue, KeepsTheFirstTextOfAKey)
{
    Catalogue language;
    language.setDefaultText("Unit", "A");
    language.setDefaultText("unit", "B");
    EXPECT_EQ(language.getText("Unit"), "A");
    // textCount reports 2 while keys lists only "Unit": the later call, differing only in case,
    // leaves the first text in use.
    EXPECT_EQ(language.textCount(), 2);
    EXPECT_EQ(language.keys(), std::vector<std::string>{"Unit"});
}

TEST(FormatText, FormatsIntegersAndRefusesOtherDirectives)
{
    struct Row {
        const char* format;
        std::string expected;
    };
    // %N:d names value N and may repeat; width, left alignment and precision act as in printf, and
    // %% gives one percent sign.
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
        EXPECT_EQ(formatText(row.format, {42}), row.expected) << row.format;
    EXPECT_EQ(formatText("%d", {-7}), "-7");

    // Refused: non-integer directives, a second %d beyond the one value given, a bare or
    // unfinished %, an index past the values, and a star width.
    for (const char* bad : {"%s%s%n", "%s", "%n", "%d %d", "%x", "%", "%5", "%1:d", "%*d"})
        EXPECT_THROW(formatText(bad, {42}), FormatError) << bad;
}

TEST(Catalogue, LanguageFileReplacesEveryRegisteredText)
{
    TempDir dir;
    Catalogue language;
    language.registerMessages();
    language.setDefaultText("ToolsFrm.Button6", "同一域名在一起输出");
    // Section names and keys match without regard to case or surrounding blanks, and values are
    // trimmed. The first line for a key wins, quotes around a value are removed with the blanks
    // inside them kept, and values are cut to 2047 bytes. Only the first section named for the
    // window counts, so the later [ToolsFrm] is ignored.
    language.loadLanguageFile(dir.write("ToolsBig5.ini", "; comment\r\n[Other]\r\nFisn4=No\r\n"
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
    EXPECT_EQ(language.getText("ToolsFrm.Button6"), "Group");
    EXPECT_EQ(language.getText("Fisn1"), "  Done: ");
    EXPECT_EQ(language.getText("Fisn3"), "!");
    EXPECT_EQ(language.getText("All").size(), 2047u);
    EXPECT_EQ(language.getText("Fisn4"), "整理完成！");   // only the window's section counts
    EXPECT_EQ(language.getText("Fisn2"), "], 原总个数["); // keys the file lacks keep their text
    EXPECT_EQ(language.getText("BefExit"), "确认要退出吗？");

    Catalogue marked; // a file saved with a byte-order mark keeps its first section
    marked.registerMessages();
    marked.loadLanguageFile(dir.write("bom.ini", "\xEF\xBB\xBF[ToolsFrm]\r\nFisn4=Done!\r\n"), "ToolsFrm");
    EXPECT_EQ(marked.getText("Fisn4"), "Done!");

    Catalogue empty;
    empty.registerMessages();
    // An empty file replaces nothing.
    empty.loadLanguageFile(dir.write("empty.ini", ""), "ToolsFrm");
    EXPECT_EQ(empty.getText("Fisn1"), "整理完成！最后输出总个数[");

    Catalogue wide; // saved as UTF-16 by an editor
    wide.registerMessages();
    // The file is UTF-16 little-endian with its FF FE mark. The explicit length of 40 keeps the
    // zero bytes in the string, and "\0004" is a zero byte followed by '4'.
    wide.loadLanguageFile(dir.write("wide.ini", std::string("\xFF\xFE[\0T\0o\0o\0l\0s\0F\0r\0m\0]\0\n\0"
                                                            "F\0i\0s\0n\0004\0=\0O\0K\0",
                                                            40)),
                          "ToolsFrm");
    EXPECT_EQ(wide.getText("Fisn4"), "OK");

    // A file that is not there throws FileError rather than leaving the texts quietly unchanged.
    EXPECT_THROW(Catalogue().loadLanguageFile(dir.path("missing.ini"), "ToolsFrm"), FileError);
}

// A text that is formatted with numbers takes a value only when the value formats as many; any other
// value is refused, named, and leaves the built-in text. Texts without numbers take any value.
TEST(Catalogue, RefusesTextsWhoseDirectivesDoNotFit)
{
    TempDir dir;
    Catalogue texts;
    texts.registerMessages();
    // Fisn6 is refused for %s%n and All for two %d where one value is formatted. The list follows
    // the file's order, and Fisn1 is taken although it holds %s, because it is never formatted.
    const std::vector<std::string> refused =
        texts.loadLanguageFile(dir.write("lang.ini", "[ToolsFrm]\r\n"
                                                     "Fisn6=%s%n\r\n"
                                                     "All=%d of %d\r\n"
                                                     "Fisn1=%s stays plain text\r\n"
                                                     "Fisn2=Found %5d; 100%%\r\n"),
                               "ToolsFrm");
    EXPECT_EQ(refused, (std::vector<std::string>{"Fisn6", "All"}));
    EXPECT_EQ(texts.getFormattedText("Fisn6", {3}), "整理完成！得到地址总数为[3]个。");
    EXPECT_EQ(texts.getFormattedText("All", {3}), "总数为[3]个！");
    EXPECT_EQ(texts.getText("Fisn1"), "%s stays plain text"); // never formatted
    EXPECT_EQ(texts.getText("Fisn2"), "Found %5d; 100%%");
}
