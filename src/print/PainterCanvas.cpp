#include "print/PainterCanvas.h"

#include "i18n/Translate.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace {

constexpr double UnitsPerInch = 254.0; // one unit is 0.1 mm

QString deviceName(const QPrinter *printer)
{
    return printer ? printer->printerName() : QStringLiteral("PDF");
}

} // namespace

QString printFontFamily(const QString &family)
{
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 && !QFontDatabase::hasFamily(family))
        return QStringLiteral("Liberation Sans");
    return family;
}

PainterCanvas::PainterCanvas(QPainter &painter, QPagedPaintDevice &device, QPointF origin)
    : m_painter(painter)
    , m_device(device)
    , m_transform(device.logicalDpiX() / UnitsPerInch, 0, 0, -device.logicalDpiY() / UnitsPerInch, origin.x(),
          origin.y())
{
    m_pen.setCosmetic(false);
    m_pen.setColor(Qt::black);
    m_pen.setWidthF(1);
    m_pen.setCapStyle(Qt::RoundCap);
    m_pen.setJoinStyle(Qt::RoundJoin);
}

void PainterCanvas::setPenColor(const QColor &color)
{
    m_pen.setColor(color);
}

void PainterCanvas::setPenWidth(int width)
{
    m_pen.setWidthF(width);
}

void PainterCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    m_painter.setTransform(m_transform);
    m_painter.setPen(m_pen);
    m_painter.setBrush(Qt::white);
    m_painter.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

void PainterCanvas::moveTo(int x, int y)
{
    m_position = QPointF(x, y);
}

void PainterCanvas::lineTo(int x, int y)
{
    m_painter.setTransform(m_transform);
    m_painter.setPen(m_pen);
    const QPointF to(x, y);
    m_painter.drawLine(m_position, to);
    m_position = to;
}

void PainterCanvas::setFontName(const QString &family)
{
    m_family = printFontFamily(family);
    updateFont();
}

void PainterCanvas::setFontHeight(int height)
{
    m_fontHeight = height;
    updateFont();
}

void PainterCanvas::updateFont()
{
    if (m_family.isEmpty() || m_fontHeight <= 0)
        return;
    // The height asked for is the character cell, ascent plus descent, so
    // the pixel size comes from the face's own proportions.
    constexpr int ReferenceSize = 1000;
    QFont font(m_family);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(ReferenceSize);
    const QFontMetricsF reference(font, &m_device);
    const double cell = reference.ascent() + reference.descent();
    const double wanted = m_fontHeight * m_device.logicalDpiY() / UnitsPerInch;
    font.setPixelSize(std::max(1, qRound(wanted * ReferenceSize / cell)));
    m_font = font;
}

int PainterCanvas::textWidth(const QString &text)
{
    const QFontMetricsF metrics(m_font, &m_device);
    return qRound(metrics.horizontalAdvance(text) * UnitsPerInch / m_device.logicalDpiX());
}

void PainterCanvas::textOut(int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    const QPointF topLeft = m_transform.map(QPointF(x, y));
    const QFontMetricsF metrics(m_font, &m_device);
    m_painter.resetTransform();
    m_painter.setFont(m_font);
    m_painter.fillRect(
        QRectF(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent())),
        Qt::white);
    // Text keeps the font's own colour, black, whatever the pen's.
    m_painter.setPen(QPen(Qt::black));
    m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

void PainterCanvas::newPage()
{
    m_device.newPage();
}

PainterDocument::PainterDocument(QPrinter &printer) : m_device(printer), m_printer(&printer)
{ }

PainterDocument::PainterDocument(QPdfWriter &writer) : m_device(writer), m_writer(&writer)
{ }

PainterDocument::~PainterDocument()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PainterDocument::begin(const QString &title, QString &error)
{
    QPointF origin;
    if (m_printer) {
        m_printer->setDocName(title);
        // Painting from the paper's corner and moving to the printable
        // area ourselves keeps the origin exact; Qt rounds margins to points.
        // The printable area is the one the printer reports, the layout's
        // minimum margins: its margins are Qt's default of 10 pt whatever
        // the printer can print.
        m_printer->setFullPage(true);
        QPageLayout layout = m_printer->pageLayout();
        layout.setUnits(QPageLayout::Millimeter);
        const QMarginsF printable = layout.minimumMargins();
        origin = QPointF(printable.left() * m_device.logicalDpiX() / 25.4,
            printable.top() * m_device.logicalDpiY() / 25.4);
    } else {
        m_writer->setTitle(title);
    }
    if (!m_painter.begin(&m_device)) {
        // TRANSLATORS: %1 is the printer's name.
        error = translate("Cannot start printing on %1.").arg(deviceName(m_printer));
        return false;
    }
    m_canvas = std::make_unique<PainterCanvas>(m_painter, m_device, origin);
    return true;
}

PageCanvas &PainterDocument::canvas()
{
    return *m_canvas;
}

bool PainterDocument::end(QString &error)
{
    m_canvas.reset();
    if (!m_painter.end()) {
        // TRANSLATORS: %1 is the printer's name.
        error = translate("Printing on %1 failed.").arg(deviceName(m_printer));
        return false;
    }
    return true;
}

void PainterDocument::abandon()
{
    // Qt's print engines on this platform cannot withdraw a job once begun,
    // so the pages drawn so far are finished; a PDF's caller discards them.
    m_canvas.reset();
    m_painter.end();
}
