// A run frame over plain values that records every message, busy change and yield, for tests.
#pragma once

#include "common/RunFrame.h"

#include <map>
#include <string>
#include <vector>

namespace listora::testing {

// Stands in for the window: inputs come from plain maps, and each message, busy change and yield
// is recorded.
class FakeFrame : public RunFrame
{
public:
    // Registers the message texts so language() returns a filled catalogue.
    FakeFrame() { catalogue.registerMessages(); }

    // Inputs
    std::map<Input, std::string> texts;
    // Inputs missing from texts or checks read as empty text or unchecked.
    std::map<Input, bool> checks;
    Catalogue catalogue;
    // What the run did
    std::vector<std::string> infos, inputErrors, failures, questions;
    // Lets a test check the order of shown messages against busy and yield changes, which the
    // per-kind vectors cannot show.
    std::vector<std::string> events; // "busy", "idle", "yield", "info", "input-error", "failure" in order
    // The reply given to every question; each question's text is still recorded.
    bool answer = true;
    // Reflects the latest showBusy or hideBusy call.
    bool busy = false;

    void setSources(const std::vector<std::string>& paths)
    {
        std::string text;
        for (const std::string& path : paths)
            text += path + "\r\n";
        texts[Input::edtSourceAddr] = text;
    }
    int yieldCount() const
    {
        int n = 0;
        for (const std::string& e : events)
            n += e == "yield";
        return n;
    }
    // Every message the run showed, whatever its kind.
    std::vector<std::string> messages() const
    {
        // Grouped by kind (infos, then input errors, then failures), not in the order they were
        // shown.
        std::vector<std::string> all = infos;
        all.insert(all.end(), inputErrors.begin(), inputErrors.end());
        all.insert(all.end(), failures.begin(), failures.end());
        return all;
    }

    std::string inputText(Input input) const override
    {
        const auto found = texts.find(input);
        return found == texts.end() ? std::string() : found->second;
    }
    void setInputText(Input input, const std::string& text) override { texts[input] = text; }
    bool inputChecked(Input input) const override
    {
        const auto found = checks.find(input);
        return found != checks.end() && found->second;
    }
    void showInfo(const std::string& text) override
    {
        infos.push_back(text);
        events.push_back("info");
    }
    void showInputError(const std::string& text) override
    {
        inputErrors.push_back(text);
        events.push_back("input-error");
    }
    void showFailure(const std::string& text) override
    {
        failures.push_back(text);
        events.push_back("failure");
    }
    bool askYesNo(const std::string& text) override
    {
        questions.push_back(text);
        return answer;
    }
    void showBusy() override
    {
        busy = true;
        events.push_back("busy");
    }
    void hideBusy() override
    {
        busy = false;
        events.push_back("idle");
    }
    void yieldToEventLoop() override { events.push_back("yield"); }
    const Catalogue& language() const override { return catalogue; }
};

} // namespace listora::testing
