/*
 * Sends checkpoints from long work to a sink held per thread. ProgressScope installs a sink and
 * puts back the one before it when it ends, so scopes nest when destroyed in reverse order.
 * checkpoint reports to that sink and throws Cancelled once the sink asks to stop. PhaseFigures
 * keeps a shown figure from going back.
 */
#include "run/Progress.h"

#include <algorithm>

namespace listora {
namespace {

// Each thread has its own pointer, so a helper thread sees no sink until it opens a scope of its
// own.
thread_local ProgressSink* t_sink = nullptr;

} // namespace

ProgressScope::ProgressScope(ProgressSink* sink) : m_previous(t_sink)
{
    t_sink = sink;
}

ProgressScope::~ProgressScope()
{
    t_sink = m_previous;
}

ProgressSink* currentProgressSink()
{
    return t_sink;
}

const char* phaseTextKey(Phase phase)
{
    switch (phase) {
    case Phase::Reading:
        return "PhaseRead";
    case Phase::Sorting:
        return "PhaseSort";
    case Phase::Working:
        return "PhaseWork";
    case Phase::Writing:
        return "PhaseWrite";
    case Phase::Waiting:
        return "PhaseWait";
    case Phase::ReadingExclude:
        return "PhaseExclude";
    }
    return "";
}

void RenamedPhaseSink::progressed(Phase phase, uint64_t done, uint64_t total)
{
    // With no host, progress is dropped and cancelRequested reads false.
    if (m_host)
        m_host->progressed(phase == m_from ? m_to : phase, done, total);
}

bool RenamedPhaseSink::cancelRequested() const
{
    return m_host && m_host->cancelRequested();
}

int PhaseFigures::shown(Phase phase, uint64_t done, uint64_t total, int scale)
{
    int& highest = m_highest[static_cast<size_t>(phase)];
    // A total of 0 leaves the figure as it was, and done is capped at total. Example: 30 of 120 at
    // scale 100 gives 25; a later 20 of 120 gives 16, and 25 is still shown.
    if (total > 0)
        highest = std::max(highest, static_cast<int>(std::min(done, total) * static_cast<uint64_t>(scale) / total));
    return highest;
}

void checkpoint(Phase phase, uint64_t done, uint64_t total)
{
    if (!t_sink)
        return;
    t_sink->progressed(phase, done, total);
    if (t_sink->cancelRequested())
        throw Cancelled();
}

void checkpointOfPart(bool tellsProgress, Phase phase, uint64_t done, uint64_t total)
{
    // A thread that does not report still stops when the host asks.
    if (tellsProgress)
        checkpoint(phase, done, total);
    else if (t_sink && t_sink->cancelRequested())
        throw Cancelled();
}

} // namespace listora
