#include "io/TemporaryFiles.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace listora {
namespace {

// Fixed slots in static memory, so that a signal handler can walk them without allocating or locking.
// A slot is free (0), being filled or emptied (1), or in use (2).
struct Slot {
    std::atomic<int> state{0};
    std::atomic<int> count{0};
    int folderFd = -1;
    char path[PATH_MAX] = {};
};
constexpr int kSlots = 16;
Slot g_slots[kSlots];

// How many commits are putting files in place, and a signal that came meanwhile.
std::atomic<int> g_commits{0};
std::atomic<int> g_waitingSignal{0};

// Writes the decimal digits of n, as the staging folders name their files; safe in a signal handler.
void decimalName(int n, char (&name)[16])
{
    char digits[16];
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (int i = 0; i < length; ++i)
        name[i] = digits[length - 1 - i];
    name[length] = '\0';
}

void removeAndEndAsTheSignalWould(int signal)
{
    if (g_commits.load() > 0) {
        g_waitingSignal.store(signal);
        return;
    }
    removeStagingFoldersNow();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

int rememberStagingFolder(const char* path, int folderFd)
{
    if (std::strlen(path) >= PATH_MAX)
        return -1;
    for (int slot = 0; slot < kSlots; ++slot) {
        int free = 0;
        if (g_slots[slot].state.compare_exchange_strong(free, 1)) {
            std::strcpy(g_slots[slot].path, path);
            g_slots[slot].folderFd = folderFd;
            g_slots[slot].count.store(0);
            g_slots[slot].state.store(2);
            return slot;
        }
    }
    return -1; // every slot taken: the folder is still removed on every ordinary path, only not on a signal
}

void setStagedFileCount(int slot, int count)
{
    if (slot >= 0)
        g_slots[slot].count.store(count);
}

void forgetStagingFolder(int slot)
{
    if (slot < 0)
        return;
    g_slots[slot].state.store(1);
    g_slots[slot].path[0] = '\0';
    g_slots[slot].folderFd = -1;
    g_slots[slot].state.store(0);
}

void removeStagingFoldersNow()
{
    if (g_commits.load() > 0)
        return;
    for (Slot& slot : g_slots) {
        if (slot.state.load() != 2)
            continue;
        char name[16];
        for (int n = 0, count = slot.count.load(); n < count; ++n) {
            decimalName(n, name);
            ::unlinkat(slot.folderFd, name, 0);
        }
        ::rmdir(slot.path);
    }
}

SignalsWaitForCommit::SignalsWaitForCommit()
{
    g_commits.fetch_add(1);
}

SignalsWaitForCommit::~SignalsWaitForCommit()
{
    if (g_commits.fetch_sub(1) == 1) {
        if (const int signal = g_waitingSignal.exchange(0))
            removeAndEndAsTheSignalWould(signal);
    }
}

void guardTemporaryFilesAgainstSignals(bool includingInterrupt)
{
    // A run writing thousands of numbered files keeps them unnamed, and so open, until all are done.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    std::signal(SIGXFSZ, SIG_IGN);
    struct sigaction action {
    };
    action.sa_handler = removeAndEndAsTheSignalWould;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    if (includingInterrupt)
        ::sigaction(SIGINT, &action, nullptr);
}

} // namespace listora
