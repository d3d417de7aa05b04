// The frame every operation runs in: the host interface (window, command line or test) and the
// run scope that checks inputs, gathers the sources, shows the busy indicator, saves and reports.
#pragma once

#include "lang/LangUnit.h"
#include "list/StringListUnit.h"

#include <string>
#include <vector>

namespace listora {

// The window's inputs that operations read, by their control names.
enum class TInput {
    edtSourceAddr,
    edtOutAddr,
    edtExceptFile,
    edtExceptFile2,
    Edit1,
    Edit2,
    edtGet,
    SpinEdit1,
    cbxUser,
    cbxDomain,
    CheckBox1,
    cbxDelete
};

// What an operation needs of its host. Inputs are read at the moment they are needed, never copied
// earlier, so a value edited during a yield is seen by the rest of the run.
class TRunFrame
{
public:
    virtual ~TRunFrame() = default;

    virtual std::string InputText(TInput input) const = 0; // bytes as typed
    virtual void SetInputText(TInput input, const std::string& text) = 0;
    virtual bool InputChecked(TInput input) const = 0; // check boxes
    // Lines of a multi-line input; by default the text split at its line breaks.
    virtual int InputLineCount(TInput input) const;
    virtual std::string InputLine(TInput input, int index) const; // empty past the end

    virtual void ShowInfo(const std::string& text) = 0;                      // reports
    virtual void ShowInputError(const std::string& text) { ShowInfo(text); } // missing inputs
    virtual void ShowFailure(const std::string& text) { ShowInfo(text); }    // unreadable or unwritable files
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual void ShowBusy() = 0;
    virtual void HideBusy() = 0;
    virtual void YieldToEventLoop() = 0;
    virtual const TeLanguage& Language() const = 0;
};

// The value of an integer box: its text read as a decimal integer, 0 when it is not one.
int InputNumber(const TRunFrame& frame, TInput input);

// Loops over list items yield at every index that is a multiple of this.
constexpr int kYieldEvery = 2000;

// One run of an operation. Owns the run's gathered and scratch lists and hides the busy
// indicator however the run ends.
class TRunScope
{
public:
    explicit TRunScope(TRunFrame& frame);
    ~TRunScope();
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;

    // Checks that the source list (and the output path when required) is not blank; shows the
    // message and returns false when one is.
    bool CheckInputs(bool requireOutput = true);
    // Shows the busy indicator, gathers every source file and takes the input count.
    void Begin();
    // CheckInputs, then Begin: false when the run ends at the input check.
    bool Start(bool requireOutput = true);

    TRunFrame& Frame() { return m_frame; }
    const TeLanguage& Language() const { return m_frame.Language(); }
    TStringList& Gathered() { return m_gathered; }
    TStringList& Scratch() { return m_scratch; }
    int InputCount() const { return m_inputCount; }

    // Yields to the event loop when the index is a multiple of kYieldEvery (0 included).
    void YieldAt(int index);

    std::string OutputPath() const { return m_frame.InputText(TInput::edtOutAddr); }
    // Writes a list to a file; after a failure (kept for the report) it writes nothing more and
    // returns false.
    bool Save(const TStringList& lines, const std::string& path);
    // Save for the `count` lines from index `first` on.
    bool SaveRange(const TStringList& lines, int first, int count, const std::string& path);
    bool SaveOutput(const TStringList& lines) { return Save(lines, OutputPath()); }
    bool WriteFailed() const { return !m_writeFailure.empty(); }

    // Hides the busy indicator and shows the report; a failed write is shown instead, and sources that
    // could not be read are named after it.
    void Report(const std::string& text);
    // "Fisn1" output count "Fisn2" input count "Fisn3".
    std::string StandardReport(int outputCount, int inputCount) const;
    // Saves to the output path and shows the standard report.
    void SaveAndReport(const TStringList& lines);

private:
    void GatherSources();
    std::string FailureLine(const char* firstKey, const char* secondKey, const TFileError& error) const;

    TRunFrame& m_frame;
    TStringList m_gathered;
    TStringList m_scratch;
    int m_inputCount = 0;
    bool m_busyShown = false;
    std::string m_writeFailure;
    std::vector<std::string> m_readFailures;
};

} // namespace listora
