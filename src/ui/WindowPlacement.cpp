/*
 * Weighs how much of a window's frame the screens' available areas cover, and fits the frame into
 * a work area only when less than half is covered.
 */
#include "WindowPlacement.h"

#include "MsgDialogs.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

qint64 Area(const QRect &rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

} // namespace

bool MostlyOutside(const QRect &frame, const QList<QRect> &workAreas)
{
    qint64 inside = 0;
    for (const QRect &area : workAreas)
        inside += Area(area & frame);
    // Exactly half inside is enough to stay: for a 400 by 300 frame, 2 * 60000 is not below
    // 120000.
    return 2 * inside < Area(frame);
}

QPoint KeepOnScreens(const QRect &frame)
{
    QList<QRect> workAreas;
    for (const QScreen *screen : QGuiApplication::screens())
        workAreas.append(screen->availableGeometry());
    if (workAreas.isEmpty() || !MostlyOutside(frame, workAreas))
        return frame.topLeft();
    int x = frame.x();
    int y = frame.y();
    FitToWorkArea(x, y, frame.width(), frame.height());
    return {x, y};
}
