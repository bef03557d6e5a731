#include "SheetOutput.h"

#include "PainterCanvas.h"
#include "SaveFile.h"
#include "Translate.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

bool PrintPuzzlesOnPrinter(QPrinter &printer, const QStringList &fileNames, QString &error)
{
    PainterDocument document(printer);
    return PrintPuzzleFiles(document, fileNames, error);
}

bool PrintPuzzlesToPdf(const QString &pdfName, const QStringList &fileNames, QString &error)
{
    // Opened first, so that a PDF that cannot be created is reported before
    // any puzzle is read. Unbuffered, so that every write below is checked.
    QSaveFile file(pdfName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = CannotCreateFileText(pdfName, file.errorString());
        return false;
    }
    // The PDF writer does not look at the results of its writes (after a
    // short write on a full disk it silently writes nothing more), so it
    // writes into memory and the bytes go to the file here.
    QByteArray pdf;
    bool printed = false;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setCreator(QStringLiteral("Gridvane"));
        PainterDocument document(writer);
        printed = PrintPuzzleFiles(document, fileNames, error);
    }
    if (!printed) {
        file.cancelWriting();
        return false;
    }
    if (!WriteAll(file, pdf)) {
        error = CannotCreateFileText(pdfName, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = CannotCreateFileText(pdfName, file.errorString());
        return false;
    }
    return true;
}
