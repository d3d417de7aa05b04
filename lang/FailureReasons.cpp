#include "lang/FailureReasons.h"

#include <cerrno>
#include <cstring>

namespace listora {
namespace {

struct ReasonRow {
    int error;
    const char* key;
};

const ReasonRow kReasons[] = {
    {ENOENT, "ErrNoFile"},   {EACCES, "ErrDenied"},   {EPERM, "ErrDenied"},
    {ENOSPC, "ErrDiskFull"}, {EDQUOT, "ErrDiskFull"}, {EFBIG, "ErrTooLarge"},
};

} // namespace

// The file layer words a failure as the system does (strerror), so the common ones are known by that
// wording.
std::string reasonText(const Catalogue& texts, std::string_view systemReason)
{
    for (const ReasonRow& row : kReasons) {
        if (systemReason != std::strerror(row.error))
            continue;
        std::string text = texts.getText(row.key);
        if (!text.empty())
            return text;
    }
    return std::string(systemReason);
}

} // namespace listora
