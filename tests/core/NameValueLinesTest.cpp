/*
 * Checks NameValueLines, which reads name=value lines from a file, looks values up by name without
 * regard to case, and changes, adds or removes them before saving.
 */
#include "lang/NameValueLines.h"

#include "io/FileIo.h"

#include "fakes/TempDir.h"

#include <gtest/gtest.h>

using namespace listora;
using listora::testing::readBytes;
using listora::testing::TempDir;

TEST(NameValueLines, FindsAndSetsNamesWithoutRegardToCase)
{
    TempDir dir;
    NameValueLines lines;
    lines.load(dir.write("in.ini", "no equals here\ncount=5\r\npath=a=b\rCOUNT=7"));
    EXPECT_EQ(lines.valueOf("COUNT"), "5"); // the first line of a name counts
    EXPECT_EQ(lines.valueOf("path"), "a=b");
    EXPECT_EQ(lines.valueOf("missing"), "");

    lines.setValueOf("Count", "6"); // in place, with the name as given
    lines.setValueOf("new", "1");
    lines.setValueOf("path", ""); // gone
    lines.save(dir.path("out.ini"));
    // The saved text uses CR LF, keeps the line without an equals sign and the later COUNT line,
    // and puts the new name at the end.
    EXPECT_EQ(readBytes(dir.path("out.ini")), "no equals here\r\nCount=6\r\nCOUNT=7\r\nnew=1\r\n");
}

TEST(NameValueLines, LoadAndSaveFailuresAreFileErrors)
{
    TempDir dir;
    NameValueLines lines;
    EXPECT_THROW(lines.load(dir.path("missing.ini")), FileError);
    EXPECT_THROW(lines.save(dir.path("no/such/folder/out.ini")), FileError);
}
