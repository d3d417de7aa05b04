#include "cli/ConsoleFrame.h"

#include <ostream>

namespace listora {

std::string TerminalText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            out += '\n';
        }
    }
    return out;
}

TConsoleFrame::TConsoleFrame(std::ostream& out, std::ostream& err) : m_out(out), m_err(err)
{
    m_language.RegisterMessages();
}

std::string TConsoleFrame::InputText(TInput input) const
{
    if (input == TInput::edtSourceAddr) {
        std::string text;
        for (const std::string& path : m_sources)
            text += path + "\r\n";
        return text;
    }
    const auto found = m_texts.find(input);
    return found == m_texts.end() ? std::string() : found->second;
}

bool TConsoleFrame::InputChecked(TInput input) const
{
    const auto found = m_checked.find(input);
    return found != m_checked.end() && found->second;
}

int TConsoleFrame::InputLineCount(TInput input) const
{
    return input == TInput::edtSourceAddr ? static_cast<int>(m_sources.size()) : TRunFrame::InputLineCount(input);
}

std::string TConsoleFrame::InputLine(TInput input, int index) const
{
    if (input != TInput::edtSourceAddr)
        return TRunFrame::InputLine(input, index);
    return index >= 0 && index < static_cast<int>(m_sources.size()) ? m_sources[static_cast<size_t>(index)]
                                                                    : std::string();
}

void TConsoleFrame::ShowInfo(const std::string& text)
{
    m_out << TerminalText(text) << '\n' << std::flush;
}

void TConsoleFrame::ShowInputError(const std::string& text)
{
    m_err << TerminalText(text) << '\n' << std::flush;
    m_exitStatus = 2;
}

void TConsoleFrame::ShowFailure(const std::string& text)
{
    m_err << TerminalText(text) << '\n' << std::flush;
    m_exitStatus = 1;
}

bool TConsoleFrame::AskYesNo(const std::string&)
{
    return false; // nothing on the command line asks; a question is never answered yes unseen
}

} // namespace listora
