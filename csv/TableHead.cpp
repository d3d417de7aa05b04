#include "csv/TableHead.h"

#include "csv/CsvTable.h"
#include "io/FileIo.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {
namespace {

// Up to `maxBytes` of the file, and whether that is all of it; nothing for anything but a regular
// file. Opened without blocking, so a file swapped for a pipe after the check cannot hold the caller.
std::string headBytes(const std::string& path, size_t maxBytes, bool& whole)
{
    whole = true;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st {
    };
    std::string bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(maxBytes + 1); // one byte more says whether the file goes on
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        whole = got <= maxBytes;
        bytes.resize(std::min(got, maxBytes));
    }
    ::close(fd);
    return bytes;
}

} // namespace

TableHead readTableHead(const std::string& path, size_t maxRows, size_t maxBytes)
{
    bool whole = true;
    std::string text = headBytes(path, maxBytes, whole);
    if (startsAsUtf16(text)) {
        text.resize(text.size() & ~size_t(1)); // a cut may split a code unit
        try {
            text = std::string(textFromUtf16(path, text).view());
        } catch (const FileError&) {
            return {};
        }
    }
    const CsvTable table(text);
    TableHead head{table.delimiter(), {}};
    const size_t complete = whole ? table.rowCount() : (table.rowCount() > 0 ? table.rowCount() - 1 : 0);
    for (size_t r = 0; r < complete && r < maxRows; ++r) {
        std::vector<std::string>& row = head.rows.emplace_back();
        for (const std::string_view field : table.row(r))
            row.emplace_back(field);
    }
    return head;
}

} // namespace listora
