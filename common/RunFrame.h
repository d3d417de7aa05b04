// The frame every operation runs in: the host interface (window, command line or test) and the
// run scope that checks inputs, gathers the sources, shows the busy indicator, saves and reports.
#pragma once

#include "lang/Catalogue.h"
#include "list/LineList.h"

#include <string>
#include <vector>

namespace listora {

// The window's inputs that operations read, by their control names.
enum class Input {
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
class RunFrame
{
public:
    virtual ~RunFrame() = default;

    virtual std::string inputText(Input input) const = 0; // bytes as typed
    virtual void setInputText(Input input, const std::string& text) = 0;
    virtual bool inputChecked(Input input) const = 0; // check boxes
    // Lines of a multi-line input; by default the text split at its line breaks.
    virtual int inputLineCount(Input input) const;
    virtual std::string inputLine(Input input, int index) const; // empty past the end

    virtual void showInfo(const std::string& text) = 0;                      // reports
    virtual void showInputError(const std::string& text) { showInfo(text); } // missing inputs
    virtual void showFailure(const std::string& text) { showInfo(text); }    // unreadable or unwritable files
    virtual bool askYesNo(const std::string& text) = 0;
    virtual void showBusy() = 0;
    virtual void hideBusy() = 0;
    virtual void yieldToEventLoop() = 0;
    virtual const Catalogue& language() const = 0;
};

// The value of an integer box: its text read as a decimal integer, 0 when it is not one.
int inputNumber(const RunFrame& frame, Input input);

// Loops over list items yield at every index that is a multiple of this.
constexpr int kYieldEvery = 2000;

// One run of an operation. Owns the run's gathered and scratch lists and hides the busy
// indicator however the run ends.
class RunScope
{
public:
    explicit RunScope(RunFrame& frame);
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    // Checks that the source list (and the output path when required) is not blank; shows the
    // message and returns false when one is.
    bool checkInputs(bool requireOutput = true);
    // Shows the busy indicator, gathers every source file and takes the input count.
    void begin();
    // CheckInputs, then Begin: false when the run ends at the input check.
    bool start(bool requireOutput = true);

    RunFrame& frame() { return m_frame; }
    const Catalogue& language() const { return m_frame.language(); }
    LineList& gathered() { return m_gathered; }
    LineList& scratch() { return m_scratch; }
    int inputCount() const { return m_inputCount; }

    // Yields to the event loop when the index is a multiple of kYieldEvery (0 included).
    void yieldAt(int index);

    std::string outputPath() const { return m_frame.inputText(Input::edtOutAddr); }
    // Writes a list to a file; after a failure (kept for the report) it writes nothing more and
    // returns false.
    bool save(const LineList& lines, const std::string& path);
    // Save for the `count` lines from index `first` on.
    bool saveRange(const LineList& lines, int first, int count, const std::string& path);
    bool saveOutput(const LineList& lines) { return save(lines, outputPath()); }
    bool writeFailed() const { return !m_writeFailure.empty(); }

    // Hides the busy indicator and shows the report; a failed write is shown instead, and sources that
    // could not be read are named after it.
    void report(const std::string& text);
    // "Fisn1" output count "Fisn2" input count "Fisn3".
    std::string standardReport(int outputCount, int inputCount) const;
    // Saves to the output path and shows the standard report.
    void saveAndReport(const LineList& lines);

private:
    void gatherSources();
    std::string failureLine(const char* firstKey, const char* secondKey, const FileError& error) const;

    RunFrame& m_frame;
    LineList m_gathered;
    LineList m_scratch;
    int m_inputCount = 0;
    bool m_busyShown = false;
    std::string m_writeFailure;
    std::vector<std::string> m_readFailures;
};

} // namespace listora
