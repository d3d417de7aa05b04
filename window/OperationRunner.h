// Runs one operation at a time on a worker thread, so that the window stays live: it repaints, shows
// the progress the run reports and can cancel it.
#pragma once

#include "lang/Catalogue.h"
#include "ops/Operations.h"

#include <QObject>

#include <atomic>
#include <cstdint>

class QThread;

namespace listora {

class OperationRunner : public QObject
{
    Q_OBJECT
public:
    struct Progress {
        Phase phase = Phase::Reading;
        uint64_t done = 0;
        uint64_t total = 0; // 0 while the amount is not known
    };

    explicit OperationRunner(QObject* parent = nullptr);
    // Cancels a run still going and waits for it: nothing runs on after the window is gone.
    ~OperationRunner() override;

    bool isRunning() const { return m_thread != nullptr; }
    // Starts the operation on a worker thread with its own copy of the texts; false when a run is
    // going already.
    bool start(const Operation& operation, Request request, Catalogue texts);
    // Asks the run to stop; it ends at its next checkpoint, within a fraction of a second.
    void cancel();
    // How far the run has got, as it last reported; safe to ask at any time.
    Progress progress() const;

signals:
    // Emitted in the window's thread once the run has ended, however it ended.
    void finished(const listora::Result& result);

private:
    class Sink;

    QThread* m_thread = nullptr;
    Sink* m_sink = nullptr;
    Result m_result;
};

} // namespace listora
