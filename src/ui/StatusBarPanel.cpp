/*
 * Paints one line of text in a frame: the message if one is set, otherwise the stored solver
 * status. The setters only store their value and request a repaint; text() chooses and formats
 * anew at each call, including the one in paintEvent. An empty message counts as none.
 */
#include "ui/StatusBarPanel.h"

#include "i18n/Translate.h"
#include "ui/InterfaceScale.h"

#include <QPainter>

StatusBarPanel::StatusBarPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusPanel"));
}

void StatusBarPanel::setText(const StatusText &text)
{
    // While a message is showing, even an unchanged status has to go through, since it must remove
    // the message.
    if (text == m_text && m_message.isEmpty())
        return;
    m_text = text;
    m_message.clear();
    m_repaint.request();
}

void StatusBarPanel::setMessage(const QString &message)
{
    m_message = message;
    m_repaint.request();
}

void StatusBarPanel::clearMessage()
{
    if (m_message.isEmpty())
        return;
    m_message.clear();
    m_repaint.request();
}

QString StatusBarPanel::text() const
{
    if (!m_message.isEmpty())
        return m_message;
    return QString::fromStdString(formatStatus(m_text, translateUtf8));
}

void StatusBarPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A frame as wide as the window's lines at its size.
    const DesignScale scale = interfaceScale();
    const int line = scale.pixels(1);
    const QColor frame = palette().color(QPalette::Mid);
    painter.fillRect(0, 0, width(), line, frame);
    // fillRect takes a width and height, so the lower and right strips start one line width before
    // the edge.
    painter.fillRect(0, height() - line, width(), line, frame);
    painter.fillRect(0, 0, line, height(), frame);
    painter.fillRect(width() - line, 0, line, height(), frame);
    painter.setPen(palette().color(QPalette::WindowText));
    // Every text of the program fits; counts beyond seven digits end in "…"
    // rather than being cut off.
    const QRect room = rect().adjusted(scale.pixels(2), 0, -scale.pixels(2), 0);
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}
