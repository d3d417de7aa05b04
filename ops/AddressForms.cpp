#include "ops/AddressForms.h"

#include "collation/IcuHandles.h"
#include "ops/AddressScanner.h"
#include "text/TextCase.h"
#include "text/TextLines.h"

#include <algorithm>
#include <memory>

namespace listora {
namespace {

// One converter for the program's life: a UTS #46 object is immutable, so threads may share it.
const UIDNA* idna()
{
    static const std::unique_ptr<UIDNA, IdnaCloser> converter = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<UIDNA, IdnaCloser>(
            uidna_openUTS46(UIDNA_NONTRANSITIONAL_TO_ASCII | UIDNA_CHECK_BIDI, &status));
    }();
    return converter.get();
}

// The program's address check cuts every "--"; the ASCII form of an international label starts with
// "xn--" by design, so those two dashes are left out of what it is shown.
bool passesAddressCheck(const std::string& address)
{
    if (address.find("xn--") == std::string::npos)
        return isCleanAddress(address);
    std::string shown;
    for (size_t i = 0; i < address.size(); ++i) {
        const bool labelStart = i == 0 || address[i - 1] == '.' || address[i - 1] == '@';
        if (labelStart && address.compare(i, 4, "xn--") == 0) {
            shown += "xn";
            i += 3;
            continue;
        }
        shown += address[i];
    }
    return isCleanAddress(shown);
}

bool holdsAsciiLabelMark(std::string_view domain)
{
    for (size_t i = 0; i + 4 <= domain.size(); ++i)
        if ((domain[i] | 0x20) == 'x' && (domain[i + 1] | 0x20) == 'n' && domain[i + 2] == '-' && domain[i + 3] == '-')
            return true;
    return false;
}

} // namespace

bool asciiDomain(std::string_view domain, std::string& out)
{
    out.clear();
    // ASCII domains, nearly all of them, never reach ICU: lower-casing is all IDNA would do to them
    // that the comparison sees. One with an "xn--" label goes to ICU to have that label checked.
    if (plainAscii(domain) && !holdsAsciiLabelMark(domain)) {
        appendLowerAscii(domain, out);
        return true;
    }
    if (idna() && isValidUtf8(domain) && domain.size() < 1024) {
        char converted[1024];
        UIDNAInfo info = UIDNA_INFO_INITIALIZER;
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = uidna_nameToASCII_UTF8(idna(), domain.data(), static_cast<int32_t>(domain.size()),
                                                      converted, sizeof converted, &info, &status);
        if (U_SUCCESS(status) && info.errors == 0 && length >= 0 && static_cast<size_t>(length) < sizeof converted) {
            appendLowerAscii(std::string_view(converted, static_cast<size_t>(length)), out);
            return true;
        }
    }
    appendLowerAscii(domain, out);
    return false;
}

void compareForm(std::string_view address, ComparedAddress& form)
{
    form.text.clear();
    const size_t at = address.rfind('@');
    form.at = at;
    if (at == std::string_view::npos) {
        appendLowerAscii(address, form.text);
        form.wellFormed = false;
        return;
    }
    const std::string_view user = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    std::string& ascii = form.domainScratch;
    const bool converted = asciiDomain(domain, ascii);
    appendLowerAscii(user, form.text);
    form.text += '@';
    form.text += ascii;
    form.wellFormed = converted && !user.empty() && address.find('@') == at && ascii.find('.') != std::string::npos &&
                      ascii.front() != '.' && passesAddressCheck(form.text);
}

bool sameComparedForm(std::string_view a, std::string_view b, ComparedAddress& scratchA, ComparedAddress& scratchB)
{
    const auto lowerCasedIsForm = [](std::string_view address) {
        return plainAscii(address) && !holdsAsciiLabelMark(address);
    };
    if (lowerCasedIsForm(a) && lowerCasedIsForm(b))
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return (x == y) || ((x | 0x20) == (y | 0x20) && (x | 0x20) >= 'a' && (x | 0x20) <= 'z');
        });
    compareForm(a, scratchA);
    compareForm(b, scratchB);
    return scratchA.text == scratchB.text;
}

} // namespace listora
