/*
 * Runs an operation on a QThread and hands its Result back in the runner's own thread. start
 * creates a Sink and the thread together. The worker writes progress to the Sink and reads its
 * cancel flag there, while the window polls progress() and calls cancel(). When the thread ends,
 * the finished slot waits for it, deletes both, clears the pointers and only then emits finished,
 * so isRunning is already false for listeners and a new start is accepted.
 */
#include "window/OperationRunner.h"

#include <QThread>

#include <utility>

namespace listora {

// What the worker reports, kept in atomics that the window reads on its own schedule: the worker
// never waits for the window.
class OperationRunner::Sink : public ProgressSink
{
public:
    // Each field is stored and loaded on its own with relaxed order, so a progress() read may
    // briefly pair a new phase with an older count.
    void progressed(Phase phase, uint64_t done, uint64_t total) override
    {
        m_phase.store(static_cast<int>(phase), std::memory_order_relaxed);
        m_total.store(total, std::memory_order_relaxed);
        m_done.store(done, std::memory_order_relaxed);
    }
    bool cancelRequested() const override { return m_cancel.load(std::memory_order_relaxed); }

    void cancel() { m_cancel.store(true, std::memory_order_relaxed); }
    Progress progress() const
    {
        return {static_cast<Phase>(m_phase.load(std::memory_order_relaxed)), m_done.load(std::memory_order_relaxed),
                m_total.load(std::memory_order_relaxed)};
    }

private:
    std::atomic<int> m_phase{static_cast<int>(Phase::Reading)};
    std::atomic<uint64_t> m_done{0};
    std::atomic<uint64_t> m_total{0};
    std::atomic<bool> m_cancel{false};
};

OperationRunner::OperationRunner(QObject* parent) : QObject(parent)
{
    // Lets Result be carried by queued connections to the finished signal.
    qRegisterMetaType<listora::Result>("listora::Result");
}

OperationRunner::~OperationRunner()
{
    if (!m_thread)
        return;
    m_sink->cancel();
    m_thread->wait();
    delete m_thread;
    delete m_sink;
}

bool OperationRunner::start(const Operation& operation, Request request, Catalogue texts)
{
    if (m_thread)
        return false;
    m_sink = new Sink;
    Sink* sink = m_sink;
    // The operation is captured by reference, so the caller's Operation must outlive the run. The
    // request and texts are moved in, giving the worker its own copies.
    m_thread = QThread::create([this, &operation, sink, request = std::move(request), texts = std::move(texts)] {
        m_result = runOperation(operation, request, texts, sink);
    });
    // With this as the context object, the slot runs in the runner's thread rather than the
    // worker's.
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->wait(); // "finished" comes just before the thread's very end
        delete m_thread;
        delete m_sink;
        m_thread = nullptr;
        m_sink = nullptr;
        // std::exchange also empties m_result for the next run.
        emit finished(std::exchange(m_result, Result()));
    });
    m_thread->start();
    return true;
}

void OperationRunner::cancel()
{
    if (m_sink)
        m_sink->cancel();
}

OperationRunner::Progress OperationRunner::progress() const
{
    return m_sink ? m_sink->progress() : Progress();
}

} // namespace listora
