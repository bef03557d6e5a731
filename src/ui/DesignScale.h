#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The window's design measures at a size: every length of the design,
// in pixels at 100 %, times factor, rounded to whole pixels. A rectangle
// is scaled by its edges, so that controls that touch at the design size
// touch at every size.
struct DesignScale
{
    double factor = 1;

    // At least 1 for any length of 1 or more: a line never vanishes.
    int pixels(int design) const;
    QPoint point(QPoint design) const;
    QSize size(QSize design) const;
    QRect rect(const QRect &design) const;
};
