/*
 * Takes each file in turn through reading, parsing, solving and printing, converting between the
 * file's QString cells and the solver's std::string cells on the way. A file that cannot be read
 * or parsed sets status 2 and the loop goes on with the next one, while a failed write to standard
 * output ends the run.
 */
#include "cli/SolveFiles.h"

#include "cli/FileInput.h"
#include "common/FileNames.h"
#include "engine/SolveBoard.h"
#include "files/PuzzleFile.h"

#include <cstdio>

namespace {

// The solver's board is one array, column after column: column 2, row 5 is element 2 * 9 + 5 = 23.
BoardTexts toBoardTexts(const CellTexts &texts)
{
    BoardTexts board;
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row)
            board[col * 9 + row] = texts[col][row].toStdString();
    }
    return board;
}

CellTexts toCellTexts(const BoardTexts &board)
{
    CellTexts texts;
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row)
            texts[col][row] = QString::fromStdString(board[col * 9 + row]);
    }
    return texts;
}

// The nine lines of marks, each nine words joined by ",".
QByteArray markLines(const SolvedBoard &solved)
{
    QByteArray lines;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            if (col > 0)
                lines += ',';
            // Printed by row but stored by column, so the second number of the first line is
            // marks[9].
            lines += QByteArray::number(solved.marks[col * 9 + row]);
        }
        lines += '\n';
    }
    return lines;
}

void printError(const QByteArray &text)
{
    std::fprintf(stderr, "%s\n", text.constData());
}

} // namespace

int solveFiles(const QStringList &files, bool withMarks)
{
    int status = 0;
    // Cleared only once a block is made, so failed files at the start cause no blank line before
    // the first block.
    bool firstBlock = true;
    for (const QString &file : files) {
        QByteArray errorText;
        const std::optional<QByteArray> bytes = readInputFile(file, errorText);
        if (!bytes) {
            printError("gridvane-cli: " + errorText);
            status = 2;
            continue;
        }
        const LoadedPuzzle puzzle = readPuzzle(*bytes);
        if (puzzle.badField) {
            printError("Error reading data from:\n" + nativeFileName(file));
            status = 2;
            continue;
        }

        const SolvedBoard solved = solveBoard(toBoardTexts(puzzle.cells));
        // qMax keeps a 2 left by an earlier file.
        if (solved.outcome != SolvedBoard::Outcome::Solved)
            status = qMax(status, 1);

        QByteArray block;
        if (!firstBlock)
            block += '\n';
        firstBlock = false;
        // Depends on the files given, not on those that could be read: one good file out of two
        // still gets its heading.
        if (files.size() > 1)
            block += "==> " + nativeFileName(file) + " <==\n";
        block += QByteArray::fromStdString(formatStatus(solved.status()));
        block += '\n';
        for (const QString &line : puzzleFileLines(puzzle.comment, toCellTexts(solved.texts)))
            block += line.toUtf8() + '\n';
        if (withMarks)
            block += markLines(solved);
        if (!writeStandardOutput(block)) {
            std::perror("gridvane-cli: cannot write to standard output");
            return 2;
        }
    }
    return status;
}
