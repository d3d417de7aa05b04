// The forms under which the cleaning compares addresses: letter case ignored, and an international
// domain in one form, its ASCII one (IDNA: "例子.中国" is "xn--fsqu00a.xn--fiqs8s").
#pragma once

#include <string>
#include <string_view>

namespace listora {

// Replaces `out` with the domain's ASCII form, lower-cased. False when the domain is not valid UTF-8 or
// IDNA refuses it; `out` then holds the domain lower-cased as it is.
bool asciiDomain(std::string_view domain, std::string& out);

// An address as the cleaning compares it: lower-cased, its domain (after the last "@") in ASCII form.
// `wellFormed` tells whether it is a plainly written address: one "@", a user name, a domain with a
// dot after its first byte, and in ASCII form nothing the program's address check would clean away.
struct ComparedAddress {
    std::string text;
    size_t at = std::string::npos; // where its "@" lies, npos when it has none
    bool wellFormed = false;
    std::string domainScratch{}; // kept between calls so that a long domain costs no allocation
    std::string_view user() const { return std::string_view(text).substr(0, at); }
    std::string_view domain() const
    {
        return at == std::string::npos ? std::string_view() : std::string_view(text).substr(at + 1);
    }
};
// Fills `form` for the address, reusing its storage.
void compareForm(std::string_view address, ComparedAddress& form);

// Whether two addresses have the same compared form. Most addresses are plain ASCII with no "xn--"
// label, whose form is the address lower-cased: those are compared as they stand, and only the others
// have their forms worked out, in the scratch forms given.
bool sameComparedForm(std::string_view a, std::string_view b, ComparedAddress& scratchA, ComparedAddress& scratchB);

} // namespace listora
