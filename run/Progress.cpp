#include "run/Progress.h"

namespace listora {
namespace {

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
    if (tellsProgress)
        checkpoint(phase, done, total);
    else if (t_sink && t_sink->cancelRequested())
        throw Cancelled();
}

} // namespace listora
