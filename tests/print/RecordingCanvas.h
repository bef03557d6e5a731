#pragma once

#include "print/PageCanvas.h"
#include "print/PrintJob.h"

#include <QStringList>

// A canvas that writes down every call as one line of text ("width 7",
// "rect 150 -150 870 -870", "text 175 -160 5", "page"), for checking a
// layout coordinate by coordinate. Every character is charWidth units wide.
class RecordingCanvas final : public PageCanvas
{
public:
    explicit RecordingCanvas(int charWidth = 30) : m_charWidth(charWidth) { }

    QStringList calls;

    void setPenColor(const QColor &color) override;
    void setPenWidth(int width) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void setFontName(const QString &family) override;
    void setFontHeight(int height) override;
    int textWidth(const QString &text) override;
    void textOut(int x, int y, const QString &text) override;
    void newPage() override;

private:
    int m_charWidth;
};

// A document around a RecordingCanvas that notes "begin TITLE", "end" and
// "abandon" in the same list; begin fails when failBegin is set.
class RecordingDocument final : public PrintDocument
{
public:
    RecordingCanvas recorder;
    bool failBegin = false;

    bool begin(const QString &title, QString &error) override;
    PageCanvas &canvas() override { return recorder; }
    bool end(QString &error) override;
    void abandon() override;
};
