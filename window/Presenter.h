// Every modal box and file dialog of the window goes through a presenter, so that tests can answer
// them without anything modal ever opening.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace listora {

// The application title: the caption of every message box.
inline constexpr char kApplicationTitle[] = "Listora";

class Presenter
{
public:
    virtual ~Presenter() = default;

    virtual void inform(QWidget* parent, const QString& text);    // information box, OK
    virtual void warn(QWidget* parent, const QString& text);      // warning box, OK
    virtual bool ask(QWidget* parent, const QString& text);       // question box, Yes / No
    virtual void showError(QWidget* parent, const QString& text); // the error box of an escaped error

    // The open-file dialog with several files allowed; empty when cancelled. An empty title leaves the
    // platform's own.
    virtual QStringList chooseOpenFiles(QWidget* parent, const QString& title);
    // The save-file dialog, no question before an existing file; empty when cancelled.
    virtual QString chooseSaveFile(QWidget* parent);
};

// The text of the error box: the error's message, with a full stop added when its last character
// comes after the full stop in code order.
QString errorBoxText(const QString& message);

} // namespace listora
