// Every modal box and file dialog of the window goes through a presenter, so that tests can answer
// them without anything modal ever opening.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>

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

    // The open-file dialog with several files allowed, opening in `folder` (empty: the platform's
    // choice); empty when cancelled. An empty title leaves the platform's own.
    virtual QStringList chooseOpenFiles(QWidget* parent, const QString& title, const QString& folder);
    // The folder dialog, opening in `folder` (empty: the platform's choice); empty when cancelled.
    virtual QString chooseFolder(QWidget* parent, const QString& title, const QString& folder);
    // The save-file dialog, no question before an existing file; it opens at `startAt`, a folder or a
    // file whose folder it opens with its name proposed. Empty when cancelled.
    virtual QString chooseSaveFile(QWidget* parent, const QString& startAt);
};

enum class BoxKind { Information, Warning, Question, Error };

// A message box as the presenter shows it: captioned with the application title and wide enough to
// show that title whole. Errors show the warning icon, as warnings do.
std::unique_ptr<QMessageBox> newMessageBox(BoxKind kind, QWidget* parent, const QString& text);

// The text of the error box: the error's message, with a full stop added when its last character
// comes after the full stop in code order.
QString errorBoxText(const QString& message);

} // namespace listora
