#pragma once

#include <QColor>
#include <QString>

// The drawing surface of a printed page, in units of 0.1 mm, x growing to
// the right and y growing upwards from the top-left corner of the printable
// area (so everything on the page has a negative y). Text is placed by the
// top-left corner of its character cell and drawn upright on an opaque white
// background; rectangles are outlined with the pen and filled white.
class PageCanvas
{
public:
    virtual ~PageCanvas() = default;

    virtual void setPenColor(const QColor &color) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;

    virtual void setFontName(const QString &family) = 0;
    // The height of the character cell (ascent plus descent), in units.
    virtual void setFontHeight(int height) = 0;
    virtual int textWidth(const QString &text) = 0;
    virtual void textOut(int x, int y, const QString &text) = 0;

    virtual void newPage() = 0;
};
