#include "print/SheetOutput.h"

#include "common/SaveFile.h"
#include "i18n/Translate.h"
#include "print/PainterCanvas.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

bool printPuzzlesOnPrinter(QPrinter &printer, const QStringList &fileNames, QString &error)
{
    PainterDocument document(printer);
    return printPuzzleFiles(document, fileNames, error);
}

bool printPuzzlesToPdf(const QString &pdfName, const QStringList &fileNames, QString &error)
{
    // Opened first, so that a PDF that cannot be created is reported before
    // any puzzle is read. A device or FIFO (/dev/stdout) is written into.
    SaveFile file(pdfName, NonRegularTarget::WriteInto);
    if (!file.open()) {
        error = cannotCreateFileText(pdfName, file.reason());
        return false;
    }
    QByteArray pdf;
    if (!renderPuzzlesToPdf(fileNames, pdf, error))
        return false;
    if (!file.write(pdf) || !file.commit()) {
        error = cannotCreateFileText(pdfName, file.reason());
        return false;
    }
    return true;
}

bool renderPuzzlesToPdf(const QStringList &fileNames, QByteArray &pdf, QString &error)
{
    // The PDF writer does not look at the results of its writes (after a
    // short write on a full disk it silently writes nothing more), so it
    // writes into memory and the bytes go to the file here.
    bool printed = false;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setCreator(QStringLiteral("Gridvane"));
        PainterDocument document(writer);
        printed = printPuzzleFiles(document, fileNames, error);
    }
    return printed;
}
