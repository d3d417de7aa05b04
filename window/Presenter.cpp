/*
 * Builds every message box through one factory and shows each one modally, returning the button
 * that was clicked. The file choosers wrap the static QFileDialog calls. Because the factory
 * returns a unique_ptr, each box is destroyed as soon as its exec returns.
 */
#include "window/Presenter.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QSpacerItem>

namespace listora {
namespace {

// A box narrower than this leaves too little of its title bar for the title beside the window
// manager's buttons.
constexpr int kMinimumBoxWidth = 320;

// The unique_ptr temporary lives until the end of the full expression, so the box is deleted right
// after exec gives back the button code.
int exec(BoxKind kind, QWidget* parent, const QString& text)
{
    return newMessageBox(kind, parent, text)->exec();
}

} // namespace

std::unique_ptr<QMessageBox> newMessageBox(BoxKind kind, QWidget* parent, const QString& text)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    // Errors share the warning icon. Only questions get Yes and No; every other kind gets just OK.
    switch (kind) {
    case BoxKind::Information:
        break;
    case BoxKind::Warning:
    case BoxKind::Error:
        icon = QMessageBox::Warning;
        break;
    case BoxKind::Question:
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    }
    auto box = std::make_unique<QMessageBox>(icon, QString::fromLatin1(kApplicationTitle), text, buttons, parent);
    if (kind == BoxKind::Question)
        box->setDefaultButton(QMessageBox::Yes);
    // A fixed-width spacer in a new row spanning all columns holds the box at least
    // kMinimumBoxWidth wide. If the layout is not a QGridLayout, no minimum width is set.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(kMinimumBoxWidth, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, grid->columnCount());
    return box;
}

void Presenter::inform(QWidget* parent, const QString& text)
{
    exec(BoxKind::Information, parent, text);
}

void Presenter::warn(QWidget* parent, const QString& text)
{
    exec(BoxKind::Warning, parent, text);
}

bool Presenter::ask(QWidget* parent, const QString& text)
{
    // Any result other than Yes, including closing the box, counts as no.
    return exec(BoxKind::Question, parent, text) == QMessageBox::Yes;
}

void Presenter::showError(QWidget* parent, const QString& text)
{
    exec(BoxKind::Error, parent, text);
}

QStringList Presenter::chooseOpenFiles(QWidget* parent, const QString& title, const QString& folder)
{
    return QFileDialog::getOpenFileNames(parent, title, folder);
}

QString Presenter::chooseFolder(QWidget* parent, const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

QString Presenter::chooseSaveFile(QWidget* parent, const QString& startAt)
{
    // DontConfirmOverwrite returns an existing file without asking first.
    return QFileDialog::getSaveFileName(parent, QString(), startAt, QString(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString errorBoxText(const QString& message)
{
    // The comparison is by UTF-16 code unit. For example, "done" ends in 'e', which is above '.',
    // so it becomes "done."; "done." and "done!" stay as they are ('!' is below '.'); and an empty
    // message stays empty.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

} // namespace listora
