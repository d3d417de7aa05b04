/*
 * Implements TRunFrame's default line splitting and integer reading, and TRunScope, which carries
 * one run. Start runs CheckInputs and then Begin, which shows the busy indicator, gathers the
 * listed sources into m_gathered and records their line count. Saves pass through SaveRange, which
 * keeps the first write failure and refuses every later save. Report then hides the indicator and
 * shows the given text through ShowInfo or the failures through ShowFailure. The destructor hides
 * the indicator when Begin ran and Report did not.
 */
#include "common/RunFrameUnit.h"

#include "common/PubUnit.h"
#include "list/FileIo.h"

#include <charconv>

namespace listora {

int TRunFrame::InputLineCount(TInput input) const
{
    return static_cast<int>(SplitTextLines(InputText(input)).size());
}

std::string TRunFrame::InputLine(TInput input, int index) const
{
    // The split views point into this local copy, so it is kept until the chosen line has been
    // copied out.
    const std::string text = InputText(input);
    const std::vector<std::string_view> lines = SplitTextLines(text);
    return index >= 0 && index < static_cast<int>(lines.size()) ? std::string(lines[static_cast<size_t>(index)])
                                                                : std::string();
}

int InputNumber(const TRunFrame& frame, TInput input)
{
    const std::string text = frame.InputText(input);
    std::string_view digits = TPub::Trimmed(text);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return value;
}

TRunScope::TRunScope(TRunFrame& frame) : m_frame(frame)
{
}

TRunScope::~TRunScope()
{
    if (m_busyShown)
        m_frame.HideBusy();
}

bool TRunScope::CheckInputs(bool requireOutput)
{
    std::string message;
    if (TPub::Trimmed(m_frame.InputText(TInput::edtSourceAddr)).empty())
        message += Language().GetText("SAddrNull");
    if (requireOutput && TPub::Trimmed(m_frame.InputText(TInput::edtOutAddr)).empty()) {
        message += '\r';
        message += Language().GetText("OAddrNull");
    }
    // The two keys are joined by '\r'; trimming removes it when the first is absent, since byte 13
    // counts as blank.
    message = std::string(TPub::Trimmed(message));
    if (message.empty())
        return true;
    m_frame.ShowInputError(message);
    return false;
}

void TRunScope::Begin()
{
    m_frame.ShowBusy();
    m_busyShown = true;
    GatherSources();
    m_inputCount = m_gathered.LineCount();
}

bool TRunScope::Start(bool requireOutput)
{
    if (!CheckInputs(requireOutput))
        return false;
    Begin();
    return true;
}

void TRunScope::YieldAt(int index)
{
    // 0 % kYieldEvery is 0, so a loop yields at its very first index.
    if (index % kYieldEvery == 0)
        m_frame.YieldToEventLoop();
}

// Every listed file that exists, in order, each split by itself. Lines move from the scratch list
// rather than being copied; the yields fall where adding line by line would put them.
void TRunScope::GatherSources()
{
    m_gathered.ClearLines();
    const int pathCount = m_frame.InputLineCount(TInput::edtSourceAddr);
    for (int i = 0; i < pathCount; ++i) {
        const std::string path = m_frame.InputLine(TInput::edtSourceAddr, i);
        // Skipped paths leave no trace in the report; only load errors reach m_readFailures.
        if (TPub::Trimmed(path).empty() || !RegularFileExists(path))
            continue;
        m_scratch.ClearLines();
        try {
            m_scratch.LoadLines(path);
        } catch (const TFileError& error) {
            m_readFailures.push_back(FailureLine("ReadFail1", "ReadFail2", error));
            continue;
        }
        // Yields as often as per-line adding would have: a file of 2000 lines yields once, and one
        // of 2001 lines yields twice.
        for (int j = 0; j < m_scratch.LineCount(); j += kYieldEvery)
            m_frame.YieldToEventLoop();
        m_gathered.TakeLinesFrom(m_scratch);
    }
}

std::string TRunScope::FailureLine(const char* firstKey, const char* secondKey, const TFileError& error) const
{
    return Language().GetText(firstKey) + error.Path() + Language().GetText(secondKey) + error.Reason();
}

bool TRunScope::Save(const TStringList& lines, const std::string& path)
{
    return SaveRange(lines, 0, lines.LineCount(), path);
}

bool TRunScope::SaveRange(const TStringList& lines, int first, int count, const std::string& path)
{
    // Once a write has failed, no further file is touched, so only the first failure is reported.
    if (WriteFailed())
        return false;
    try {
        lines.SaveLineRange(path, first, count);
        return true;
    } catch (const TFileError& error) {
        m_writeFailure = FailureLine("WriteFail1", "WriteFail2", TFileError(path, error.Reason()));
        return false;
    }
}

void TRunScope::Report(const std::string& text)
{
    if (m_busyShown) {
        m_frame.HideBusy();
        m_busyShown = false;
    }
    if (!WriteFailed() && m_readFailures.empty()) {
        m_frame.ShowInfo(text);
        return;
    }
    // ShowFailure gets the write failure in place of the text, followed by every read failure.
    std::string message = WriteFailed() ? m_writeFailure : text;
    for (const std::string& failure : m_readFailures) {
        message += '\r';
        message += failure;
    }
    m_frame.ShowFailure(message);
}

std::string TRunScope::StandardReport(int outputCount, int inputCount) const
{
    return Language().GetText("Fisn1") + std::to_string(outputCount) + Language().GetText("Fisn2") +
           std::to_string(inputCount) + Language().GetText("Fisn3");
}

void TRunScope::SaveAndReport(const TStringList& lines)
{
    SaveOutput(lines);
    Report(StandardReport(lines.LineCount(), m_inputCount));
}

} // namespace listora
