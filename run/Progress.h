// How long work tells its host how far it has got, and learns that the host wants it to stop.
#pragma once

#include <array>
#include <cstdint>
#include <exception>

namespace listora {

// What a run is doing, for the host to show.
// Waiting: for another run to finish putting its files in the same folder.
// ReadingExclude: reading a file of lines to leave out, a step of its own beside reading the sources.
enum class Phase { Reading, Sorting, Working, Writing, Waiting, ReadingExclude };
inline constexpr size_t kPhaseCount = static_cast<size_t>(Phase::ReadingExclude) + 1;

// The host's side: told of progress, asked whether to stop. Called from the thread doing the work
// (and from the helper threads it starts), so an implementation must be safe to call from any thread.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    // `done` of `total` units of the phase; `total` is 0 when the amount is not known.
    virtual void progressed(Phase phase, uint64_t done, uint64_t total) = 0;
    virtual bool cancelRequested() const = 0;
};

// The key of the catalogue's text naming the phase ("PhaseRead").
const char* phaseTextKey(Phase phase);

// The share of a phase done, in parts of `scale`, as a display shows it beside the phase's name: never
// less than it showed before for the same phase within the run, so that the figure never goes back.
class PhaseFigures
{
public:
    int shown(Phase phase, uint64_t done, uint64_t total, int scale);

private:
    std::array<int, kPhaseCount> m_highest{};
};

// Thrown at a checkpoint once the host has asked the work to stop.
class Cancelled : public std::exception
{
public:
    const char* what() const noexcept override { return "cancelled"; }
};

// Makes `sink` the one this thread's checkpoints report to while the scope lives. Work started on
// other threads passes the sink on with a scope of its own there.
class ProgressScope
{
public:
    explicit ProgressScope(ProgressSink* sink);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ProgressSink* m_previous;
};

// The sink this thread reports to, or none.
ProgressSink* currentProgressSink();

// Passes progress on to another sink with one phase told as another: reading an exclude file reads
// as the sources do, and is shown as a step of its own.
class RenamedPhaseSink : public ProgressSink
{
public:
    RenamedPhaseSink(ProgressSink* host, Phase from, Phase to) : m_host(host), m_from(from), m_to(to) {}
    void progressed(Phase phase, uint64_t done, uint64_t total) override;
    bool cancelRequested() const override;

private:
    ProgressSink* m_host;
    Phase m_from;
    Phase m_to;
};

// Reports progress to this thread's sink and throws Cancelled when the host has asked to stop.
// Without a sink it does nothing, so list work outside a run pays nothing for it.
void checkpoint(Phase phase, uint64_t done, uint64_t total);
// For work shared among threads, each with the sink in scope: the thread that tells the progress for
// all passes a checkpoint; the others only stop when the host has asked, as a checkpoint would.
void checkpointOfPart(bool tellsProgress, Phase phase, uint64_t done, uint64_t total);

} // namespace listora
