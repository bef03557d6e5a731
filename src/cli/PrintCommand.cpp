#include "cli/PrintCommand.h"

#include "cli/PdfSheets.h"
#include "cli/Usage.h"
#include "print/PrintJob.h"

int runPrintCommand(const QStringList &args)
{
    QString pdfName;
    QStringList files;
    bool options = true;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (options && arg == u"--pdf") {
            if (i + 1 >= args.size())
                return usageError("--pdf needs the name of the PDF file");
            pdfName = args.at(++i);
        } else if (options && arg == u"--") {
            options = false;
        } else if (options && arg.startsWith(u'-') && arg != u"-") {
            return usageError(qPrintable(QStringLiteral("unknown option %1").arg(arg)));
        } else {
            files.append(arg);
        }
    }
    if (pdfName.isEmpty())
        return usageError("print needs --pdf OUT.pdf");
    if (files.isEmpty())
        return usageError("print needs at least one FILE");

    PuzzleFiles source(files);
    return writePdfSheets(pdfName, source);
}
