// Operations that extract from or rewrite the lines: addresses in text, user names, domains, suffix,
// letter case, illegal characters, count.
#include "ops/Ops.h"

namespace listora {

// Every line with the text of the suffix box after it, blank lines included.
void AppendSuffix(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start())
        return;
    TStringList& lines = run.Gathered();
    for (int i = 0; i < lines.LineCount(); ++i) {
        run.YieldAt(i);
        std::string line(lines.LineAt(i));
        line += frame.InputText(TInput::Edit2); // the box as it reads now
        lines.SetLineAt(i, line);
    }
    run.SaveAndReport(lines);
}

// How many lines the sources hold together; nothing is written.
void CountAddresses(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start(false))
        return;
    run.Report(run.Language().GetFormattedText("All", {run.InputCount()}));
}

} // namespace listora
