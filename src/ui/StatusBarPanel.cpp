/*
 * Holds the solver's status text and a message that overrides it. The setters store their value
 * and request a repaint, so several changes between two visits to the event loop end in one paint,
 * which fetches the text through text().
 */
#include "ui/StatusBarPanel.h"

#include "i18n/Translate.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

StatusBarPanel::StatusBarPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusPanel"));
}

void StatusBarPanel::setText(const StatusText &text)
{
    // While a message shows, even an unchanged text must go on, to clear the message.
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
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = 1;
    frame.state |= QStyle::State_Sunken;
    painter.setPen(palette().color(QPalette::Mid));
    // The outline reaches one pixel beyond the given width and height, hence the smaller
    // rectangle.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::WindowText));
    // Every text of the program fits; counts beyond seven digits end in "…"
    // rather than being cut off.
    const QRect room = rect().adjusted(2, 0, -2, 0);
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}
