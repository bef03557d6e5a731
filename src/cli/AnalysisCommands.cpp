#include "AnalysisCommands.h"

#include "CellNumber.h"
#include "FileInput.h"
#include "JobsOption.h"
#include "PuzzleFile.h"
#include "PuzzleLines.h"
#include "Usage.h"
#include "analysis/LogicalSolver.h"
#include "analysis/SolutionCounter.h"
#include "analysis/StepText.h"
#include "analysis/Technique.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// What rate prints for a puzzle after its text: the rating, the level and
// the hardest technique, or for a puzzle without one solution "-", why, "-".
struct RateResult
{
    Uniqueness uniqueness = Uniqueness::None;
    Rating rating;
};

// The name of the hardest technique as rate and explain print it.
std::string HardestName(const Rating &rating)
{
    if (rating.needsTrialAndError)
        return "Trial and error";
    if (rating.stepCount == 0)
        return "-";
    return TechniqueName(rating.hardest);
}

RateResult RateOne(const Puzzle &puzzle)
{
    RateResult result;
    result.uniqueness = CheckUniqueness(puzzle);
    if (result.uniqueness == Uniqueness::Unique)
        result.rating = RatePuzzle(puzzle);
    return result;
}

void RateItems(const std::vector<PuzzleInputLine> &lines, std::vector<RateResult> &results,
    std::atomic<std::size_t> &next)
{
    for (;;) {
        const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
        if (i >= lines.size())
            return;
        if (lines[i].puzzle)
            results[i] = RateOne(*lines[i].puzzle);
    }
}

void AppendRateLine(std::string &out, const PuzzleInputLine &line, const RateResult &result)
{
    if (!line.puzzle) {
        out.append(line.text);
        out.append("\t-\tinvalid\t-\n");
        return;
    }
    out.append(line.text.substr(0, 81));
    switch (result.uniqueness) {
    case Uniqueness::None:
        out.append("\t-\tnone\t-\n");
        return;
    case Uniqueness::Multiple:
        out.append("\t-\tmultiple\t-\n");
        return;
    case Uniqueness::Unique:
        break;
    }
    out += '\t';
    out.append(RatingText(result.rating.tenths));
    out += '\t';
    out.append(LevelName(result.rating.level));
    out += '\t';
    out.append(HardestName(result.rating));
    out += '\n';
}

bool Flush(std::string &out)
{
    if (!WriteStandardOutput(QByteArray::fromRawData(out.data(), static_cast<qsizetype>(out.size())))) {
        std::perror("gridvane-cli: cannot write to standard output");
        return false;
    }
    out.clear();
    return true;
}

int RateLines(const QString &inputFile, int jobs)
{
    QString errorText;
    const bool fromStdin = inputFile.isEmpty() || inputFile == u"-";
    const std::optional<QByteArray> input
        = fromStdin ? ReadStandardInput(errorText) : ReadWholeFile(inputFile, errorText);
    if (!input) {
        std::fprintf(stderr, "gridvane-cli: %s\n", errorText.toLocal8Bit().constData());
        return 2;
    }
    const std::vector<PuzzleInputLine> lines
        = ReadPuzzleLines(std::string_view(input->constData(), static_cast<std::size_t>(input->size())));

    int status = 0;
    for (const PuzzleInputLine &line : lines) {
        if (!line.puzzle) {
            std::fprintf(stderr, "gridvane-cli: line %zu: not a puzzle (81 cells of 1-9, 0 or . expected)\n",
                line.number);
            status = 2;
        }
    }

    std::vector<RateResult> results(lines.size());
    std::atomic<std::size_t> next{0};
    constexpr std::size_t MaxThreads = 256;
    const std::size_t threads = std::min({static_cast<std::size_t>(jobs), lines.size(), MaxThreads});
    if (threads <= 1) {
        RateItems(lines, results, next);
    } else {
        std::vector<std::jthread> workers;
        workers.reserve(threads);
        for (std::size_t i = 0; i < threads; ++i)
            workers.emplace_back([&] { RateItems(lines, results, next); });
    }

    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        AppendRateLine(out, lines[i], results[i]);
        if (lines[i].puzzle && results[i].uniqueness != Uniqueness::Unique)
            status = std::max(status, 1);
        if (out.size() >= (1 << 20) && !Flush(out))
            return 2;
    }
    if (!Flush(out))
        return 2;
    return status;
}

void PrintError(const QString &text)
{
    std::fprintf(stderr, "gridvane-cli: %s\n", text.toLocal8Bit().constData());
}

