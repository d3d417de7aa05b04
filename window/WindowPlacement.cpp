#include "window/WindowPlacement.h"

namespace listora {

QRect fittedGeometry(const QSize& wanted, const QRect& available)
{
    const QSize room = (available.size() - kFrameAllowance).expandedTo(QSize(0, 0));
    const QSize size = wanted.boundedTo(room);
    const QSize framed = size + kFrameAllowance;
    const QPoint topLeft = available.topLeft() +
                           QPoint((available.width() - framed.width()) / 2, (available.height() - framed.height()) / 2);
    return {topLeft, size};
}

} // namespace listora
