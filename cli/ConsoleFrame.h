// The run frame of listora-cli: inputs come from the command line, messages go to the terminal.
#pragma once

#include "common/RunFrameUnit.h"

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace listora {

class TConsoleFrame : public TRunFrame
{
public:
    TConsoleFrame(std::ostream& out, std::ostream& err);

    void SetSources(std::vector<std::string> paths) { m_sources = std::move(paths); }
    void SetChecked(TInput input, bool checked) { m_checked[input] = checked; }
    TeLanguage& MutableLanguage() { return m_language; }
    // 0 after a clean run, 2 after an input problem, 1 after a file failure.
    int ExitStatus() const { return m_exitStatus; }

    std::string InputText(TInput input) const override;
    void SetInputText(TInput input, const std::string& text) override { m_texts[input] = text; }
    bool InputChecked(TInput input) const override;
    int InputLineCount(TInput input) const override;
    std::string InputLine(TInput input, int index) const override;

    void ShowInfo(const std::string& text) override;
    void ShowInputError(const std::string& text) override;
    void ShowFailure(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void ShowBusy() override {}
    void HideBusy() override {}
    void YieldToEventLoop() override {}
    const TeLanguage& Language() const override { return m_language; }

private:
    std::ostream& m_out;
    std::ostream& m_err;
    TeLanguage m_language;
    std::vector<std::string> m_sources;
    std::map<TInput, std::string> m_texts;
    std::map<TInput, bool> m_checked;
    int m_exitStatus = 0;
};

// A message as a terminal shows it: the CR that joins message lines becomes a line feed.
std::string TerminalText(const std::string& text);

} // namespace listora
