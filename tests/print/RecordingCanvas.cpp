/*
 * Drawing calls become lines of text appended to calls, with the arguments in the order received,
 * so tests compare plain strings instead of pixels. The document methods append to the same list
 * through recorder, which puts the begin, the drawing and the end or abandon of a job into one
 * sequence.
 */
#include "RecordingCanvas.h"

void RecordingCanvas::setPenColor(const QColor &color)
{
    calls << QStringLiteral("color %1").arg(color.name());
}

void RecordingCanvas::setPenWidth(int width)
{
    calls << QStringLiteral("width %1").arg(width);
}

void RecordingCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    calls << QStringLiteral("rect %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
}

void RecordingCanvas::moveTo(int x, int y)
{
    calls << QStringLiteral("move %1 %2").arg(x).arg(y);
}

void RecordingCanvas::lineTo(int x, int y)
{
    calls << QStringLiteral("line %1 %2").arg(x).arg(y);
}

void RecordingCanvas::setFontName(const QString &family)
{
    calls << QStringLiteral("font %1").arg(family);
}

void RecordingCanvas::setFontHeight(int height)
{
    calls << QStringLiteral("height %1").arg(height);
}

// Measuring adds no line to calls. The size counts UTF-16 code units, so at 30 units each an e
// with a combining accent is 60 wide.
int RecordingCanvas::textWidth(const QString &text)
{
    return m_charWidth * static_cast<int>(text.size());
}

void RecordingCanvas::textOut(int x, int y, const QString &text)
{
    calls << QStringLiteral("text %1 %2 %3").arg(x).arg(y).arg(text);
}

void RecordingCanvas::newPage()
{
    calls << QStringLiteral("page");
}

bool RecordingDocument::begin(const QString &title, QString &error)
{
    // A refused begin leaves calls untouched.
    if (failBegin) {
        error = QStringLiteral("cannot begin");
        return false;
    }
    recorder.calls << QStringLiteral("begin %1").arg(title);
    return true;
}

bool RecordingDocument::end(QString &)
{
    recorder.calls << QStringLiteral("end");
    return true;
}

void RecordingDocument::abandon()
{
    recorder.calls << QStringLiteral("abandon");
}
