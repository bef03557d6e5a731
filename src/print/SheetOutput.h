#pragma once

#include "print/PrintJob.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QPrinter;

// Prints the source's puzzles, in their order, as one job on the printer.
// Returns false with the reason in error when printing cannot start or a
// puzzle cannot be had; the job then ends with what was drawn so far, so
// that the next job starts afresh.
bool printPuzzlesOnPrinter(QPrinter &printer, PrintSource &source, QString &error);
// The same for puzzle files (PuzzleFiles), titled after the first.
bool printPuzzlesOnPrinter(QPrinter &printer, const QStringList &fileNames, QString &error);

// Where a PDF of sheets goes, in three steps as SaveFile takes them; each
// returns false with the system's reason in reason() when it fails.
class PdfFile
{
public:
    virtual ~PdfFile() = default;
    virtual bool open() = 0;
    virtual bool write(const QByteArray &bytes) = 0;
    virtual bool commit() = 0;
    virtual QString reason() const = 0;
};

// Prints the source's puzzles as sheets into an A4 portrait PDF whose
// printable area is the whole page. The file is opened before the first
// puzzle is had, so that a PDF that cannot be created is reported first,
// and committed only when every puzzle was had and the whole document
// written; otherwise returns false with the reason in error, naming the
// file as pdfName.
bool printPuzzlesToPdf(PdfFile &file, const QString &pdfName, PrintSource &source, QString &error);
// The same into the file pdfName through SaveFile: a failure leaves any
// earlier file of that name as it was, and a device or FIFO of that name
// (/dev/stdout) is written into, never replaced.
bool printPuzzlesToPdf(const QString &pdfName, PrintSource &source, QString &error);

// The same document as printPuzzlesToPdf, into pdf.
bool renderPuzzlesToPdf(PrintSource &source, QByteArray &pdf, QString &error);
