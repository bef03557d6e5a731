/*
 * Carries a print job from a PrintSource to a PrintDocument. printPuzzles drives it: it begins the
 * document, fetches and draws one puzzle at a time, then draws the solutions on pages of their
 * own, and ends the document. PrintPuzzle and printSolution keep no state; page breaks and slots
 * come from the index alone, so callers must pass indexes from 0 upwards without gaps.
 */
#include "print/PrintJob.h"

#include "common/PathUtils.h"
#include "common/ReadFile.h"
#include "i18n/Translate.h"
#include "print/PageCanvas.h"
#include "print/SheetLayout.h"
#include "print/SolutionLayout.h"

#include <QFileInfo>

// The list is static because callers get a reference that has to outlive the call.
const std::vector<PrintedPuzzle> &PrintSource::solutions() const
{
    static const std::vector<PrintedPuzzle> None;
    return None;
}

QString PuzzleFiles::jobTitle() const
{
    // first() must not be called on an empty list, hence the empty title.
    return m_fileNames.isEmpty() ? QString() : printJobTitle(m_fileNames.first());
}

bool PuzzleFiles::puzzleAt(qsizetype index, PrintedPuzzle &puzzle, QString &error)
{
    const QString &fileName = m_fileNames.at(index);
    QByteArray bytes;
    QString reason;
    if (!readWholeFile(fileName, bytes, reason)) {
        error = cannotOpenFileText(fileName, reason);
        return false;
    }
    // Only a failed read stops the job; readPrintPuzzle reports no error here, so whatever it
    // makes of the bytes is printed.
    puzzle = readPrintPuzzle(bytes);
    return true;
}

bool PuzzleSheets::puzzleAt(qsizetype index, PrintedPuzzle &puzzle, QString &)
{
    puzzle = m_puzzles.at(static_cast<std::size_t>(index));
    return true;
}

QString printJobTitle(const QString &fileName)
{
    return StripExtension(QFileInfo(fileName).fileName());
}

bool BeginPrintJob(PrintDocument &document, const QString &title, QString &error)
{
    if (!document.begin(title, error))
        return false;
    // Set once for the whole job: the layout functions change only the font's height. The canvas
    // is asked for only after begin has succeeded.
    document.canvas().setFontName(QStringLiteral("Arial"));
    return true;
}

namespace {

// A title prints on one line of its column: laying out megabytes of it
// would take the machine's memory for what the paper cannot show.
PrintedPuzzle printable(const PrintedPuzzle &puzzle)
{
    constexpr qsizetype PrintableTitleLength = 1000;
    return {puzzle.title.left(PrintableTitleLength), puzzle.cells};
}

} // namespace

void PrintPuzzle(PrintDocument &document, int index, const PrintedPuzzle &puzzle)
{
    PageCanvas &canvas = document.canvas();
    canvas.setPenColor(Qt::black);
    // begin has already supplied the first page, so index 0 starts none. Index 6 starts the second
    // page at slot 0, and index 7 goes to its slot 1.
    if (index > 0 && index % PuzzlesPerPage == 0)
        canvas.newPage();
    drawPuzzle(canvas, index % PuzzlesPerPage, printable(puzzle));
}

void printSolution(PrintDocument &document, int index, const PrintedPuzzle &solution)
{
    PageCanvas &canvas = document.canvas();
    canvas.setPenColor(Qt::black);
    // Index 0 starts a page too, unlike in PrintPuzzle, because the last sheet is still the
    // current page. Index 20 starts the second page of solutions.
    if (index % SolutionsPerPage == 0) {
        canvas.newPage();
        drawSolutionsHeading(canvas);
    }
    drawSolution(canvas, index % SolutionsPerPage, printable(solution));
}

bool EndPrintJob(PrintDocument &document, QString &error)
{
    return document.end(error);
}

bool printPuzzles(PrintDocument &document, PrintSource &source, QString &error)
{
    if (source.count() == 0)
        return true;
    if (!BeginPrintJob(document, source.jobTitle(), error))
        return false;
    for (qsizetype index = 0; index < source.count(); ++index) {
        PrintedPuzzle puzzle;
        if (!source.puzzleAt(index, puzzle, error)) {
            // The document has been begun and must be closed, but error already holds the source's
            // reason; abandon takes no error and so cannot replace it.
            document.abandon();
            return false;
        }
        PrintPuzzle(document, static_cast<int>(index), puzzle);
    }
    const std::vector<PrintedPuzzle> &solutions = source.solutions();
    for (std::size_t index = 0; index < solutions.size(); ++index)
        printSolution(document, static_cast<int>(index), solutions[index]);
    return EndPrintJob(document, error);
}

bool printPuzzleFiles(PrintDocument &document, const QStringList &fileNames, QString &error)
{
    PuzzleFiles files(fileNames);
    return printPuzzles(document, files, error);
}
