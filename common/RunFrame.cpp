/*
 * Gives RunFrame its default line splitting and builds RunScope's run on it. start checks the
 * source and output boxes; begin shows the busy indicator and gathers every listed source into one
 * list; saves go through saveRange; report hides the indicator and shows either the report or the
 * failures. Read failures pile up while gathering, but only the first write failure is kept. The
 * destructor hides the indicator when report never did.
 */
#include "common/RunFrame.h"

#include "common/TextRoutines.h"
#include "list/FileIo.h"

#include <charconv>

namespace listora {

int RunFrame::inputLineCount(Input input) const
{
    // The text is split afresh on each call, and inputLine does the same for every line it
    // returns.
    return static_cast<int>(splitTextLines(inputText(input)).size());
}

std::string RunFrame::inputLine(Input input, int index) const
{
    const std::string text = inputText(input);
    const std::vector<std::string_view> lines = splitTextLines(text);
    return index >= 0 && index < static_cast<int>(lines.size()) ? std::string(lines[static_cast<size_t>(index)])
                                                                : std::string();
}

int inputNumber(const RunFrame& frame, Input input)
{
    const std::string text = frame.inputText(input);
    std::string_view digits = trimmed(text);
    // from_chars takes no '+', so one is stripped: " +42 " reads 42, while "42x", blank text or a
    // value beyond int give 0.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return value;
}

RunScope::RunScope(RunFrame& frame) : m_frame(frame)
{
}

RunScope::~RunScope()
{
    if (m_busyShown)
        m_frame.hideBusy();
}

bool RunScope::checkInputs(bool requireOutput)
{
    std::string message;
    if (trimmed(m_frame.inputText(Input::edtSourceAddr)).empty())
        message += language().getText("SAddrNull");
    if (requireOutput && trimmed(m_frame.inputText(Input::edtOutAddr)).empty()) {
        message += '\r';
        message += language().getText("OAddrNull");
    }
    // Trimming drops the leading '\r' (byte 13) when only the output path is missing, and leaves
    // an empty message when nothing is missing.
    message = std::string(trimmed(message));
    if (message.empty())
        return true;
    m_frame.showInputError(message);
    return false;
}

void RunScope::begin()
{
    m_frame.showBusy();
    // Marks that hideBusy is owed, by report or else the destructor, but not both.
    m_busyShown = true;
    gatherSources();
    m_inputCount = m_gathered.lineCount();
}

bool RunScope::start(bool requireOutput)
{
    if (!checkInputs(requireOutput))
        return false;
    begin();
    return true;
}

void RunScope::yieldAt(int index)
{
    if (index % kYieldEvery == 0)
        m_frame.yieldToEventLoop();
}

// Every listed file that exists, in order, each split by itself. Lines move from the scratch list
// rather than being copied; the yields fall where adding line by line would put them.
void RunScope::gatherSources()
{
    m_gathered.clearLines();
    const int pathCount = m_frame.inputLineCount(Input::edtSourceAddr);
    for (int i = 0; i < pathCount; ++i) {
        const std::string path = m_frame.inputLine(Input::edtSourceAddr, i);
        // Blank lines and missing files are passed over silently; only a file that fails to load
        // is reported.
        if (trimmed(path).empty() || !regularFileExists(path))
            continue;
        m_scratch.clearLines();
        try {
            m_scratch.loadLines(path);
        } catch (const FileError& error) {
            m_readFailures.push_back(failureLine("ReadFail1", "ReadFail2", error));
            continue;
        }
        // One yield per started block of kYieldEvery lines: 4500 lines yield at 0, 2000 and 4000,
        // three times, and an empty file yields none.
        for (int j = 0; j < m_scratch.lineCount(); j += kYieldEvery)
            m_frame.yieldToEventLoop();
        m_gathered.takeLinesFrom(m_scratch);
    }
}

std::string RunScope::failureLine(const char* firstKey, const char* secondKey, const FileError& error) const
{
    return language().getText(firstKey) + error.path() + language().getText(secondKey) + error.reason();
}

bool RunScope::save(const LineList& lines, const std::string& path)
{
    return saveRange(lines, 0, lines.lineCount(), path);
}

bool RunScope::saveRange(const LineList& lines, int first, int count, const std::string& path)
{
    if (writeFailed())
        return false;
    try {
        lines.saveLineRange(path, first, count);
        return true;
    } catch (const FileError& error) {
        // The message names the path asked for, whatever path the thrown error carries.
        m_writeFailure = failureLine("WriteFail1", "WriteFail2", FileError(path, error.reason()));
        return false;
    }
}

void RunScope::report(const std::string& text)
{
    if (m_busyShown) {
        m_frame.hideBusy();
        m_busyShown = false;
    }
    if (!writeFailed() && m_readFailures.empty()) {
        m_frame.showInfo(text);
        return;
    }
    // A write failure takes the report's place, and each read failure follows on its own line.
    std::string message = writeFailed() ? m_writeFailure : text;
    for (const std::string& failure : m_readFailures) {
        message += '\r';
        message += failure;
    }
    m_frame.showFailure(message);
}

std::string RunScope::standardReport(int outputCount, int inputCount) const
{
    return language().getText("Fisn1") + std::to_string(outputCount) + language().getText("Fisn2") +
           std::to_string(inputCount) + language().getText("Fisn3");
}

void RunScope::saveAndReport(const LineList& lines)
{
    saveOutput(lines);
    report(standardReport(lines.lineCount(), m_inputCount));
}

} // namespace listora
