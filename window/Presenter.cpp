#include "window/Presenter.h"

#include <QFileDialog>
#include <QMessageBox>

namespace listora {

void TPresenter::Inform(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, kApplicationTitle, text);
}

void TPresenter::Warn(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, kApplicationTitle, text);
}

bool TPresenter::Ask(QWidget* parent, const QString& text)
{
    return QMessageBox::question(parent, kApplicationTitle, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void TPresenter::ShowError(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, kApplicationTitle, text);
}

QStringList TPresenter::ChooseOpenFiles(QWidget* parent, const QString& title)
{
    return QFileDialog::getOpenFileNames(parent, title);
}

QString TPresenter::ChooseSaveFile(QWidget* parent)
{
    return QFileDialog::getSaveFileName(parent, QString(), QString(), QString(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

} // namespace listora
