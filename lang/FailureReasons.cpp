/*
 * Maps the errno of a FileError to a catalogue key through a fixed table, falling back to the
 * system's own wording.
 */
#include "lang/FailureReasons.h"

#include <cerrno>

namespace listora {
namespace {

struct ReasonRow {
    int error;
    const char* key;
};

const ReasonRow kReasons[] = {
    {ENOENT, "ErrNoFile"},
    {EACCES, "ErrDenied"},
    {EPERM, "ErrDenied"},
    {ENOSPC, "ErrDiskFull"},
    {EDQUOT, "ErrDiskFull"},
    {EFBIG, "ErrTooLarge"},
    {EINTR, "ErrInterrupted"},
    {EISDIR, "ErrIsFolder"},
    {ENAMETOOLONG, "ErrNameTooLong"},
    {EROFS, "ErrReadOnlyFs"},
    // Running out of memory is said in one way, wherever it happens.
    {ENOMEM, "NoMemory"},
};

} // namespace

std::string reasonText(const Catalogue& texts, const FileError& failure)
{
    // EACCES and EPERM share one text, as ENOSPC and EDQUOT do; an empty catalogue text falls
    // through to the system's wording.
    for (const ReasonRow& row : kReasons) {
        if (failure.error() != row.error)
            continue;
        std::string text = texts.getText(row.key);
        if (!text.empty())
            return text;
    }
    return failure.reason();
}

} // namespace listora
