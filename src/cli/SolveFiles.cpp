#include "cli/SolveFiles.h"

#include "bytes/CodePage.h"
#include "bytes/SudFormat.h"
#include "cli/FileInput.h"
#include "engine/SolveBoard.h"

#include <algorithm>
#include <cstdio>

namespace {

BoardTexts toBoardTexts(const SudCells &cells)
{
    BoardTexts board;
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row)
            board[col * 9 + row] = cells[static_cast<std::size_t>(row * 9 + col)];
    }
    return board;
}

SudCells toSudCells(const BoardTexts &board)
{
    SudCells cells;
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row)
            cells[static_cast<std::size_t>(row * 9 + col)] = board[col * 9 + row];
    }
    return cells;
}

// The nine lines of marks, each nine words joined by ",".
std::string markLines(const SolvedBoard &solved)
{
    std::string lines;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            if (col > 0)
                lines += ',';
            lines += std::to_string(solved.marks[col * 9 + row]);
        }
        lines += '\n';
    }
    return lines;
}

void printError(const std::string &text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
}

} // namespace

int solveFiles(const std::vector<std::string> &files, bool withMarks)
{
    int status = 0;
    bool firstBlock = true;
    for (const std::string &file : files) {
        std::string errorText;
        const std::optional<std::string> bytes = readInputFile(file, errorText);
        if (!bytes) {
            printError("gridvane-cli: " + errorText);
            status = 2;
            continue;
        }
        const SudFields puzzle = readSudFields(*bytes);
        if (puzzle.badField) {
            printError("Error reading data from:\n" + file);
            status = 2;
            continue;
        }

        const SolvedBoard solved = solveBoard(toBoardTexts(puzzle.cells));
        if (solved.outcome != SolvedBoard::Outcome::Solved)
            status = std::max(status, 1);

        std::string block;
        if (!firstBlock)
            block += '\n';
        firstBlock = false;
        if (files.size() > 1)
            block += "==> " + file + " <==\n";
        block += formatStatus(solved.status());
        block += '\n';
        // The board in the file format, in UTF-8.
        for (const std::string &line : sudLines(puzzle.comment, toSudCells(solved.texts)))
            block += utf8FromWindows1252(line) + '\n';
        if (withMarks)
            block += markLines(solved);
        if (!writeStandardOutput(block))
            return outputFailure();
    }
    return status;
}
