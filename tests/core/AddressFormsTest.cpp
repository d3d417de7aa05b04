/*
 * Checks compareForm, which fills a ComparedAddress with a comparison text and a flag for whether
 * the address is plainly written; the text is in lower case, with international domains in their
 * xn-- ASCII form.
 */
#include "ops/AddressForms.h"

#include <gtest/gtest.h>

using namespace listora;

// Addresses equal but for letter case or the form of an international domain compare the same.
TEST(AddressForms, InternationalDomainsCompareInTheirAsciiForm)
{
    // Both spellings must fold to one identical text, so differences of case or of Unicode against
    // ASCII domain form never split an address; domain() returns what follows the @.
    ComparedAddress unicode, ascii;
    compareForm("U@例子.中国", unicode);
    compareForm("u@XN--FSQU00A.xn--fiqs8s", ascii);
    EXPECT_EQ(unicode.text, "u@xn--fsqu00a.xn--fiqs8s");
    EXPECT_EQ(ascii.text, unicode.text);
    EXPECT_TRUE(unicode.wellFormed);
    EXPECT_TRUE(ascii.wellFormed);
    EXPECT_EQ(unicode.domain(), "xn--fsqu00a.xn--fiqs8s");
}

TEST(AddressForms, TellsPlainlyWrittenAddresses)
{
    const struct {
        const char* address;
        bool wellFormed;
    } cases[] = {
        {"a.b_c-d@mail.example.com", true},
        {"user@localhost", false},
        {"@x.com", false},
        {"a@b@x.com", false},
        {"a@.x.com", false},
        {"a@x.com.", false},
        {"a b@x.com", false},
        {"a@x--y.com", false},
        {"a@\xC0\xFF.com", false},
        {"a@xn--.com", false},
    };
    // One ComparedAddress is reused for every case, so compareForm has to set wellFormed afresh on
    // each call for a false row to follow a true one.
    ComparedAddress form;
    for (const auto& c : cases) {
        compareForm(c.address, form);
        EXPECT_EQ(form.wellFormed, c.wellFormed) << c.address;
    }
}
