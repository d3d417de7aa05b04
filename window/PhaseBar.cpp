/*
 * Makes a busy bar show its format text as well.
 */
#include "window/PhaseBar.h"

namespace listora {

QString PhaseBar::text() const
{
    if (minimum() == 0 && maximum() == 0)
        return format();
    return QProgressBar::text();
}

} // namespace listora
