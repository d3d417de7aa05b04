#include "window/Presenter.h"

#include <QFileDialog>
#include <QMessageBox>

namespace listora {

void Presenter::inform(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, kApplicationTitle, text);
}

void Presenter::warn(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, kApplicationTitle, text);
}

bool Presenter::ask(QWidget* parent, const QString& text)
{
    return QMessageBox::question(parent, kApplicationTitle, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void Presenter::showError(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, kApplicationTitle, text);
}

QStringList Presenter::chooseOpenFiles(QWidget* parent, const QString& title)
{
    return QFileDialog::getOpenFileNames(parent, title);
}

QString Presenter::chooseSaveFile(QWidget* parent)
{
    return QFileDialog::getSaveFileName(parent, QString(), QString(), QString(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

} // namespace listora
