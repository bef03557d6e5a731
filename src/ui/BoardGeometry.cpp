#include "ui/BoardGeometry.h"

#include "ui/DesignScale.h"

#include <algorithm>
#include <cmath>

BoardGeometry BoardGeometry::at(double factor, int side)
{
    const DesignScale scale{factor};
    BoardGeometry g;
    g.side = side;
    // A line of one and a half pixels cannot be drawn sharp; the thinner
    // choice leaves the cells their full size.
    g.line = std::max(1, static_cast<int>(std::floor(factor + 0.25)));
    g.boxLine = std::max(g.line + 1, scale.pixels(2));
    const int border = scale.pixels(2);
    g.bevel = scale.pixels(1);
    g.cell = std::max(1, (side - 2 * border - 8 * g.line) / 9);
    g.start = border + std::max(0, side - 2 * border - 8 * g.line - 9 * g.cell) / 2;
    g.fontPixels = scale.pixels(13);
    return g;
}
