// Operations that extract from or rewrite the lines: addresses in text, user names, domains, suffix,
// letter case, illegal characters, count.
#include "ops/Ops.h"

namespace listora {

// How many lines the sources hold together; nothing is written.
void CountAddresses(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start(false))
        return;
    run.Report(run.Language().GetFormattedText("All", {run.InputCount()}));
}

} // namespace listora
