#include "SheetOutput.h"

#include "PainterCanvas.h"
#include "Translate.h"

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
    QSaveFile file(pdfName);
    if (!file.open(QIODevice::WriteOnly)) {
        error = CannotCreateFileText(pdfName, file.errorString());
        return false;
    }
    bool printed = false;
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setCreator(QStringLiteral("Gridvane"));
        PainterDocument document(writer);
        printed = PrintPuzzleFiles(document, fileNames, error);
    }
    if (!printed) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = CannotCreateFileText(pdfName, file.errorString());
        return false;
    }
    return true;
}
