// Where the main window opens: at its designed size where the screen has room for it, smaller where it
// has not, and always wholly on the screen.
#pragma once

#include <QRect>
#include <QSize>

namespace listora {

// Room kept around the window for the title bar and borders a window manager adds; the frame is not
// known before the window is shown.
inline constexpr QSize kFrameAllowance(16, 40);

// Geometries below are a window's size with the place of its frame's top left corner, as
// QWidget::resize and QWidget::move take them. The window's minimum size still applies.

// A window of the wanted size on a screen's available area: no larger than the area less the frame
// allowance, and centred with its frame.
QRect fittedGeometry(const QSize& wanted, const QRect& available);
// A kept geometry brought onto a screen's available area: made smaller where it is too large, and moved
// only as far as needed for the whole window and its frame to lie on the area.
QRect keptOnScreen(const QRect& kept, const QRect& available);

} // namespace listora
