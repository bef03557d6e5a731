/*
 * Turns a list of puzzle files into one document, drawing through the PrintDocument interface so
 * that printer and PDF share the same path. The job begins once, each file is read and drawn at
 * its index, and the document is then ended or, after a failed file, abandoned.
 */
#include "print/PrintJob.h"

#include "common/PathUtils.h"
#include "common/ReadFile.h"
#include "files/PuzzleFile.h"
#include "i18n/Translate.h"
#include "print/PageCanvas.h"
#include "print/SheetLayout.h"

#include <QFileInfo>

QString printJobTitle(const QString &fileName)
{
    // Folders are dropped first, so a dot in a folder name cannot pass for the extension.
    return StripExtension(QFileInfo(fileName).fileName());
}

bool BeginPrintJob(PrintDocument &document, const QString &fileName, QString &error)
{
    if (!document.begin(printJobTitle(fileName), error))
        return false;
    // Set once per job, since drawPuzzle leaves the font name to its caller.
    document.canvas().setFontName(QStringLiteral("Arial"));
    return true;
}

bool PrintPuzzle(PrintDocument &document, int index, const QString &fileName, QString &error)
{
    QByteArray bytes;
    QString reason;
    if (!readWholeFile(fileName, bytes, reason)) {
        error = cannotOpenFileText(fileName, reason);
        return false;
    }
    PrintedPuzzle puzzle = readPrintPuzzle(bytes);
    // A title prints on one line of its column: laying out megabytes of it
    // would take the machine's memory for what the paper cannot show.
    constexpr qsizetype PrintableTitleLength = 1000;
    puzzle.title.truncate(PrintableTitleLength);

    PageCanvas &canvas = document.canvas();
    canvas.setPenColor(Qt::black);
    // Index 6 opens page two at slot 0, and index 7 joins it at slot 1; skipping index 6 would
    // overprint page one.
    if (index > 0 && index % PuzzlesPerPage == 0)
        canvas.newPage();
    drawPuzzle(canvas, index % PuzzlesPerPage, puzzle);
    return true;
}

bool EndPrintJob(PrintDocument &document, QString &error)
{
    return document.end(error);
}

bool printPuzzleFiles(PrintDocument &document, const QStringList &fileNames, QString &error)
{
    // An empty list succeeds without beginning a document; first() below needs an element.
    if (fileNames.isEmpty())
        return true;
    if (!BeginPrintJob(document, fileNames.first(), error))
        return false;
    for (int index = 0; index < fileNames.size(); ++index) {
        if (!PrintPuzzle(document, index, fileNames.at(index), error)) {
            document.abandon();
            return false;
        }
    }
    return EndPrintJob(document, error);
}
