#pragma once

#include "engine/StatusText.h"
#include "ui/QueuedRepaint.h"

#include <QString>
#include <QWidget>

// The single text panel of the status bar. It keeps the solver's text as a
// StatusText and formats and translates it only when it paints, so that the
// many progress texts of a run cost nothing until one is shown.
class StatusBarPanel : public QWidget
{
public:
    explicit StatusBarPanel(QWidget *parent);

    void setText(const StatusText &text);
    // The solver's text, whether or not a message hides it.
    const StatusText &statusText() const { return m_text; }
    // Shows message in place of the solver's text until the next setText or
    // clearMessage, which bring the solver's text back.
    void setMessage(const QString &message);
    void clearMessage();
    // The text as the panel shows it.
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StatusText m_text;
    QString m_message;
    QueuedRepaint m_repaint{this};
};
