#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

// Prints the puzzle files, in the order given, as one job on the printer,
// titled after the first file. Returns false with the reason in error when
// printing cannot start or a file cannot be read; the job then ends with
// what was drawn so far, so that the next job starts afresh.
bool printPuzzlesOnPrinter(QPrinter &printer, const QStringList &fileNames, QString &error);

// Prints the puzzle files as sheets into an A4 portrait PDF whose printable
// area is the whole page. The PDF appears only when every file was read and
// the whole document written; otherwise returns false with the reason in
// error and leaves any earlier file of that name as it was. A device or
// FIFO of that name (/dev/stdout) is written into, never replaced.
bool printPuzzlesToPdf(const QString &pdfName, const QStringList &fileNames, QString &error);

// The same document as printPuzzlesToPdf, into pdf.
bool renderPuzzlesToPdf(const QStringList &fileNames, QByteArray &pdf, QString &error);
