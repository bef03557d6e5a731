#pragma once

#include <QFont>
#include <QString>

// The face the window is designed in: Tahoma from the system, or else the
// metric-compatible Tahoma faces of Debian's fonts-wine, which fontconfig
// does not list; the system's general face where neither is there. The
// texts of the window are measured for Tahoma's widths.
QString designFontFamily();

// The design face at a pixel size.
QFont designFont(int pixelSize, bool bold = false);
