#pragma once

#include "files/PuzzleFile.h"

#include <QString>
#include <QStringList>

#include <vector>

class PageCanvas;

// A print job's document: a printer queue entry or a PDF file. The layout
// draws on its canvas between begin and end.
class PrintDocument
{
public:
    virtual ~PrintDocument() = default;

    // Starts the document, with its first page, under the title that the
    // print queue shows. On failure returns false and sets error.
    virtual bool begin(const QString &title, QString &error) = 0;
    virtual PageCanvas &canvas() = 0;
    // Finishes the document. On failure returns false and sets error.
    virtual bool end(QString &error) = 0;
    // Closes a document that failed part-way, keeping as little of it as
    // the device allows; a new document can be begun afterwards.
    virtual void abandon() = 0;
};

// The puzzles of one print job, in print order: the files of the Print
// command, each read as it is printed (PuzzleFiles), or puzzles already in
// memory (PuzzleSheets), which may bring their solutions.
class PrintSource
{
public:
    virtual ~PrintSource() = default;

    // The title that the print queue shows.
    virtual QString jobTitle() const = 0;
    virtual qsizetype count() const = 0;
    // The puzzle at index, from 0 to count() - 1, asked for once each and
    // in order. On failure returns false and sets error (naming the file and
    // the system's reason).
    virtual bool puzzleAt(qsizetype index, PrintedPuzzle &puzzle, QString &error) = 0;
    // The solved grids printed after the puzzles, in their order and under
    // their titles; none unless the source has them.
    virtual const std::vector<PrintedPuzzle> &solutions() const;
};

// Puzzle files, read with the print reader; the job is named after the
// first.
class PuzzleFiles final : public PrintSource
{
public:
    explicit PuzzleFiles(QStringList fileNames) : m_fileNames(std::move(fileNames)) { }

    QString jobTitle() const override;
    qsizetype count() const override { return m_fileNames.size(); }
    bool puzzleAt(qsizetype index, PrintedPuzzle &puzzle, QString &error) override;

private:
    QStringList m_fileNames;
};

// Puzzles in memory, under a job title of their own, and the solutions to
// print after them (one for each puzzle, or none).
class PuzzleSheets final : public PrintSource
{
public:
    PuzzleSheets(QString title, std::vector<PrintedPuzzle> puzzles, std::vector<PrintedPuzzle> solutions = {})
        : m_title(std::move(title)), m_puzzles(std::move(puzzles)), m_solutions(std::move(solutions))
    { }

    QString jobTitle() const override { return m_title; }
    qsizetype count() const override { return static_cast<qsizetype>(m_puzzles.size()); }
    bool puzzleAt(qsizetype index, PrintedPuzzle &puzzle, QString &error) override;
    const std::vector<PrintedPuzzle> &solutions() const override { return m_solutions; }

private:
    QString m_title;
    std::vector<PrintedPuzzle> m_puzzles;
    std::vector<PrintedPuzzle> m_solutions;
};

// The title of a job named after fileName: its name part without extension.
QString printJobTitle(const QString &fileName);

// The three steps of printing puzzle sheets. BeginPrintJob and EndPrintJob
// return false and set error when the document fails.
bool BeginPrintJob(PrintDocument &document, const QString &title, QString &error);
// Draws the puzzle at slot index mod 6, starting a new page when its slot
// is 0 and it is not the first.
void PrintPuzzle(PrintDocument &document, int index, const PrintedPuzzle &puzzle);
// Draws the solution at slot index mod 20 of the pages of solutions, which
// follow the last sheet: each starts with a new page and its heading.
void printSolution(PrintDocument &document, int index, const PrintedPuzzle &solution);
bool EndPrintJob(PrintDocument &document, QString &error);

// The whole job for the source's puzzles in their order: begins it, prints
// every puzzle, then their solutions where the source has them, and ends it; a puzzle that cannot be had
// abandons the document and returns false with the reason in error. An empty source starts no job.
bool printPuzzles(PrintDocument &document, PrintSource &source, QString &error);
// The same for puzzle files (PuzzleFiles).
bool printPuzzleFiles(PrintDocument &document, const QStringList &fileNames, QString &error);
