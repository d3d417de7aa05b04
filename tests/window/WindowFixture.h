// A recorder in place of the window's boxes and dialogs, and a main window over fresh folders.
#pragma once

#include "window/Presenter.h"
#include "window/ToolsUnit.h"

#include "fakes/TempDir.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

namespace listora::testing {

// Records every box; answers the questions and file dialogs from prepared answers.
class RecordingPresenter : public TPresenter
{
public:
    QStringList infos, warnings, questions, errors;
    QStringList dialogTitles;       // of the open dialogs, in order
    bool answer = true;             // to every question
    QList<QStringList> openAnswers; // one per open dialog; none left: cancelled
    QStringList saveAnswers;        // one per save dialog; none left: cancelled

    void Inform(QWidget*, const QString& text) override { infos << text; }
    void Warn(QWidget*, const QString& text) override { warnings << text; }
    bool Ask(QWidget*, const QString& text) override
    {
        questions << text;
        return answer;
    }
    void ShowError(QWidget*, const QString& text) override { errors << text; }
    QStringList ChooseOpenFiles(QWidget*, const QString& title) override
    {
        dialogTitles << title;
        return openAnswers.isEmpty() ? QStringList() : openAnswers.takeFirst();
    }
    QString ChooseSaveFile(QWidget*) override { return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst(); }
};

// The program and configuration folders are fresh per fixture, so no test sees another's settings
// or language file.
struct WindowFixture {
    TempDir programFolder;
    TempDir configFolder;
    RecordingPresenter* boxes = nullptr; // owned by the window
    std::unique_ptr<TToolsFrm> window;

    TProgramPlaces Places() const { return {programFolder.Folder() + "/", configFolder.Folder() + "/"}; }
    std::string SettingsPath() const { return programFolder.Path("tools-setting.ini"); }

    TToolsFrm& Open()
    {
        auto presenter = std::make_unique<RecordingPresenter>();
        boxes = presenter.get();
        window = std::make_unique<TToolsFrm>(Places(), std::move(presenter));
        return *window;
    }

    template <class TControl> TControl* Find(const char* name) const
    {
        return window->findChild<TControl*>(QString::fromLatin1(name));
    }
};

inline QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace listora::testing
