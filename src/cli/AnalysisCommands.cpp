/*
 * Rates puzzles given one to a line, and explains the solution of a single puzzle step by step.
 * For rating, the options are parsed first and rateLine is then handed to runLineJobs, which gets
 * the input and the number of jobs. For explaining, the puzzle comes from an argument or a file,
 * and explain prints it. Both check that there is exactly one solution before they solve, and both
 * use 1 for a puzzle that fails this and 2 for bad input.
 */
#include "cli/AnalysisCommands.h"

#include "analysis/LogicalSolver.h"
#include "analysis/SolutionCounter.h"
#include "analysis/StepText.h"
#include "analysis/Technique.h"
#include "cli/FileInput.h"
#include "cli/JobsOption.h"
#include "cli/LineJobs.h"
#include "cli/Usage.h"
#include "common/FileNames.h"
#include "engine/CellNumber.h"
#include "files/PuzzleFile.h"

#include <QDir>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// The name of the hardest technique as rate and explain print it.
std::string hardestName(const Rating &rating)
{
    // Tested first, because a puzzle on which no technique works at all may have no steps either,
    // and must not get the "-" of a puzzle that needs none.
    if (rating.needsTrialAndError)
        return "Trial and error";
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
    // The text goes to the caller's strings and not to a stream, so the function shares no state
    // between lines. Every branch adds four fields to out, which keeps the columns aligned for
    // whoever reads them.
    const std::optional<Puzzle> puzzle = parsePuzzleLine(line);
    if (!puzzle) {
        out.append(line);
        out.append("\t-\tinvalid\t-\n");
        messages += "gridvane-cli: line " + std::to_string(number)
            + ": not a puzzle (81 cells of 1-9, 0 or . expected)\n";
        return 2;
    }
    out.append(puzzleLine(*puzzle));
    // Must come before the rating, since techniques that rest on a single solution are sound only
    // after this check.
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

void printError(const QString &text)
{
    // The converted bytes are a temporary that lives until the call ends, so their pointer must
    // not be kept for later.
    std::fprintf(stderr, "gridvane-cli: %s\n", text.toLocal8Bit().constData());
}

// The puzzle of a file as Load reads it, or nothing after an error message.
std::optional<Puzzle> loadPuzzleFile(const QString &file)
{
    QByteArray errorText;
    const std::optional<QByteArray> bytes = readInputFile(file, errorText);
    if (!bytes) {
        std::fprintf(stderr, "gridvane-cli: %s\n", errorText.constData());
        return std::nullopt;
    }
    const LoadedPuzzle loaded = readPuzzle(*bytes);
    if (loaded.badField) {
        std::fprintf(stderr, "Error reading data from:\n%s\n", nativeFileName(file).constData());
        return std::nullopt;
    }
    Puzzle puzzle{};
    // The file's cells are indexed by column first, the puzzle row by row: cells[2][4] goes to
    // place 4 * 9 + 2 = 38, and a message would call it r5c3. Empty texts leave the 0 of an empty
    // cell.
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row) {
            const QString &text = loaded.cells[col][row];
            if (text.isEmpty())
                continue;
            // Read as the solver reads a cell: "05" is a 5.
            const QByteArray latin1 = text.toLatin1();
            const std::optional<std::int32_t> value = parseCellNumber(
                std::string_view(latin1.constData(), static_cast<std::size_t>(latin1.size())));
            // The first bad cell in column order ends the load, so one message is printed and no
            // partly filled puzzle gets out.
            if (!value || *value < 1 || *value > 9) {
                printError(QStringLiteral("%1: r%2c%3 holds %4, not a digit 1-9")
                               .arg(QDir::toNativeSeparators(file))
                               .arg(row + 1)
                               .arg(col + 1)
                               .arg(text));
                return std::nullopt;
            }
            puzzle[row * 9 + col] = static_cast<std::uint8_t>(*value);
        }
    }
    return puzzle;
}

int explain(const Puzzle &puzzle, const QString &name)
{
    switch (checkUniqueness(puzzle)) {
    case Uniqueness::None:
        printError(name + QStringLiteral(": no solution"));
        return 1;
    case Uniqueness::Multiple:
        printError(name + QStringLiteral(": multiple solutions"));
        return 1;
    case Uniqueness::Unique:
        break;
    }
    // The rating is taken from this same solution, so the steps printed and the rating below them
    // belong together.
    const LogicalSolution solution = solveLogically(puzzle, true);
    const Rating rating = ratingOf(solution);
    std::string out;
    for (std::size_t i = 0; i < solution.steps.size(); ++i) {
        out += explainLine(static_cast<int>(i) + 1, solution.steps[i]);
        out += '\n';
    }
    // The steps found up to this point have been added already, and the exit status is still 0:
    // getting stuck is a result, not an error.
    if (rating.needsTrialAndError)
        out += "No technique goes on from here: the rest needs trial and error.\n";
    out += "Rating: " + ratingText(rating.tenths) + ' ' + levelName(rating.level) + " (" + hardestName(rating)
        + ")\n";
    // Everything is written at once, so a failed write is noticed in one place.
    if (!writeStandardOutput(QByteArray::fromStdString(out))) {
        std::perror("gridvane-cli: cannot write to standard output");
        return 2;
    }
    return 0;
}

} // namespace

int runRateCommand(const QStringList &args)
{
    LineCommandLine line;
    int status = 0;
    // On false the parser has set the status to return, and line must not be used.
    if (!parseLineCommandLine(args, false, line, status))
        return status;
    const QStringList &files = line.files;
    if (!line.lines)
        return usageError("rate needs --lines");
    if (files.size() > 1)
        return usageError("rate --lines reads one FILE, or standard input");
    // Without a FILE, value(0) gives an empty string instead of failing as an index would; that
    // stands for standard input. A job count of 0 means that none was given.
    return runLineJobs(files.value(0), line.jobs > 0 ? line.jobs : defaultJobs(), rateLine);
}

int runExplainCommand(const QStringList &args)
{
    if (args.size() == 2 && args[0] == u"--line") {
        const QByteArray text = args[1].toUtf8();
        const std::optional<Puzzle> puzzle
            = parsePuzzleLine(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        if (!puzzle) {
            printError(QStringLiteral("not a puzzle (81 cells of 1-9, 0 or . expected)"));
            return 2;
        }
        return explain(*puzzle, QStringLiteral("the puzzle"));
    }
    if (args.size() == 1 && !args[0].startsWith(u'-')) {
        const std::optional<Puzzle> puzzle = loadPuzzleFile(args[0]);
        if (!puzzle)
            return 2;
        return explain(*puzzle, QDir::toNativeSeparators(args[0]));
    }
    // After "--" a file name may begin with a dash, as in "-- -a.txt", which the form above turns
    // away. A lone "-" is refused in both forms.
    if (args.size() == 2 && args[0] == u"--" && args[1] != u"-") {
        const std::optional<Puzzle> puzzle = loadPuzzleFile(args[1]);
        if (!puzzle)
            return 2;
        return explain(*puzzle, QDir::toNativeSeparators(args[1]));
    }
    return usageError("explain needs one FILE, or --line PUZZLE81");
}
