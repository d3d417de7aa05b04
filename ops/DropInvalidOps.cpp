// Dropping the lines that are not plainly written addresses.
#include "ops/Ops.h"

#include "ops/AddressScanner.h"

#include <vector>

namespace listora {

// The lines that cleaning would leave as they are, unchanged and in their order.
void DropInvalidAddresses(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start())
        return;
    TStringList& lines = run.Gathered();
    std::vector<bool> drop(static_cast<size_t>(lines.LineCount()));
    for (int i = lines.LineCount() - 1; i >= 0; --i) {
        run.YieldAt(i);
        drop[static_cast<size_t>(i)] = !IsCleanAddress(lines.LineAt(i));
    }
    lines.RemoveFlagged(drop);
    run.SaveAndReport(lines);
}

} // namespace listora
