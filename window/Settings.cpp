// The settings file: the inputs of the list tab kept from one run to the next as name=value lines.
#include "window/MainWindow.h"

#include "common/TextRoutines.h"
#include "window/BoxLines.h"
#include "window/WindowText.h"

#include <QCheckBox>
#include <QPlainTextEdit>

#include <filesystem>

namespace listora {
namespace {

struct SettingRow {
    const char* name;
    Input input;
};

// The rows after the source list, in the order they are written.
const SettingRow kSavedRows[] = {
    {"soutaddr", Input::edtOutAddr},
    {"exceptfile", Input::edtExceptFile},
    {"exceptfile2", Input::edtExceptFile2},
    {"count", Input::SpinEdit1},
    {"Edit1", Input::Edit1},
    {"cbuser", Input::cbxUser},
    {"CheckBox1", Input::CheckBox1},
    {"cbdomain", Input::cbxDomain},
    {"cbdelete", Input::cbxDelete},
    {"edtGet", Input::edtGet},
};
const SettingRow kLoadedTexts[] = {
    {"soutaddr", Input::edtOutAddr},
    {"exceptfile", Input::edtExceptFile},
    {"exceptfile2", Input::edtExceptFile2},
    {"Edit1", Input::Edit1},
};
const SettingRow kLoadedChecks[] = {
    {"cbuser", Input::cbxUser},
    {"CheckBox1", Input::CheckBox1},
    {"cbdomain", Input::cbxDomain},
    {"cbdelete", Input::cbxDelete},
};

bool isCheckBox(Input input)
{
    return input == Input::cbxUser || input == Input::cbxDomain || input == Input::CheckBox1 ||
           input == Input::cbxDelete;
}

} // namespace

// Written whole and atomically when the window closes; a failure only means the settings are not kept.
void MainWindow::saveSettings()
{
    try {
        LineList sources;
        for (const QString& line : boxLines(*edtSourceAddr))
            sources.addLine(fromQt(line));
        LineList settings;
        settings.setValueOf("sourceaddrlist", sources.commaJoined());
        for (const SettingRow& row : kSavedRows)
            settings.setValueOf(row.name,
                                isCheckBox(row.input) ? (inputChecked(row.input) ? "1" : "0") : inputText(row.input));
        const std::filesystem::path path = places().settingsPath();
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        settings.saveLines(path.string());
    } catch (const std::exception&) {
        // No message and no retry: the previous file stays as it was.
    }
}

// Read once while the window is created; a file that cannot be read changes nothing, and a failure
// half way leaves the controls set so far.
void MainWindow::loadSettings()
{
    try {
        LineList settings;
        settings.loadLines(places().settingsPath());

        LineList sources;
        sources.setCommaJoined(settings.valueOf("sourceaddrlist"));
        QStringList lines;
        for (int i = 0; i < sources.lineCount(); ++i)
            lines.append(toQt(sources.lineAt(i)));
        setBoxLines(*edtSourceAddr, lines);

        for (const SettingRow& row : kLoadedTexts)
            setInputText(row.input, settings.valueOf(row.name));
        const std::string count = settings.valueOf("count");
        if (!trimmed(count).empty())
            setInputText(Input::SpinEdit1, count);
        edtSourceAddrChange();
        setInputText(Input::edtGet, settings.valueOf("edtGet"));
        for (const SettingRow& row : kLoadedChecks) {
            if (auto* check = qobject_cast<QCheckBox*>(inputControl(row.input)))
                check->setChecked(trimmed(settings.valueOf(row.name)) == "1");
        }
    } catch (const std::exception&) {
        // A missing file (the first start) keeps the design values.
    }
}

} // namespace listora
