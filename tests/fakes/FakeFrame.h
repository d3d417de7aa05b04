// A run frame over plain values that records every message, busy change and yield, for tests.
#pragma once

#include "common/RunFrameUnit.h"

#include <map>
#include <string>
#include <vector>

namespace listora::testing {

class FakeFrame : public TRunFrame
{
public:
    FakeFrame() { language.RegisterMessages(); }

    // Inputs
    std::map<TInput, std::string> texts;
    std::map<TInput, bool> checks;
    TeLanguage language;
    // What the run did
    std::vector<std::string> infos, inputErrors, failures, questions;
    std::vector<std::string> events; // "busy", "idle", "yield", "info", "input-error", "failure" in order
    bool answer = true;
    bool busy = false;

    void SetSources(const std::vector<std::string>& paths)
    {
        std::string text;
        for (const std::string& path : paths)
            text += path + "\r\n";
        texts[TInput::edtSourceAddr] = text;
    }
    int YieldCount() const
    {
        int n = 0;
        for (const std::string& e : events)
            n += e == "yield";
        return n;
    }
    // Every message the run showed, whatever its kind.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> all = infos;
        all.insert(all.end(), inputErrors.begin(), inputErrors.end());
        all.insert(all.end(), failures.begin(), failures.end());
        return all;
    }

    std::string InputText(TInput input) const override
    {
        const auto found = texts.find(input);
        return found == texts.end() ? std::string() : found->second;
    }
    void SetInputText(TInput input, const std::string& text) override { texts[input] = text; }
    bool InputChecked(TInput input) const override
    {
        const auto found = checks.find(input);
        return found != checks.end() && found->second;
    }
    void ShowInfo(const std::string& text) override
    {
        infos.push_back(text);
        events.push_back("info");
    }
    void ShowInputError(const std::string& text) override
    {
        inputErrors.push_back(text);
        events.push_back("input-error");
    }
    void ShowFailure(const std::string& text) override
    {
        failures.push_back(text);
        events.push_back("failure");
    }
    bool AskYesNo(const std::string& text) override
    {
        questions.push_back(text);
        return answer;
    }
    void ShowBusy() override
    {
        busy = true;
        events.push_back("busy");
    }
    void HideBusy() override
    {
        busy = false;
        events.push_back("idle");
    }
    void YieldToEventLoop() override { events.push_back("yield"); }
    const TeLanguage& Language() const override { return language; }
};

} // namespace listora::testing
