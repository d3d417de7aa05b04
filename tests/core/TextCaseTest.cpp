#include "text/TextCase.h"

#include <gtest/gtest.h>

using namespace listora;

TEST(TextCase, ChangesOnlyAsciiLetters)
{
    EXPECT_EQ(upperAscii("abc@Example.com"), "ABC@EXAMPLE.COM");
    EXPECT_EQ(lowerAscii("ÄBC"), "Äbc");                   // UTF-8: multi-byte bytes are never letters
    EXPECT_EQ(upperAscii("\xB0\x61x"), "\xB0\x61X");       // GBK: trail byte 0x61 is not an 'a'
    EXPECT_EQ(lowerAscii("\xC4\x41\x42"), "\xC4\x41\x62"); // GBK lead C4 protects 0x41, not 0x42
    EXPECT_EQ(upperAscii("\xFF"
                         "a"),
              "\xFF"
              "A"); // 0xFF leads no GBK character
}
