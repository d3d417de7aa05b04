/*
 * Draws one progress line on a file descriptor, overwriting it in place with a carriage return and
 * an erase-to-end-of-line escape, and clears it on erase or destruction. The phase names start in
 * the built-in catalogue's words, and useTexts can replace them later. useTexts, progressed and
 * erase all lock the one mutex that guards the names and the drawing state.
 */
#include "cli/TerminalProgress.h"

#include "lang/Catalogue.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace listora {
namespace {

using Clock = std::chrono::steady_clock;

// Short runs draw nothing; longer ones redraw a few times a second.
constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

void writeAll(int fd, const std::string& text)
{
    size_t written = 0;
    while (written < text.size()) {
        // write may take only part of the text, so the loop resumes after what was written; it
        // gives up when write returns zero or an error.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            return; // a display that cannot be drawn is not worth failing the run for
        written += static_cast<size_t>(n);
    }
}

} // namespace

TerminalProgress::TerminalProgress(int fd, const std::atomic<bool>& cancel)
    : m_fd(fd), m_isTerminal(::isatty(fd) == 1), m_cancel(cancel), m_start(Clock::now())
{
    Catalogue builtIn;
    builtIn.registerMessages();
    useTexts(builtIn);
}

void TerminalProgress::useTexts(const Catalogue& texts)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t phase = 0; phase < m_phaseNames.size(); ++phase)
        m_phaseNames[phase] = texts.getText(phaseTextKey(static_cast<Phase>(phase)));
}

TerminalProgress::~TerminalProgress()
{
    erase();
}

void TerminalProgress::progressed(Phase phase, uint64_t done, uint64_t total)
{
    if (!m_isTerminal)
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    const Clock::time_point now = Clock::now();
    // Nothing is drawn during the first second after construction, and after that at most once
    // every 100 ms. A skipped report is not kept; the next draw shows the latest figures.
    if (now - m_start < kQuietStart || (m_drawn && now - m_lastDraw < kRedrawEvery))
        return;
    std::string line = "\r\033[K";
    line += m_phaseNames[static_cast<size_t>(phase)];
    // A total of 0 shows the phase name without a percentage.
    const int percent = m_figures.shown(phase, done, total, 100);
    if (total > 0)
        line += " " + std::to_string(percent) + "%";
    writeAll(m_fd, line);
    m_lastDraw = now;
    m_drawn = true;
}

void TerminalProgress::erase()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Only a drawn line is erased, so a run too short to draw writes nothing here.
    if (!m_drawn)
        return;
    writeAll(m_fd, "\r\033[K");
    m_drawn = false;
}

} // namespace listora
