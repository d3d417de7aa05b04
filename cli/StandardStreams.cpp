#include "cli/StandardStreams.h"

#include "io/FileIo.h"
#include "lang/Catalogue.h"
#include "lang/FailureReasons.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

void openClosedStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is the one closed: anything else means the system is in trouble.
        if (::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) != fd)
            std::_Exit(2);
    }
}

bool standardInputReadable()
{
    const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
    return flags != -1 && (flags & O_ACCMODE) != O_WRONLY;
}

bool isStandardOutput(const std::string& path)
{
    struct stat output {
    };
    struct stat standardOutput {
    };
    return path == "-" || (::stat(path.c_str(), &output) == 0 && ::fstat(STDOUT_FILENO, &standardOutput) == 0 &&
                           output.st_dev == standardOutput.st_dev && output.st_ino == standardOutput.st_ino);
}

int finishWriting(std::ostream& out, const Catalogue& texts, std::ostream& err)
{
    // A stream that failed already keeps its error number from the write that failed.
    if (out.good()) {
        errno = 0;
        out.flush();
        if (out)
            return 0;
    }
    const int error = errno != 0 ? errno : EIO;
    err << "listora-cli: " << texts.getText("CliWriteFail") << reasonText(texts, FileError("", error)) << '\n';
    return 1;
}

} // namespace listora
