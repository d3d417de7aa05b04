// The run frame of listora-cli: inputs come from the command line, messages go to the terminal.
#pragma once

#include "common/RunFrame.h"

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace listora {

class ConsoleFrame : public RunFrame
{
public:
    ConsoleFrame(std::ostream& out, std::ostream& err);

    void setSources(std::vector<std::string> paths) { m_sources = std::move(paths); }
    void setChecked(Input input, bool checked) { m_checked[input] = checked; }
    Catalogue& mutableLanguage() { return m_language; }
    // 0 after a clean run, 2 after an input problem, 1 after a file failure.
    int exitStatus() const { return m_exitStatus; }

    std::string inputText(Input input) const override;
    void setInputText(Input input, const std::string& text) override { m_texts[input] = text; }
    bool inputChecked(Input input) const override;
    int inputLineCount(Input input) const override;
    std::string inputLine(Input input, int index) const override;

    void showInfo(const std::string& text) override;
    void showInputError(const std::string& text) override;
    void showFailure(const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    void showBusy() override {}
    void hideBusy() override {}
    void yieldToEventLoop() override {}
    const Catalogue& language() const override { return m_language; }

private:
    std::ostream& m_out;
    std::ostream& m_err;
    Catalogue m_language;
    std::vector<std::string> m_sources;
    std::map<Input, std::string> m_texts;
    std::map<Input, bool> m_checked;
    int m_exitStatus = 0;
};

// A message as a terminal shows it: the CR that joins message lines becomes a line feed.
std::string terminalText(const std::string& text);

} // namespace listora
