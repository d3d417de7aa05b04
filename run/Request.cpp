/*
 * Lists a result's written paths in the order of filesWritten, and gives the names a report uses
 * for file roles.
 */
#include "run/Request.h"

namespace listora {

std::vector<std::string> Result::writtenPaths() const
{
    std::vector<std::string> paths;
    for (const WrittenFile& file : filesWritten)
        paths.push_back(file.path);
    return paths;
}

const char* fileRoleName(FileRole role)
{
    switch (role) {
    case FileRole::Output:
        return "output";
    case FileRole::SplitPart:
        return "split-part";
    case FileRole::DeletedLines:
        return "deleted-lines";
    case FileRole::RejectedLines:
        return "rejected-lines";
    }
    // A value outside the enumerators is named "output".
    return "output";
}

} // namespace listora
