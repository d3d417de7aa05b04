// Operations that reorganise the whole list: group by domain, sort, split, merge, remove duplicates.
#include "ops/Ops.h"

namespace listora {

// Every line of every source, in order, unchanged.
void MergeFiles(TRunFrame& frame)
{
    TRunScope run(frame);
    if (!run.Start())
        return;
    run.SaveAndReport(run.Gathered());
}

} // namespace listora
