/*
 * Answers one input line by parsing it, checking its solutions and appending a tab-separated
 * result. Nothing is printed here: results and messages go into the caller's strings, and the
 * caller gets the status as the return value.
 */
#include "cli/CheckLine.h"

#include "analysis/SolutionCounter.h"
#include "cli/LineJobs.h"

int checkLine(std::string_view line, std::size_t number, std::string &out, std::string &messages)
{
    const std::optional<Puzzle> puzzle = parsePuzzleLine(line);
    if (!puzzle) {
        appendLineAsRead(out, line);
        out.append("\tinvalid\t-\n");
        messages.append("gridvane-cli: line ");
        messages.append(std::to_string(number));
        messages.append(": not a puzzle (81 cells of 1-9, 0 or . expected)\n");
        return 2;
    }
    Puzzle solution{};
    // solution is read back only in the unique case below, the one case where it is the answer.
    const Uniqueness uniqueness = checkUniqueness(*puzzle, &solution);
    appendPuzzleLine(out, *puzzle);
    switch (uniqueness) {
    case Uniqueness::Unique:
        out.append("\tunique\t");
        appendPuzzleLine(out, solution);
        out += '\n';
        return 0;
    case Uniqueness::Multiple:
        out.append("\tmultiple\t-\n");
        return 1;
    case Uniqueness::None:
        break;
    }
    out.append("\tnone\t-\n");
    return 1;
}
