/*
 * Solves puzzle files one after another and prints a block of text for each. A file that cannot be
 * read is passed over and the rest still run, while a failed write ends the whole run. The exit
 * status is the worst result met.
 */
#include "cli/SolveFiles.h"

#include "bytes/CodePage.h"
#include "bytes/SudFormat.h"
#include "cli/FileInput.h"
#include "cli/PuzzleFileInput.h"
#include "engine/SolveBoard.h"

#include <algorithm>
#include <cstdio>

namespace {

// The nine lines of marks, each nine words joined by ",".
std::string markLines(const SolvedBoard &solved)
{
    std::string lines;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            if (col > 0)
                lines += ',';
            // Marks are stored row by row: row 1, column 2 is entry 11.
            lines += std::to_string(solved.marks[static_cast<std::size_t>(row * 9 + col)]);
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
    // Cleared by the first block printed, not the first file, so an unreadable first file leaves
    // no blank line at the top.
    bool firstBlock = true;
    for (const std::string &file : files) {
        const std::optional<SudFields> puzzle = readPuzzleFileInput(file);
        if (!puzzle) {
            status = 2;
            continue;
        }
        // The run says only that the puzzle is erroneous; which cell made it
        // so goes to standard error.
        if (const PuzzleCells cells = readPuzzleCells(puzzle->cells); cells.badCell >= 0)
            printError("gridvane-cli: " + erroneousAnswer(file, cells));
        // A puzzle with a bad cell is run as well, so its status text and board are still printed.
        const SolvedBoard solved = solveBoard(puzzle->cells);
        // max keeps an earlier 2: an unreadable file followed by an unsolved puzzle gives 2, not
        // 1.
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
        for (const std::string &line : sudLines(puzzle->comment, solved.texts))
            block += utf8FromWindows1252(line) + '\n';
        if (withMarks)
            block += markLines(solved);
        // Each block is written before the next file is read, so finished results do not wait for
        // later puzzles.
        if (!writeStandardOutput(block))
            return outputFailure();
    }
    return status;
}
