// The command line's progress display: one line on standard error, redrawn in place, shown only on a
// terminal and only once a run has taken longer than about a second.
#pragma once

#include "run/Progress.h"

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

namespace listora {

class Catalogue;

class TerminalProgress : public ProgressSink
{
public:
    // `fd` is the terminal to draw on; nothing is drawn when it is not a terminal. `cancel` becomes
    // true when the user asks the run to stop (Ctrl+C).
    TerminalProgress(int fd, const std::atomic<bool>& cancel);
    ~TerminalProgress() override;

    void progressed(Phase phase, uint64_t done, uint64_t total) override;
    bool cancelRequested() const override { return m_cancel.load(std::memory_order_relaxed); }
    // Erases the line, if one was drawn.
    void erase();
    // Names the phases in the catalogue's words from now on.
    void useTexts(const Catalogue& texts);

private:
    int m_fd;
    bool m_isTerminal;
    const std::atomic<bool>& m_cancel;
    std::mutex m_mutex;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastDraw;
    bool m_drawn = false;
    std::array<std::string, kPhaseCount> m_phaseNames;
    PhaseFigures m_figures;
};

} // namespace listora
