// The run frame of the window: operations read the controls as they are at the moment they ask.
#include "window/ToolsUnit.h"

#include "window/BoxLines.h"
#include "window/Controls.h"
#include "window/WindowText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace listora {

// Maps each TInput to its control. A value the switch does not list gives nullptr, which every
// caller below treats as neither a text box nor a check box.
QWidget* TToolsFrm::InputControl(TInput input) const
{
    switch (input) {
    case TInput::edtSourceAddr:
        return edtSourceAddr;
    case TInput::edtOutAddr:
        return edtOutAddr;
    case TInput::edtExceptFile:
        return edtExceptFile;
    case TInput::edtExceptFile2:
        return edtExceptFile2;
    case TInput::Edit1:
        return Edit1;
    case TInput::Edit2:
        return Edit2;
    case TInput::edtGet:
        return edtGet;
    case TInput::SpinEdit1:
        return SpinEdit1;
    case TInput::cbxUser:
        return cbxUser;
    case TInput::cbxDomain:
        return cbxDomain;
    case TInput::CheckBox1:
        return CheckBox1;
    case TInput::cbxDelete:
        return cbxDelete;
    }
    return nullptr;
}

// A plain-text box is tried before a line edit. Any other control, including a null one, gives an
// empty string, so saving a check box through here would write nothing.
std::string TToolsFrm::InputText(TInput input) const
{
    QWidget* control = InputControl(input);
    if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        return FromQt(box->toPlainText());
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return FromQt(edit->text());
    return {}; // check boxes hold no text
}

// Controls that are neither a plain-text box nor a line edit are passed over without notice, so
// setting text on a check box changes nothing.
void TToolsFrm::SetInputText(TInput input, const std::string& text)
{
    QWidget* control = InputControl(input);
    if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        box->setPlainText(ToQt(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(ToQt(text));
}

// Gives false both for an unchecked box and for an input that is not a check box at all.
bool TToolsFrm::InputChecked(TInput input) const
{
    auto* check = qobject_cast<QCheckBox*>(InputControl(input));
    return check && check->isChecked();
}

// Only plain-text boxes are counted here, by their box lines; every other input falls back to
// TRunFrame's own count.
int TToolsFrm::InputLineCount(TInput input) const
{
    if (auto* box = qobject_cast<QPlainTextEdit*>(InputControl(input)))
        return BoxLineCount(*box);
    return TRunFrame::InputLineCount(input);
}

std::string TToolsFrm::InputLine(TInput input, int index) const
{
    if (auto* box = qobject_cast<QPlainTextEdit*>(InputControl(input)))
        return FromQt(BoxLine(*box, index));
    return TRunFrame::InputLine(input, index);
}

void TToolsFrm::ShowInfo(const std::string& text)
{
    m_presenter->Inform(this, DisplayText(text));
}

// Input errors use the same informing box as ShowInfo, not the warning box that ShowFailure uses.
void TToolsFrm::ShowInputError(const std::string& text)
{
    m_presenter->Inform(this, DisplayText(text));
}

void TToolsFrm::ShowFailure(const std::string& text)
{
    m_presenter->Warn(this, DisplayText(text));
}

bool TToolsFrm::AskYesNo(const std::string& text)
{
    return m_presenter->Ask(this, DisplayText(text));
}

// The busy panel neither blocks input nor counts calls: one HideBusy hides it.
void TToolsFrm::ShowBusy()
{
    Panel1->show();
}

void TToolsFrm::HideBusy()
{
    Panel1->hide();
}

// Lets the window repaint and handle clicks during a long operation. Handlers reached this way run
// while the operation is still on the stack.
void TToolsFrm::YieldToEventLoop()
{
    QCoreApplication::processEvents();
}

} // namespace listora
