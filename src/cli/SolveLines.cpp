/*
 * Answers each one-line puzzle with one line of tab-separated text. runLineJobs is given
 * solveLine, which parses a line, solves it and formats the result through appendResult. solveLine
 * keeps its state in locals and its arguments, so calls on several threads share nothing here.
 */
#include "cli/SolveLines.h"

#include "cli/LineJobs.h"
#include "engine/SolveBoard.h"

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
    Puzzle board;
    Outcome outcome = Outcome::Unsolvable;
    std::uint32_t rounds = 0;
    std::uint32_t tries = 0;
    std::uint32_t backSteps = 0;
};

void appendNumber(std::string &out, std::uint32_t value)
{
    // The largest value, 4294967295, has 10 digits, so to_chars always has room. It writes no
    // terminating zero, hence the append up to end.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The fields are board, outcome, rounds, tries and back steps. A solved board with 12 rounds, 3
// tries and 1 back step ends in "solved", 12, 3 and 1, with a tab before each.
void appendResult(std::string &out, const Result &result)
{
    appendPuzzleLine(out, result.board);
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
    const std::optional<Puzzle> puzzle = parsePuzzleLine(line);
    // A bad line still gets its output line, marked invalid, so results keep matching the puzzles
    // read; the message carries the line number.
    if (!puzzle) {
        messages += "gridvane-cli: line ";
        messages += std::to_string(number);
        messages += ": not a puzzle (81 cells of 1-9, 0 or . expected)\n";
        appendLineAsRead(out, line);
        out.append("\tinvalid\n");
        return 2;
    }
    const SolvedPuzzle solved = solvePuzzle(*puzzle);
    Result result;
    result.board = solved.board;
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
    // Erroneous and unsolvable puzzles both give 1, below the 2 of a line that is no puzzle.
    return result.outcome == Outcome::Solved ? 0 : 1;
}

} // namespace

int solveLines(const std::string &inputFile, int jobs)
{
    return runLineJobs(inputFile, jobs, solveLine);
}
