/*
 * Picks the family for the window's fonts once and builds fonts of it at a given pixel size.
 */
#include "ui/DesignFont.h"

#include <QFontDatabase>

namespace {

const QString Tahoma = QStringLiteral("Tahoma");

// Where Debian's fonts-wine puts its regular and bold Tahoma.
const char *const WineTahomaFaces[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

} // namespace

QString designFontFamily()
{
    // The lookup runs on the first call only, which needs the application object to exist already.
    static const QString Family = [] {
        if (!QFontDatabase::hasFamily(Tahoma)) {
            for (const char *face : WineTahomaFaces)
                QFontDatabase::addApplicationFont(QString::fromLatin1(face));
        }
        // Asked again, since the added files may be absent.
        return QFontDatabase::hasFamily(Tahoma)
            ? Tahoma
            : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return Family;
}

QFont designFont(int pixelSize, bool bold)
{
    QFont font(designFontFamily());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
