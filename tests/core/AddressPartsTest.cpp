/*
 * Checks the helpers that take the domain part of an address and build output file names from a
 * path.
 */
#include "ops/AddressParts.h"

#include <gtest/gtest.h>

using namespace listora;

TEST(AddressParts, DomainKeys)
{
    // domainOf splits at the first @ only; atDomainKey lower-cases from the @ on, keeps trailing
    // blanks, and puts an @ before a text that has none.
    EXPECT_EQ(domainOf("a@b@Example.com"), "b@Example.com");
    EXPECT_EQ(atDomainKey("Tom@Example.COM "), "@example.com ");
    EXPECT_EQ(atDomainKey("NoAt"), "@noat");
    EXPECT_EQ(atDomainKey("x@"), "@");
}

TEST(AddressParts, OutputFileNames)
{
    struct Row {
        std::string path, deleted, second;
    };
    // The stem runs to the first dot of the file name; deletedFileName drops the directory and
    // keeps the last extension, while numberedFileName keeps the directory and always ends in
    // .txt. Dots in directory names do not count.
    const Row rows[] = {
        {"/mail/out.txt", "out_Del.txt", "/mail/out2.txt"},
        {"/mail/list.csv", "list_Del.csv", "/mail/list2.txt"},
        {"out", "out_Del", "out2.txt"},
        {"a.txt.txt", "a_Del.txt", "a2.txt"},
        {"my.txtfile.txt", "my_Del.txt", "my2.txt"},
        {"name.", "name_Del.", "name2.txt"},
        {"/mail/", "_Del", "/mail/2.txt"},
        {"", "_Del", "2.txt"},
        {"/my.dir/list", "list_Del", "/my.dir/list2.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(deletedFileName(row.path), row.deleted);
        EXPECT_EQ(numberedFileName(row.path, 2), row.second);
    }
}
