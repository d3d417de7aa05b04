// Where the main window opens: at its designed size where the screen has room for it, smaller where it
// has not, and centred.
#pragma once

#include <QRect>
#include <QSize>

namespace listora {

// Room kept around the window for the title bar and borders a window manager adds; the frame is not
// known before the window is shown.
inline constexpr QSize kFrameAllowance(16, 40);

// The geometry for a window of the wanted size on a screen's available area: no larger than the area
// less the frame allowance, and centred with its frame. The window's minimum size still applies.
QRect fittedGeometry(const QSize& wanted, const QRect& available);

} // namespace listora
