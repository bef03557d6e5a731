// Renders SVG pictures into square PNG files at build time:
//   gridvane-svgtopng <svg> <png> <size> [<svg> <png> <size> ...]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Must come before the QGuiApplication, which picks its platform plugin when constructed;
    // offscreen needs no display, and a platform already chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // With the program name dropped, the arguments must form whole triples: 3 or 6 pass, 0 or 4
    // end with the usage text.
    if (args.isEmpty() || args.size() % 3 != 0) {
        std::fprintf(stderr, "usage: gridvane-svgtopng <svg> <png> <size> [...]\n");
        return 2;
    }
    // The first failure ends the run, leaving the PNG files of earlier triples written.
    for (qsizetype i = 0; i < args.size(); i += 3) {
        QSvgRenderer renderer(args[i]);
        bool sizeOk = false;
        const int size = args[i + 2].toInt(&sizeOk);
        if (!renderer.isValid() || !sizeOk || size <= 0) {
            std::fprintf(stderr, "gridvane-svgtopng: cannot render %s at size %s\n", qPrintable(args[i]),
                qPrintable(args[i + 2]));
            return 1;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialised pixels, so whatever the picture leaves undrawn must be
        // cleared first.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        if (!image.save(args[i + 1], "PNG")) {
            std::fprintf(stderr, "gridvane-svgtopng: cannot write %s\n", qPrintable(args[i + 1]));
            return 1;
        }
    }
    return 0;
}
