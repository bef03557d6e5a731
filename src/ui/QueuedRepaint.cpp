#include "ui/QueuedRepaint.h"

#include <QMetaObject>
#include <QWidget>

void QueuedRepaint::request()
{
    if (m_pending)
        return;
    m_pending = true;
    // Queued on the widget, so the call is dropped if the widget goes first.
    QMetaObject::invokeMethod(
        m_widget,
        [this] {
            m_pending = false;
            m_widget->update();
        },
        Qt::QueuedConnection);
}
