#include "cli/PdfSheets.h"

#include "cli/FileInput.h"
#include "common/FileNames.h"
#include "print/SheetOutput.h"

#include <QGuiApplication>

#include <cstdio>

int writePdfSheets(const QString &pdfName, PrintSource &source)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "gridvane-cli";
    char *argv[] = {name, nullptr};
    // Starting the GUI library looks for a desktop session and warns when
    // it finds none; a command-line tool has none to find.
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(previous);

    QString error;
    if (pdfName == u"-") {
        QByteArray pdf;
        if (!renderPuzzlesToPdf(source, pdf, error)) {
            std::fprintf(stderr, "gridvane-cli: %s\n", nativeFileName(error).constData());
            return 2;
        }
        if (!writeStandardOutput(pdf)) {
            std::perror("gridvane-cli: cannot write to standard output");
            return 2;
        }
        return 0;
    }
    if (!printPuzzlesToPdf(pdfName, source, error)) {
        std::fprintf(stderr, "gridvane-cli: %s\n", nativeFileName(error).constData());
        return 2;
    }
    return 0;
}
