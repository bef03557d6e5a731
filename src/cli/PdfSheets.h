#pragma once

#include "cli/PdfJob.h"

// Writes the job's sheets into the PDF job.pdfName, or to standard output
// for "-", as "print --pdf" does, through the printing module loaded now:
// the one beside the program (in the build folder), else the one where the
// installation puts it. Returns the exit status, 2 after a message.
int writePdfSheets(const PdfJob &job);
