/*
 * Multiplies design lengths and points by factor and rounds to the nearest pixel, halves away from
 * zero.
 */
#include "ui/DesignScale.h"

#include <algorithm>
#include <cmath>

namespace {

int rounded(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

int DesignScale::pixels(int design) const
{
    const int scaled = rounded(design * factor);
    return design > 0 ? std::max(1, scaled) : scaled;
}

QPoint DesignScale::point(QPoint design) const
{
    return {rounded(design.x() * factor), rounded(design.y() * factor)};
}

QSize DesignScale::size(QSize design) const
{
    return {pixels(design.width()), pixels(design.height())};
}

QRect DesignScale::rect(const QRect &design) const
{
    const QPoint topLeft = point(design.topLeft());
    // The edge past the last pixel: at factor 1.5, x 1 and width 1 give 2 to 3, and a neighbour at
    // 2 starts at 3.
    const QPoint end = point(design.topLeft() + QPoint(design.width(), design.height()));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}
