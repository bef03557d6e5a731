#pragma once

#include "cli/PdfJob.h"

// Loads the printing module, unless it is loaded already: the one beside
// the program (in the build folder), else the one where the installation
// puts it. False after a message.
bool loadPdfModule();

// Writes the job's sheets into the PDF job.pdfName, or to standard output
// for "-", as "print --pdf" does, through the printing module, which it
// loads first where needed. Returns the exit status, 2 after a message.
int writePdfSheets(const PdfJob &job);
