/*
 * Places the main window on a screen's available area: its size is capped at the area less the
 * frame allowance, then the window with its frame is centred or moved just inside the area.
 */
#include "window/WindowPlacement.h"

#include <algorithm>

namespace listora {
namespace {

QSize boundedSize(const QSize& wanted, const QRect& available)
{
    return wanted.boundedTo((available.size() - kFrameAllowance).expandedTo(QSize(0, 0)));
}

} // namespace

QRect fittedGeometry(const QSize& wanted, const QRect& available)
{
    const QSize size = boundedSize(wanted, available);
    const QSize framed = size + kFrameAllowance;
    const QPoint topLeft = available.topLeft() +
                           QPoint((available.width() - framed.width()) / 2, (available.height() - framed.height()) / 2);
    return {topLeft, size};
}

QRect keptOnScreen(const QRect& kept, const QRect& available)
{
    const QSize size = boundedSize(kept.size(), available);
    const QSize framed = size + kFrameAllowance;
    // Example: area left 0 and width 1920 with a window 1000 wide (1016 framed) gives x in 0..904,
    // so a kept x of 1000 becomes 904.
    const int x = std::clamp(kept.x(), available.left(), available.left() + available.width() - framed.width());
    const int y = std::clamp(kept.y(), available.top(), available.top() + available.height() - framed.height());
    return {QPoint(x, y), size};
}

} // namespace listora
