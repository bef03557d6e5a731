#pragma once

#include "print/PageCanvas.h"
#include "print/PrintJob.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

// A PageCanvas on an active QPainter. origin is where the page coordinates'
// (0, 0) lies in the painter's own coordinates; the device's resolution
// gives the scale. Lines and rectangles go through a y-up transform, text is
// drawn upright at its mapped point.
class PainterCanvas final : public PageCanvas
{
public:
    PainterCanvas(QPainter &painter, QPagedPaintDevice &device, QPointF origin);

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
    void updateFont();

    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    QTransform m_transform;
    QPen m_pen;
    QPointF m_position;
    QString m_family;
    int m_fontHeight = 0;
    QFont m_font;
};

// A print job on a printer (the job appears in its queue under the title)
// or into a PDF writer (the title goes into the document's information).
class PainterDocument final : public PrintDocument
{
public:
    explicit PainterDocument(QPrinter &printer);
    explicit PainterDocument(QPdfWriter &writer);
    ~PainterDocument() override;

    bool begin(const QString &title, QString &error) override;
    PageCanvas &canvas() override;
    bool end(QString &error) override;
    void abandon() override;

private:
    QPagedPaintDevice &m_device;
    QPrinter *m_printer = nullptr;
    QPdfWriter *m_writer = nullptr;
    QPainter m_painter;
    std::unique_ptr<PainterCanvas> m_canvas;
};

// The typeface used for family: Arial where it is installed, otherwise the
// metric-compatible Liberation Sans; other families unchanged.
QString printFontFamily(const QString &family);
