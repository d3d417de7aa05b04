// The progress line the command line draws on a terminal, read from the other side of a pty.
#include "cli/TerminalProgress.h"

#include "lang/Catalogue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace listora {
namespace {

// What the terminal has received so far, without waiting for more than a moment.
std::string drain(int fd)
{
    std::string received;
    char buffer[256];
    pollfd ready{fd, POLLIN, 0};
    while (::poll(&ready, 1, 100) > 0 && (ready.revents & POLLIN)) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        received.append(buffer, static_cast<size_t>(n));
    }
    return received;
}

struct Pty {
    int controller = -1;
    int terminal = -1;
    Pty()
    {
        termios raw{};
        ::cfmakeraw(&raw); // bytes pass as written: no CR added to a line feed
        EXPECT_EQ(::openpty(&controller, &terminal, nullptr, &raw, nullptr), 0);
    }
    ~Pty()
    {
        ::close(controller);
        ::close(terminal);
    }
};

// Quiet for the first second; then the phase in the run's language and the percentage, redrawn in
// place, and erased at the end.
TEST(TerminalProgress, DrawsThePhaseOnATerminalOnceARunTakesLong)
{
    const Pty pty;
    const std::atomic<bool> cancel{false};
    Catalogue texts;
    texts.setDefaultText("PhaseSort", "Sorting");
    TerminalProgress progress(pty.terminal, cancel);
    progress.useTexts(texts);

    progress.progressed(Phase::Sorting, 1, 4);
    EXPECT_EQ(drain(pty.controller), "");
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    progress.progressed(Phase::Sorting, 3, 4);
    EXPECT_EQ(drain(pty.controller), "\r\033[KSorting 75%");
    progress.erase();
    EXPECT_EQ(drain(pty.controller), "\r\033[K");
    progress.erase();
    EXPECT_EQ(drain(pty.controller), "");
}

TEST(TerminalProgress, DrawsNothingWhereStandardErrorIsNoTerminal)
{
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_NONBLOCK), 0);
    const std::atomic<bool> cancel{false};
    {
        TerminalProgress progress(pipeEnds[1], cancel);
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        progress.progressed(Phase::Reading, 1, 2);
    }
    char byte;
    EXPECT_EQ(::read(pipeEnds[0], &byte, 1), -1);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

} // namespace
} // namespace listora
