// A recorder in place of the window's boxes and dialogs, and a main window over fresh folders.
#pragma once

#include "window/ComponentNames.h"
#include "window/MainWindow.h"
#include "window/Presenter.h"

#include "fakes/TempDir.h"
#include "lang/Catalogue.h"

#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>

#include <QLabel>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace listora::testing {

// Records every box; answers the questions and file dialogs from prepared answers.
class RecordingPresenter : public Presenter
{
public:
    QStringList infos, warnings, questions, errors;
    QStringList dialogTitles;       // of the open dialogs, in order
    QStringList dialogFolders;      // where each dialog, open or save, opened, in order
    bool answer = true;             // to every question
    QList<QStringList> openAnswers; // one per open dialog; none left: cancelled
    QStringList saveAnswers;        // one per save dialog; none left: cancelled
    QStringList folderAnswers;      // one per folder dialog; none left: cancelled

    void inform(QWidget*, const QString& text) override { infos << text; }
    void warn(QWidget*, const QString& text) override { warnings << text; }
    std::function<void()> whileAsking; // runs while a question is open, as the event loop would
    bool ask(QWidget*, const QString& text) override
    {
        questions << text;
        if (whileAsking)
            whileAsking();
        return answer;
    }
    void showError(QWidget*, const QString& text) override { errors << text; }
    QStringList chooseOpenFiles(QWidget*, const QString& title, const QString& folder) override
    {
        dialogTitles << title;
        dialogFolders << folder;
        return openAnswers.isEmpty() ? QStringList() : openAnswers.takeFirst();
    }
    QString chooseFolder(QWidget*, const QString& title, const QString& folder) override
    {
        dialogTitles << title;
        dialogFolders << folder;
        return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    }
    QString chooseSaveFile(QWidget*, const QString& startAt) override
    {
        dialogFolders << startAt;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
};

// The program and configuration folders are fresh per fixture, so no test sees another's settings
// or language file.
struct WindowFixture {
    TempDir programFolder;
    TempDir configFolder;
    RecordingPresenter* boxes = nullptr; // owned by the window
    std::unique_ptr<MainWindow> window;

    ProgramPlaces places() const { return {programFolder.folder() + "/", configFolder.folder() + "/"}; }
    std::string settingsPath() const { return programFolder.path("tools-setting.ini"); }

    // Puts the shipped language files beside the program, as in a copy of the program with its data.
    void shipLanguages() const
    {
        namespace fs = std::filesystem;
        fs::create_directories(programFolder.path("translations"));
        for (const auto& file : fs::directory_iterator(LISTORA_TRANSLATIONS_DIR))
            if (file.path().extension() == ".ini")
                fs::copy_file(file.path(), programFolder.path("translations/" + file.path().filename().string()),
                              fs::copy_options::overwrite_existing);
    }
    // Opens the window in a shipped language, as chosen from its menu before.
    MainWindow& openIn(const std::string& code)
    {
        shipLanguages();
        programFolder.write("tools-setting.ini", "language=" + code + "\r\n");
        return open();
    }

    MainWindow& open()
    {
        auto presenter = std::make_unique<RecordingPresenter>();
        boxes = presenter.get();
        window = std::make_unique<MainWindow>(places(), std::move(presenter));
        return *window;
    }

    // Opens the window, shown and active, so that keys reach it as they reach a user's window.
    MainWindow& openActive()
    {
        MainWindow& opened = open();
        opened.show();
        opened.activateWindow();
        if (!QTest::qWaitForWindowActive(&opened))
            qWarning("the window did not become active");
        return opened;
    }

    template <class Control> Control* find(const char* name) const
    {
        return window->findChild<Control*>(QString::fromLatin1(name));
    }

    // Fills the source list, one path per line, and the output path.
    void setSources(const std::vector<std::string>& paths) const
    {
        QString text;
        for (const std::string& path : paths)
            text += QString::fromStdString(path) + QLatin1Char('\n');
        find<QPlainTextEdit>(componentName::sourceList)->setPlainText(text);
    }
    void setOutput(const std::string& path) const
    {
        find<QLineEdit>(componentName::outputPath)->setText(QString::fromStdString(path));
    }

    // The button of the operation that runs that function.
    QPushButton* button(std::string (*operation)(Run& run)) const
    {
        return find<QPushButton>(operationOf(operation).row.button);
    }

    // The reports a run showed: in the results panel, and any in a box (marked as such), so that a
    // test expecting one report in the panel also sees that no box opened.
    QStringList shownReports() const
    {
        QStringList shown;
        for (const QString& info : boxes->infos)
            shown << QStringLiteral("[box] ") + info;
        const auto* panel = find<QWidget>("resultsPanel");
        if (panel && !panel->isHidden())
            shown << find<QLabel>("resultReport")->text();
        return shown;
    }

    // Presses a button and waits until the run it started has ended; false when it started none or the
    // run did not end.
    bool runFrom(const char* button) const
    {
        QSignalSpy finished(&window->runner(), &OperationRunner::finished);
        find<QPushButton>(button)->click();
        return window->isRunning() && finished.wait(30000);
    }
    bool runFrom(std::string (*operation)(Run& run)) const { return runFrom(operationOf(operation).row.button); }
};

inline QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace listora::testing
