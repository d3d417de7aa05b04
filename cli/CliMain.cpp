#include "cli/CliApp.h"
#include "cli/StandardStreams.h"
#include "cli/TerminalProgress.h"
#include "io/TemporaryFiles.h"

#include <atomic>
#include <csignal>
#include <iostream>
#include <unistd.h>

namespace {

std::atomic<bool> g_cancel{false};

// The first Ctrl+C asks the run to stop cleanly, removing what it had begun to write; a second one
// ends the program at once, still removing its temporary files.
void onInterrupt(int)
{
    if (!g_cancel.exchange(true))
        return;
    listora::removeStagingFoldersNow();
    std::_Exit(130);
}

void cancelOnInterrupt()
{
    struct sigaction action {
    };
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler sets the flag");
    listora::openClosedStandardDescriptors();
    listora::guardTemporaryFilesAgainstSignals(false);
    cancelOnInterrupt();
    listora::TerminalProgress progress(STDERR_FILENO, g_cancel);
    return listora::runCli(argc, argv, std::cout, std::cerr, &progress);
}
