/*
 * Sends the puzzles of a source to a printer or into a PDF, in both cases by running printPuzzles
 * on a PainterDocument. For a PDF file the target is opened first, the whole document is then
 * rendered in memory, and only a complete rendering is written and committed.
 */
#include "print/SheetOutput.h"

#include "common/SaveFile.h"
#include "i18n/Translate.h"
#include "print/PainterCanvas.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// Forwards the steps of PdfFile to a SaveFile, so that printPuzzlesToPdf depends only on the
// interface.
class SavedPdf final : public PdfFile
{
public:
    explicit SavedPdf(const QString &pdfName) : m_file(pdfName, NonRegularTarget::WriteInto) { }

    bool open() override { return m_file.open(); }
    bool write(const QByteArray &bytes) override { return m_file.write(bytes); }
    bool commit() override { return m_file.commit(); }
    QString reason() const override { return m_file.reason(); }

private:
    SaveFile m_file;
};

} // namespace

bool printPuzzlesOnPrinter(QPrinter &printer, PrintSource &source, QString &error)
{
    PainterDocument document(printer);
    return printPuzzles(document, source, error);
}

bool printPuzzlesOnPrinter(QPrinter &printer, const QStringList &fileNames, QString &error)
{
    PuzzleFiles files(fileNames);
    return printPuzzlesOnPrinter(printer, files, error);
}

bool printPuzzlesToPdf(PdfFile &file, const QString &pdfName, PrintSource &source, QString &error)
{
    if (!file.open()) {
        error = cannotCreateFileText(pdfName, file.reason());
        return false;
    }
    QByteArray pdf;
    // error is already set by the rendering. Returning here leaves the opened file without a write
    // or a commit.
    if (!renderPuzzlesToPdf(source, pdf, error))
        return false;
    // commit is not tried after a failed write, so reason() is asked right after the step that
    // failed.
    if (!file.write(pdf) || !file.commit()) {
        error = cannotCreateFileText(pdfName, file.reason());
        return false;
    }
    return true;
}

bool printPuzzlesToPdf(const QString &pdfName, PrintSource &source, QString &error)
{
    SavedPdf file(pdfName);
    return printPuzzlesToPdf(file, pdfName, source, error);
}

bool renderPuzzlesToPdf(PrintSource &source, QByteArray &pdf, QString &error)
{
    // The PDF writer does not look at the results of its writes (after a
    // short write on a full disk it silently writes nothing more), so it
    // writes into memory and the bytes go to the file here.
    bool printed = false;
    {
        // Each object here uses the one declared before it, so the order matters: at the end of
        // the block the document goes first, then the writer, then the buffer, all before the
        // caller sees the bytes.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // The page has no margins of its own because the sheet layout counts its 15 mm margins
        // from the paper's corner.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setCreator(QStringLiteral("Gridvane"));
        PainterDocument document(writer);
        printed = printPuzzles(document, source, error);
    }
    return printed;
}