// The puzzle of a file as Load reads it, or nothing after an error message.
std::optional<Puzzle> LoadPuzzleFile(const QString &file)
{
    QString errorText;
    const std::optional<QByteArray> bytes = ReadWholeFile(file, errorText);
    if (!bytes) {
        PrintError(errorText);
        return std::nullopt;
    }
    const LoadedPuzzle loaded = ReadPuzzle(*bytes);
    if (loaded.badField) {
        std::fprintf(stderr, "Error reading data from:\n%s\n",
            QDir::toNativeSeparators(file).toLocal8Bit().constData());
        return std::nullopt;
    }
    Puzzle puzzle{};
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row) {
            const QString &text = loaded.cells[col][row];
            if (text.isEmpty())
                continue;
            // Read as the solver reads a cell: "05" is a 5.
            const QByteArray latin1 = text.toLatin1();
            const std::optional<std::int32_t> value = ParseCellNumber(
                std::string_view(latin1.constData(), static_cast<std::size_t>(latin1.size())));
            if (!value || *value < 1 || *value > 9) {
                PrintError(QStringLiteral("%1: r%2c%3 holds %4, not a digit 1-9")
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

int Explain(const Puzzle &puzzle, const QString &name)
{
    switch (CheckUniqueness(puzzle)) {
    case Uniqueness::None:
        PrintError(name + QStringLiteral(": no solution"));
        return 1;
    case Uniqueness::Multiple:
        PrintError(name + QStringLiteral(": multiple solutions"));
        return 1;
    case Uniqueness::Unique:
        break;
    }
    const LogicalSolution solution = SolveLogically(puzzle, true);
    const Rating rating = RatingOf(solution);
    std::string out;
    for (std::size_t i = 0; i < solution.steps.size(); ++i) {
        out += ExplainLine(static_cast<int>(i) + 1, solution.steps[i]);
        out += '\n';
    }
    if (rating.needsTrialAndError)
        out += "No technique goes on from here: the rest needs trial and error.\n";
    out += "Rating: " + RatingText(rating.tenths) + ' ' + LevelName(rating.level) + " (" + HardestName(rating)
        + ")\n";
    return Flush(out) ? 0 : 2;
}

} // namespace

int RunRateCommand(const QStringList &args)
{
    bool lines = false;
    int jobs = 0;
    QStringList files;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (optionsEnded || arg == u"-" || !arg.startsWith(u'-')) {
            files.append(arg);
        } else if (arg == u"--") {
            optionsEnded = true;
        } else if (arg == u"--lines") {
            lines = true;
        } else if (arg == u"--jobs" || arg.startsWith(u"--jobs=")) {
            QString value;
            if (arg == u"--jobs") {
                if (i + 1 >= args.size())
                    return UsageError("--jobs needs a number");
                value = args[++i];
            } else {
                value = arg.mid(7);
            }
            jobs = ParseJobs(value);
            if (jobs == 0)
                return UsageError("--jobs needs a whole number from 1 on");
        } else {
            return UsageError(qPrintable(QStringLiteral("unknown option %1").arg(arg)));
        }
    }
    if (!lines)
        return UsageError("rate needs --lines");
    if (files.size() > 1)
        return UsageError("rate --lines reads one FILE, or standard input");
    return RateLines(files.value(0), jobs > 0 ? jobs : DefaultJobs());
}

int RunExplainCommand(const QStringList &args)
{
    if (args.size() == 2 && args[0] == u"--line") {
        const QByteArray text = args[1].toUtf8();
        const std::optional<Puzzle> puzzle
            = ParsePuzzleLine(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        if (!puzzle) {
            PrintError(QStringLiteral("not a puzzle (81 cells of 1-9, 0 or . expected)"));
            return 2;
        }
        return Explain(*puzzle, QStringLiteral("the puzzle"));
    }
    if (args.size() == 1 && !args[0].startsWith(u'-')) {
        const std::optional<Puzzle> puzzle = LoadPuzzleFile(args[0]);
        if (!puzzle)
            return 2;
        return Explain(*puzzle, QDir::toNativeSeparators(args[0]));
    }
    if (args.size() == 2 && args[0] == u"--" && args[1] != u"-") {
        const std::optional<Puzzle> puzzle = LoadPuzzleFile(args[1]);
        if (!puzzle)
            return 2;
        return Explain(*puzzle, QDir::toNativeSeparators(args[1]));
    }
    return UsageError("explain needs one FILE, or --line PUZZLE81");
}
