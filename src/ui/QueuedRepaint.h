#pragma once

class QWidget;

// One repaint of a widget at the event loop's next visit, however often its
// content changes before that: during a run the board and the status text
// change far more often than the screen can show, and QWidget::update()
// does region work on every call.
class QueuedRepaint
{
public:
    explicit QueuedRepaint(QWidget *widget) : m_widget(widget) { }

    void request();

private:
    QWidget *m_widget;
    bool m_pending = false;
};
