/*
 * Rates puzzles given one per line, and explains the solution of a single puzzle step by step.
 * Both paths check for a unique solution first and ask the logical solver only when there is one.
 * rateLine is handed to runLineJobs and appends to the two strings it is given, while explain
 * collects its whole answer and writes it at once. Statuses run from 0 for a rated puzzle through
 * 1 for one without a unique solution to 2 for input that is no puzzle.
 */
#include "cli/AnalysisCommands.h"

#include "analysis/LogicalSolver.h"
#include "analysis/SolutionCounter.h"
#include "analysis/StepText.h"
#include "analysis/Technique.h"
#include "cli/CommandLine.h"
#include "cli/FileInput.h"
#include "cli/JobsOption.h"
#include "cli/LineJobs.h"
#include "cli/PuzzleFileInput.h"
#include "cli/Usage.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// The name of the hardest technique as rate and explain print it.
std::string hardestName(const Rating &rating)
{
    // This test comes first because steps may have been found before the techniques ran out, and
    // the hardest of those would not describe the puzzle.
    if (rating.needsTrialAndError)
        return "Trial and error";
    // Without steps there is no technique to name, so rating.hardest is not read.
    if (rating.stepCount == 0)
        return "-";
    return techniqueName(rating.hardest);
}

// The answer of "rate --lines" for one input line:
// "PUZZLE<TAB>RATING<TAB>LEVEL<TAB>TECHNIQUE", PUZZLE as 81 characters ('.'
// for an empty cell). A puzzle without exactly one solution gets "-",
// "multiple" or "none" and "-"; a line that is no puzzle the line itself with
// "-", "invalid" and "-", and a message naming the line.
int rateLine(std::string_view line, std::size_t number, std::string &out, std::string &messages)
{
    const std::optional<Puzzle> puzzle = parsePuzzleLine(line);
    if (!puzzle) {
        appendLineAsRead(out, line);
        out.append("\t-\tinvalid\t-\n");
        messages += "gridvane-cli: line " + std::to_string(number)
            + ": not a puzzle (81 cells of 1-9, 0 or . expected)\n";
        return 2;
    }
    // The puzzle goes out before the check, so each case below adds just the three columns that
    // remain.
    out.append(puzzleLine(*puzzle));
    switch (checkUniqueness(*puzzle)) {
    case Uniqueness::None:
        out.append("\t-\tnone\t-\n");
        return 1;
    case Uniqueness::Multiple:
        out.append("\t-\tmultiple\t-\n");
        return 1;
    case Uniqueness::Unique:
        break;
    }
    // Reached only with exactly one solution; the other cases have returned with their own words
    // in the level column.
    const Rating rating = ratePuzzle(*puzzle);
    out += '\t';
    out.append(ratingText(rating.tenths));
    out += '\t';
    out.append(levelName(rating.level));
    out += '\t';
    out.append(hardestName(rating));
    out += '\n';
    return 0;
}

void printError(const std::string &text)
{
    std::fprintf(stderr, "gridvane-cli: %s\n", text.c_str());
}

// Prints the numbered steps and the rating of a puzzle. name stands in front of the error messages
// and is the file name or "the puzzle". Returns 1, with nothing on standard output, unless there
// is exactly one solution.
int explain(const Puzzle &puzzle, const std::string &name)
{
    switch (checkUniqueness(puzzle)) {
    case Uniqueness::None:
        printError(name + ": no solution");
        return 1;
    case Uniqueness::Multiple:
        printError(name + ": multiple solutions");
        return 1;
    case Uniqueness::Unique:
        break;
    }
    const LogicalSolution solution = solveLogically(puzzle, true);
    // The rating is taken from the solution just found, so it belongs to the very steps printed
    // below.
    const Rating rating = ratingOf(solution);
    std::string out;
    for (std::size_t i = 0; i < solution.steps.size(); ++i) {
        out += explainLine(static_cast<int>(i) + 1, solution.steps[i]);
        out += '\n';
    }
    if (rating.needsTrialAndError)
        out += "No technique goes on from here: the rest needs trial and error.\n";
    out += "Rating: " + ratingText(rating.tenths) + ' ' + levelName(rating.level) + " (" + hardestName(rating)
        + ")\n";
    if (!writeStandardOutput(out))
        return outputFailure();
    return 0;
}

} // namespace

int runRateCommand(const Arguments &args)
{
    bool lines = false;
    int jobs = 0;
    std::vector<std::string> files;
    // The option readers keep references to these variables, so both must live until
    // readCommandLine is done.
    const CommandLineSyntax syntax{"rate", true, {flagOption("--lines", lines), jobsOption(jobs)}};
    if (const std::optional<std::string> problem = readCommandLine(syntax, args, files))
        return usageError(*problem);
    // Can be asked only now, since reading the command line is what sets the flag.
    if (!lines)
        return usageError("rate needs --lines");
    if (files.size() > 1)
        return usageError("rate --lines reads one FILE, or standard input");
    // Without a FILE an empty name is passed on, and a jobs still at 0 is replaced by the default
    // number.
    return runLineJobs(
        files.empty() ? std::string() : files.front(), jobs > 0 ? jobs : defaultJobs(), rateLine);
}

int runExplainCommand(const Arguments &args)
{
    // One puzzle, from a file or a line: every other command line gets the
    // same answer.
    std::optional<std::string> line;
    std::vector<std::string> files;
    // The value is copied into line, and a second --line replaces the first, so line counts as one
    // input however often it is given.
    const CommandLineSyntax syntax{"explain", true, {{"--line", true, [&](std::string_view value) {
                                                          line = value;
                                                          return std::optional<std::string>();
                                                      }}}};
    // The sum is 1 for one file or one line, 0 for neither and 2 for both. A problem from
    // readCommandLine is not shown in its own words; the usage error below stands for it.
    if (readCommandLine(syntax, args, files) || files.size() + (line ? 1 : 0) != 1
        || (!files.empty() && files.front() == "-"))
        return usageError("explain needs one FILE, or --line PUZZLE81");
    if (line) {
        const std::optional<Puzzle> puzzle = parsePuzzleLine(*line);
        if (!puzzle) {
            printError("not a puzzle (81 cells of 1-9, 0 or . expected)");
            return 2;
        }
        return explain(*puzzle, "the puzzle");
    }
    const std::optional<SudFields> fields = readPuzzleFileInput(files.front());
    if (!fields)
        return 2;
    const PuzzleCells cells = readPuzzleCells(fields->cells);
    // 0 is a cell index too, so only a negative badCell lets the puzzle through.
    if (cells.badCell >= 0) {
        printError(erroneousAnswer(files.front(), cells));
        return 1;
    }
    return explain(cells.puzzle, files.front());
}
