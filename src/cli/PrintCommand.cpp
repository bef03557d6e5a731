/*
 * Collects the output name and the puzzle files from the arguments, starts an offscreen Qt GUI
 * application and has the PDF made. For the name "-" the PDF is rendered into memory and written
 * to standard output; any other name goes to printPuzzlesToPdf. A bad command line returns before
 * the GUI is started.
 */
#include "cli/PrintCommand.h"

#include "cli/FileInput.h"
#include "cli/Usage.h"
#include "common/FileNames.h"
#include "print/SheetOutput.h"

#include <QGuiApplication>

#include <cstdio>

int runPrintCommand(const QStringList &args)
{
    QString pdfName;
    QStringList files;
    bool options = true;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (options && arg == u"--pdf") {
            if (i + 1 >= args.size())
                return usageError("--pdf needs the name of the PDF file");
            // Taking the value here skips the checks below, so "--pdf -" works; when --pdf is
            // repeated, the last name counts.
            pdfName = args.at(++i);
        } else if (options && arg == u"--") {
            // From here on every argument is a file, even one spelled "--pdf".
            options = false;
        } else if (options && arg.startsWith(u'-') && arg != u"-") {
            return usageError(qPrintable(QStringLiteral("unknown option %1").arg(arg)));
        } else {
            files.append(arg);
        }
    }
    if (pdfName.isEmpty())
        return usageError("print needs --pdf OUT.pdf");
    if (files.isEmpty())
        return usageError("print needs at least one FILE");

    // Fonts and PDF drawing need a GUI application, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, so these locals must live as long as app.
    int argc = 1;
    char name[] = "gridvane-cli";
    char *argv[] = {name, nullptr};
    // Starting the GUI library looks for a desktop session and warns when
    // it finds none; a command-line tool has none to find.
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QGuiApplication app(argc, argv);
    // Put back at once, so that messages from the drawing itself still show.
    qInstallMessageHandler(previous);

    QString error;
    if (pdfName == u"-") {
        QByteArray pdf;
        if (!renderPuzzlesToPdf(files, pdf, error)) {
            std::fprintf(stderr, "gridvane-cli: %s\n", nativeFileName(error).constData());
            return 2;
        }
        if (!writeStandardOutput(pdf)) {
            std::perror("gridvane-cli: cannot write to standard output");
            return 2;
        }
        return 0;
    }
    if (!printPuzzlesToPdf(pdfName, files, error)) {
        std::fprintf(stderr, "gridvane-cli: %s\n", nativeFileName(error).constData());
        return 2;
    }
    return 0;
}
