// The run frame of the window: operations read the controls as they are at the moment they ask.
#include "window/MainWindow.h"

#include "window/BoxLines.h"
#include "window/Controls.h"
#include "window/WindowText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace listora {

// Maps each Input to the control the window holds for it. A value outside the listed cases gives
// null, and the callers below then take that input as having no text and being unchecked.
QWidget* MainWindow::inputControl(Input input) const
{
    switch (input) {
    case Input::edtSourceAddr:
        return edtSourceAddr;
    case Input::edtOutAddr:
        return edtOutAddr;
    case Input::edtExceptFile:
        return edtExceptFile;
    case Input::edtExceptFile2:
        return edtExceptFile2;
    case Input::Edit1:
        return Edit1;
    case Input::Edit2:
        return Edit2;
    case Input::edtGet:
        return edtGet;
    case Input::SpinEdit1:
        return SpinEdit1;
    case Input::cbxUser:
        return cbxUser;
    case Input::cbxDomain:
        return cbxDomain;
    case Input::CheckBox1:
        return CheckBox1;
    case Input::cbxDelete:
        return cbxDelete;
    }
    return nullptr;
}

// Reads the control as it is at this moment. It tries the multi-line box before the single-line
// edit, and any other kind of control gives an empty string.
std::string MainWindow::inputText(Input input) const
{
    QWidget* control = inputControl(input);
    if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        return fromQt(box->toPlainText());
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return fromQt(edit->text());
    return {}; // check boxes hold no text
}

// Only the two text kinds take the text; for any other control, or a null one, the call does
// nothing.
void MainWindow::setInputText(Input input, const std::string& text)
{
    QWidget* control = inputControl(input);
    if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        box->setPlainText(toQt(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(toQt(text));
}

// Gives false both for an unchecked box and for an input whose control is not a check box at all.
bool MainWindow::inputChecked(Input input) const
{
    auto* check = qobject_cast<QCheckBox*>(inputControl(input));
    return check && check->isChecked();
}

// Only a multi-line box is counted here, through boxLineCount; every other control is left to
// RunFrame's own count.
int MainWindow::inputLineCount(Input input) const
{
    if (auto* box = qobject_cast<QPlainTextEdit*>(inputControl(input)))
        return boxLineCount(*box);
    return RunFrame::inputLineCount(input);
}

// Splits the same way as inputLineCount. The range that index may take is whatever boxLine
// accepts.
std::string MainWindow::inputLine(Input input, int index) const
{
    if (auto* box = qobject_cast<QPlainTextEdit*>(inputControl(input)))
        return fromQt(boxLine(*box, index));
    return RunFrame::inputLine(input, index);
}

// Both showInfo and showInputError open the presenter's information box; only showFailure uses the
// warning box. All of them pass the text through displayText first.
void MainWindow::showInfo(const std::string& text)
{
    m_presenter->inform(this, displayText(text));
}

void MainWindow::showInputError(const std::string& text)
{
    m_presenter->inform(this, displayText(text));
}

void MainWindow::showFailure(const std::string& text)
{
    m_presenter->warn(this, displayText(text));
}

// True only when Yes is chosen in the presenter's question box.
bool MainWindow::askYesNo(const std::string& text)
{
    return m_presenter->ask(this, displayText(text));
}

// The busy panel neither blocks input nor counts calls: one HideBusy hides it.
void MainWindow::showBusy()
{
    Panel1->show();
}

void MainWindow::hideBusy()
{
    Panel1->hide();
}

// Handles pending events so the window repaints and takes clicks during a long step. Handlers for
// those clicks can therefore run before the caller resumes.
void MainWindow::yieldToEventLoop()
{
    QCoreApplication::processEvents();
}

} // namespace listora
