/*
 * Turns the arguments of print into a PdfJob that only names files, its puzzles in memory left
 * empty, and passes it to writePdfSheets. A bad command line ends in usageError before the module
 * is loaded.
 */
#include "cli/PrintCommand.h"

#include "cli/CommandLine.h"
#include "cli/PdfSheets.h"
#include "cli/Usage.h"

int runPrintCommand(const Arguments &args)
{
    PdfJob job;
    const CommandLineSyntax syntax{
        "print", true, {textOption("--pdf", job.pdfName, "--pdf needs the name of the PDF file")}};
    if (const std::optional<std::string> problem = readCommandLine(syntax, args, job.files))
        return usageError(*problem);
    if (job.pdfName.empty())
        return usageError("print needs --pdf OUT.pdf");
    if (job.files.empty())
        return usageError("print needs at least one FILE");
    return writePdfSheets(job);
}
