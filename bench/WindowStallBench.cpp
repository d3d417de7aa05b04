// Measures how long the window's event loop goes without turning while an operation runs: a timer
// asks to fire every millisecond, and the longest gap between two of its ticks is the longest stall.
// Usage: window_stall_bench FILE [OPERATION] (run with QT_QPA_PLATFORM=offscreen or on a display).
#include "window/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace listora;

namespace {

// Boxes that never open: a modal box would stop the clock.
class SilentPresenter : public Presenter
{
public:
    void inform(QWidget*, const QString&) override {}
    void warn(QWidget*, const QString&) override {}
    bool ask(QWidget*, const QString&) override { return true; }
    void showError(QWidget*, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_stall_bench FILE [OPERATION]\n");
        return 2;
    }
    const Operation* operation = findOperation(argc > 2 ? argv[2] : "sort-addresses");
    if (!operation) {
        std::fprintf(stderr, "window_stall_bench: no operation named %s\n", argv[2]);
        return 2;
    }
    QTemporaryDir folder;
    const std::string places = folder.path().toStdString() + "/";
    MainWindow window(ProgramPlaces{places, places}, std::make_unique<SilentPresenter>());
    window.show();
    window.findChild<QPlainTextEdit*>("edtSourceAddr")->setPlainText(QString::fromLocal8Bit(argv[1]));
    window.findChild<QLineEdit*>("edtOutAddr")->setText(folder.filePath(QStringLiteral("out.txt")));

    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestStall = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (std::getenv("STALL_TRACE") && now - lastTick > 20)
            std::fprintf(stderr, "stall %lld ms at %lld ms (monotonic %lld ms), phase %d\n",
                         static_cast<long long>(now - lastTick), static_cast<long long>(now),
                         static_cast<long long>(clock.msecsSinceReference() + now),
                         static_cast<int>(window.runner().progress().phase));
        longestStall = std::max(longestStall, now - lastTick);
        lastTick = now;
    });
    QObject::connect(&window.runner(), &OperationRunner::finished, &app, [&] {
        std::printf("longest-stall-ms %lld run-seconds %.2f\n", static_cast<long long>(longestStall),
                    static_cast<double>(clock.elapsed()) / 1000.0);
        app.quit();
    });
    QTimer::singleShot(0, [&] {
        clock.start();
        ticks.start();
        window.startOperation(*operation);
    });
    return QApplication::exec();
}
