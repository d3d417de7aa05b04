/*
 * Serves a run's inputs from values the command line has set and sends its messages to two
 * streams, keeping an exit status as it goes. The source paths are held one by one: inputText
 * joins them into one text with CR LF after each, while inputLineCount and inputLine give them
 * path by path. Other inputs fall back to the stored texts or to RunFrame. Each message passes
 * through terminalText, then is written and flushed.
 */
#include "cli/ConsoleFrame.h"

#include <ostream>

namespace listora {

// A lone CR becomes LF, and a CR followed directly by LF is dropped so that the LF stands alone:
// "a\r\nb\rc" becomes "a\nb\nc".
std::string terminalText(const std::string& text)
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

ConsoleFrame::ConsoleFrame(std::ostream& out, std::ostream& err) : m_out(out), m_err(err)
{
    m_language.registerMessages();
}

std::string ConsoleFrame::inputText(Input input) const
{
    if (input == Input::edtSourceAddr) {
        std::string text;
        for (const std::string& path : m_sources)
            text += path + "\r\n";
        return text;
    }
    const auto found = m_texts.find(input);
    return found == m_texts.end() ? std::string() : found->second;
}

bool ConsoleFrame::inputChecked(Input input) const
{
    const auto found = m_checked.find(input);
    return found != m_checked.end() && found->second;
}

int ConsoleFrame::inputLineCount(Input input) const
{
    return input == Input::edtSourceAddr ? static_cast<int>(m_sources.size()) : RunFrame::inputLineCount(input);
}

std::string ConsoleFrame::inputLine(Input input, int index) const
{
    if (input != Input::edtSourceAddr)
        return RunFrame::inputLine(input, index);
    return index >= 0 && index < static_cast<int>(m_sources.size()) ? m_sources[static_cast<size_t>(index)]
                                                                    : std::string();
}

void ConsoleFrame::showInfo(const std::string& text)
{
    m_out << terminalText(text) << '\n' << std::flush;
}

void ConsoleFrame::showInputError(const std::string& text)
{
    m_err << terminalText(text) << '\n' << std::flush;
    // An input error sets 2 and a failure sets 1, so the message shown last decides the status.
    m_exitStatus = 2;
}

void ConsoleFrame::showFailure(const std::string& text)
{
    m_err << terminalText(text) << '\n' << std::flush;
    m_exitStatus = 1;
}

bool ConsoleFrame::askYesNo(const std::string&)
{
    return false; // nothing on the command line asks; a question is never answered yes unseen
}

} // namespace listora
