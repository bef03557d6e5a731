#include "cli/SolveLines.h"

#include "cli/LineJobs.h"
#include "engine/SolveBoard.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

enum class Outcome : std::uint8_t { Solved, Erroneous, Unsolvable };

struct Result
{
    std::array<char, 81> board{}; // row by row, '.' for an empty cell
    Outcome outcome = Outcome::Unsolvable;
    std::uint32_t rounds = 0;
    std::uint32_t tries = 0;
    std::uint32_t backSteps = 0;
};

bool isPuzzle(std::string_view line)
{
    if (line.size() < 81)
        return false;
    for (std::size_t i = 0; i < 81; ++i) {
        const char c = line[i];
        if (c != '.' && (c < '0' || c > '9'))
            return false;
    }
    return true;
}

// The digits of an input line, row by row, as a board.
Board toBoard(std::string_view cells)
{
    Board board;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const char c = cells[static_cast<std::size_t>(row * 9 + col)];
            if (c >= '1' && c <= '9')
                board[col + 1][row + 1] = static_cast<std::uint8_t>(c - '0');
        }
    }
    return board;
}

void appendNumber(std::string &out, std::uint32_t value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void appendResult(std::string &out, const Result &result)
{
    out.append(result.board.data(), result.board.size());
    switch (result.outcome) {
    case Outcome::Solved:
        out.append("\tsolved\t");
        break;
    case Outcome::Erroneous:
        out.append("\terroneous\t");
        break;
    default:
        out.append("\tunsolvable\t");
        break;
    }
    appendNumber(out, result.rounds);
    out += '\t';
    appendNumber(out, result.tries);
    out += '\t';
    appendNumber(out, result.backSteps);
    out += '\n';
}

// The answer of one input line.
int solveLine(std::string_view line, std::size_t number, std::string &out, std::string &messages)
{
    if (!isPuzzle(line)) {
        messages += "gridvane-cli: line ";
        messages += std::to_string(number);
        messages += ": not a puzzle (81 cells of 1-9, 0 or . expected)\n";
        appendLineAsRead(out, line);
        out.append("\tinvalid\n");
        return 2;
    }
    const SolvedCells solved = solveCells(toBoard(line));
    Result result;
    // The board row by row, as on the output line.
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const std::uint8_t value = solved.board[col + 1][row + 1];
            result.board[static_cast<std::size_t>(row * 9 + col)]
                = value == 0 ? '.' : static_cast<char>('0' + value);
        }
    }
    switch (solved.outcome) {
    case SolvedBoard::Outcome::Solved:
        result.outcome = Outcome::Solved;
        break;
    case SolvedBoard::Outcome::Erroneous:
        result.outcome = Outcome::Erroneous;
        break;
    case SolvedBoard::Outcome::NoSolution:
        result.outcome = Outcome::Unsolvable;
        break;
    }
    result.rounds = solved.rounds;
    result.tries = solved.tries;
    result.backSteps = solved.backSteps;
    appendResult(out, result);
    return result.outcome == Outcome::Solved ? 0 : 1;
}

} // namespace

int solveLines(const std::string &inputFile, int jobs)
{
    return runLineJobs(inputFile, jobs, solveLine);
}
