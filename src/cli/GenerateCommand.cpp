#include "cli/GenerateCommand.h"

#include "analysis/Generator.h"
#include "analysis/StepText.h"
#include "cli/FileInput.h"
#include "cli/JobsOption.h"
#include "cli/PdfSheets.h"
#include "cli/Usage.h"
#include "common/SaveFile.h"
#include "files/PuzzleFile.h"
#include "print/PrintJob.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A rating such as "4.5" or "6" in tenths, or -1.
int parseTenths(const QString &text)
{
    static const QRegularExpression Pattern(QStringLiteral("^([0-9]{1,2})(?:\\.([0-9]))?$"));
    const QRegularExpressionMatch match = Pattern.match(text);
    if (!match.hasMatch())
        return -1;
    return match.captured(1).toInt() * 10 + (match.capturedLength(2) ? match.captured(2).toInt() : 0);
}

std::optional<Level> LevelNamed(const QString &name)
{
    for (const Level level : {Level::Easy, Level::Medium, Level::Hard, Level::Expert, Level::Extreme}) {
        if (name == QLatin1String(levelName(level)))
            return level;
    }
    return std::nullopt;
}

// The comment of a generated puzzle file and its title on a sheet.
QString puzzleComment(const Rating &rating, int number)
{
    return QString::fromStdString(generatedPuzzleTitle(rating, number));
}

CellTexts cellTextsOf(const Puzzle &puzzle)
{
    CellTexts cells;
    for (int cell = 0; cell < 81; ++cell) {
        if (puzzle[cell] != 0)
            cells[columnOf(cell)][rowOf(cell)] = QString::number(puzzle[cell]);
    }
    return cells;
}

// puzzle-001.sud and on, numbered with at least as many digits as count.
QString puzzleFileName(int number, int count)
{
    const int width = std::max(3, static_cast<int>(QString::number(count).size()));
    return QStringLiteral("puzzle-%1.sud").arg(number, width, 10, QLatin1Char('0'));
}

bool savePuzzle(const QString &fileName, const QString &comment, const Puzzle &puzzle)
{
    const QFileInfo info(fileName);
    QString reason;
    if (info.exists() && (info.isSymLink() || !info.isFile()))
        reason = QStringLiteral("not a regular file");
    else if (saveWholeFile(fileName, writePuzzle(comment, cellTextsOf(puzzle)), reason))
        return true;
    std::fprintf(stderr, "gridvane-cli: cannot write %s: %s\n",
        QDir::toNativeSeparators(fileName).toLocal8Bit().constData(), reason.toLocal8Bit().constData());
    return false;
}

// Shows attempts and finds on one line of a terminal, at most five times a
// second and only once generating has taken a second.
class ProgressLine
{
public:
    ProgressLine(bool shown, int count) : m_shown(shown), m_count(count) { }

    void update(std::uint64_t attempts, int found)
    {
        if (!m_shown)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_start < std::chrono::seconds(1) || now - m_last < std::chrono::milliseconds(200))
            return;
        m_last = now;
        m_written = true;
        std::fprintf(stderr, "\rgenerating: %d of %d found, %llu tried", found, m_count,
            static_cast<unsigned long long>(attempts));
        std::fflush(stderr);
    }

    void clear()
    {
        if (m_written)
            std::fputs("\r\x1b[K", stderr);
    }

private:
    bool m_shown;
    int m_count;
    bool m_written = false;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_last{};
};

} // namespace

