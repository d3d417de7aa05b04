#include "csv/TableHead.h"

#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace listora;
using namespace listora::testing;

namespace {
using Rows = std::vector<std::vector<std::string>>;
}

TEST(TableHead, ReadsTheFirstRowsAsTheRecordsAreRead)
{
    TempDir dir;
    const std::string path = dir.write("t.csv", "\xEF\xBB\xBFname;email\r\n\"Lee; Ann\";a@x.com\r\nBo;b@x.com\r\n"
                                                "Cy;c@x.com\r\n");
    const TableHead head = readTableHead(path, 3);
    EXPECT_EQ(head.delimiter, ';');
    EXPECT_EQ(head.rows, (Rows{{"name", "email"}, {"Lee; Ann", "a@x.com"}, {"Bo", "b@x.com"}}));

    // UTF-16 with its byte-order mark, as the records are read.
    const std::string utf16 = dir.write("u.csv", std::string("\xFF\xFE"
                                                             "a\0,\0b\0\r\0\n\0",
                                                             12));
    EXPECT_EQ(readTableHead(utf16, 5).rows, (Rows{{"a", "b"}}));
}

// The byte limit may cut a record, a quoted line break included: the cut record is not shown.
TEST(TableHead, LeavesOutTheRowTheLimitCuts)
{
    TempDir dir;
    const std::string text = "n,e\r\n\"Ann\nLee\",a@x.com\r\nBo,b@x.com\r\n";
    const std::string path = dir.write("t.csv", text);
    EXPECT_EQ(readTableHead(path, 10, text.size()).rows.size(), 3u);
    EXPECT_EQ(readTableHead(path, 10, text.find("Lee")).rows, (Rows{{"n", "e"}}));
    EXPECT_EQ(readTableHead(path, 10, text.find("Bo") + 1).rows, (Rows{{"n", "e"}, {"Ann\nLee", "a@x.com"}}));
}

// A look at the first source never blocks or throws: a pipe with no writer, a folder, a missing file.
TEST(TableHead, GivesNoRowsForWhatIsNotARegularFile)
{
    TempDir dir;
    const std::string fifo = dir.path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, dir.folder(), dir.path("missing.csv"), std::string()})
        EXPECT_TRUE(readTableHead(path, 5).rows.empty()) << path;
}
