#pragma once

#include <QString>

class PrintSource;

// Writes the source's puzzles as sheets into the PDF pdfName, or to
// standard output for "-", as "print --pdf" does: fonts and drawing need
// a GUI application, never a display. Returns the exit status, 2 after a
// message.
int writePdfSheets(const QString &pdfName, PrintSource &source);