int runGenerateCommand(const QStringList &args)
{
    GeneratorRequest request;
    request.jobs = defaultJobs();
    bool seedGiven = false;
    QString sudFolder;
    QString pdfName;

    for (qsizetype i = 0; i < args.size(); ++i) {
        QString option = args[i];
        QString value;
        const qsizetype equals = option.indexOf(u'=');
        if (option.startsWith(u"--") && equals > 0) {
            value = option.mid(equals + 1);
            option.truncate(equals);
        } else if (option.startsWith(u"--") && option != u"--" && i + 1 < args.size()) {
            value = args[++i];
        } else if (option.startsWith(u"--") && option != u"--") {
            if (option == u"--count" || option == u"--level" || option == u"--rating"
                || option == u"--symmetry" || option == u"--seed" || option == u"--jobs" || option == u"--sud"
                || option == u"--pdf")
                return usageError(qPrintable(QStringLiteral("%1 needs a value").arg(option)));
            return usageError(qPrintable(QStringLiteral("unknown option %1").arg(option)));
        } else {
            return usageError(qPrintable(QStringLiteral("generate takes no %1").arg(option)));
        }

        if (option == u"--count") {
            bool ok = false;
            request.count = value.toInt(&ok);
            if (!ok || request.count < 1 || value.startsWith(u'+'))
                return usageError("--count needs a whole number from 1 on");
        } else if (option == u"--level") {
            request.level = LevelNamed(value);
            if (!request.level)
                return usageError("--level needs easy, medium, hard, expert or extreme");
        } else if (option == u"--rating") {
            const QStringList bounds = value.split(u'-');
            RatingRange range;
            range.minTenths = bounds.size() == 2 ? parseTenths(bounds[0]) : -1;
            range.maxTenths = bounds.size() == 2 ? parseTenths(bounds[1]) : -1;
            if (range.minTenths < 0 || range.maxTenths < range.minTenths)
                return usageError("--rating needs MIN-MAX, such as 4.5-6.4");
            request.range = range;
        } else if (option == u"--symmetry") {
            const std::optional<Symmetry> symmetry = symmetryNamed(value.toStdString());
            if (!symmetry)
                return usageError("--symmetry needs none, rotate180, rotate90, mirror or diagonal");
            request.symmetry = *symmetry;
        } else if (option == u"--seed") {
            bool ok = false;
            request.seed = value.toULongLong(&ok);
            if (!ok || value.startsWith(u'+'))
                return usageError("--seed needs a whole number from 0 to 18446744073709551615");
            seedGiven = true;
        } else if (option == u"--jobs") {
            request.jobs = parseJobs(value);
            if (request.jobs == 0)
                return usageError("--jobs needs a whole number from 1 on");
        } else if (option == u"--sud") {
            sudFolder = value;
        } else if (option == u"--pdf") {
            pdfName = value;
        } else {
            return usageError(qPrintable(QStringLiteral("unknown option %1").arg(option)));
        }
    }
    if (request.level && request.range)
        return usageError("--level and --rating do not go together");
    if (!sudFolder.isEmpty() && !pdfName.isEmpty())
        return usageError("--sud and --pdf do not go together");

    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    if (!seedGiven) {
        std::random_device device;
        request.seed = (static_cast<std::uint64_t>(device()) << 32) | device();
        if (terminal)
            std::fprintf(stderr, "gridvane-cli: seed %llu\n", static_cast<unsigned long long>(request.seed));
    }
    // A range that few puzzles reach ends after a bounded number of
    // attempts; an easy one needs about one attempt per puzzle.
    constexpr std::uint64_t AttemptsPerPuzzle = 2000;
    request.maxAttempts = 10000 + AttemptsPerPuzzle * static_cast<std::uint64_t>(request.count);

    const QString &folder = sudFolder;
    if (!folder.isEmpty() && !QDir().mkpath(folder)) {
        std::fprintf(stderr, "gridvane-cli: cannot create the folder %s\n",
            QDir::toNativeSeparators(folder).toLocal8Bit().constData());
        return 2;
    }

    ProgressLine progress(terminal, request.count);
    // The sheets of --pdf, printed from memory once all are made.
    std::vector<PrintedPuzzle> sheets;
    int number = 0;
    bool failed = false;
    std::string out;
    const int found = generate(
        request,
        [&](const GeneratedPuzzle &made) {
            ++number;
            if (!pdfName.isEmpty()) {
                sheets.push_back(printedPuzzleOf(puzzleComment(made.rating, number), made.puzzle));
                return true;
            }
            if (folder.isEmpty()) {
                out = puzzleLine(made.puzzle) + '\t' + ratingText(made.rating.tenths) + '\n';
                if (!writeStandardOutput(QByteArray::fromStdString(out))) {
                    progress.clear();
                    std::perror("gridvane-cli: cannot write to standard output");
                    failed = true;
                }
                return !failed;
            }
            const QString fileName = folder + u'/' + puzzleFileName(number, request.count);
            failed = !savePuzzle(fileName, puzzleComment(made.rating, number), made.puzzle);
            return !failed;
        },
        [&](std::uint64_t attempts, int foundSoFar) { progress.update(attempts, foundSoFar); });
    progress.clear();
    if (failed)
        return 2;

    int status = 0;
    if (found < request.count) {
        // Without a level or range every attempt fits, so one of them is given.
        const QString range = request.level
            ? QStringLiteral("of level %1").arg(QLatin1String(levelName(*request.level)))
            : QStringLiteral("rated %1-%2")
                  .arg(QString::fromStdString(ratingText(request.range.value_or(RatingRange{}).minTenths)),
                      QString::fromStdString(ratingText(request.range.value_or(RatingRange{}).maxTenths)));
        std::fprintf(stderr,
            "gridvane-cli: found only %d of %d puzzles %s in %llu attempts; the range is too narrow or too "
            "hard\n",
            found, request.count, qPrintable(range), static_cast<unsigned long long>(request.maxAttempts));
        status = 1;
    }
    if (!sheets.empty()) {
        // Titled as the first of the files that --sud would write.
        PuzzleSheets source(printJobTitle(puzzleFileName(1, request.count)), std::move(sheets));
        if (writePdfSheets(pdfName, source) != 0)
            return 2;
    }
    return status;
}
