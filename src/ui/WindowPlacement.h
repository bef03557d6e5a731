#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Whether more than half of frame lies outside every one of the work areas.
bool MostlyOutside(const QRect &frame, const QList<QRect> &workAreas);

// The top-left corner for a window whose frame would lie at frame. A
// window more than half outside the screens' work areas (placed while
// another monitor was attached) is moved inside the work area of the
// monitor nearest to its corner, as FitToWorkArea moves a dialog; any
// other stays where it is.
QPoint KeepOnScreens(const QRect &frame);
