// Times a whole Solve in the real window (offscreen) against the engine
// alone, on the puzzles of two benchmark files that take the most rounds,
// and how long a Stop takes to end a long run.
//
//   bench_window [data folder] [count]
//
// The data folder holds forum_hardest_1106.txt and 17_clue_every100.txt
// (default: $GRIDVANE_BENCH_DATA, else bench/data of the source tree); count
// puzzles of each file are timed (default 10).
#include "engine/SolveBoard.h"
#include "ui/BoardModel.h"
#include "ui/BoardView.h"
#include "ui/StatusBarPanel.h"
#include "ui/SuMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A puzzle with what its ranking run in the engine gave: rounds decides the order in hardest, and
// engineSeconds is one of the two engine times main compares.
struct TimedPuzzle
{
    std::string text;
    std::uint32_t rounds = 0;
    double engineSeconds = 0;
};

// Keeps a line only if it has exactly 81 characters once trimmed, so CR LF ends do no harm and
// shorter or longer lines drop out. A file that cannot be opened gives an empty list, which main
// reports before it ends with 1.
std::vector<std::string> readPuzzles(const QString &fileName)
{
    std::vector<std::string> puzzles;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return puzzles;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.size() == 81)
            puzzles.push_back(line.toStdString());
    }
    return puzzles;
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The cell texts are built before the clock starts, so the time covers solveBoard alone.
TimedPuzzle engineRun(const std::string &text)
{
    BoardTexts texts;
    for (int i = 0; i < 81; ++i) {
        if (text[i] != '.')
            texts[static_cast<std::size_t>(i)].assign(1, text[i]);
    }
    const auto start = Clock::now();
    const std::uint32_t rounds = solveBoard(std::move(texts)).rounds;
    return {text, rounds, seconds(Clock::now() - start)};
}

void putPuzzle(TSuForm &form, const std::string &text)
{
    // The loop below writes only the givens, so without this a '.' cell could keep its text from
    // the puzzle before.
    form.btnClearClick();
    auto *board = form.findChild<BoardView *>(QStringLiteral("Feld"));
    for (int i = 0; i < 81; ++i) {
        if (text[i] != '.')
            board->board().SetCellText(i % 9, i / 9, QString(QLatin1Char(text[i])));
    }
}

double windowRun(TSuForm &form, const std::string &text, QString &result)
{
    putPuzzle(form, text);
    // Handles the events that filling the board has queued, so that their work is not timed as
    // part of the run.
    QApplication::processEvents();
    const auto start = Clock::now();
    form.btnStartClick();
    const double elapsed = seconds(Clock::now() - start);
    result = form.findChild<StatusBarPanel *>(QStringLiteral("StatusPanel"))->text();
    return elapsed;
}

// Presses Stop 50 ms into a run and returns the time from then to the end
// of the run.
double stopLatency(TSuForm &form, const std::string &text)
{
    putPuzzle(form, text);
    QApplication::processEvents();
    const auto start = Clock::now();
    const auto pressAt = start + std::chrono::milliseconds(50);
    // Set before the run because btnStartClick holds this thread until it returns: the press can
    // come only while the run processes events. The latency counts from the moment the press was
    // due, so a run that is slow to get to its events pays for that too. A run that ends 62 ms
    // after its start gives 12 ms.
    QTimer::singleShot(50, &form, [&form] { form.btnStopClick(); });
    form.btnStartClick();
    const auto end = Clock::now();
    if (end < pressAt)
        return -1; // solved before the press
    return seconds(end - pressAt);
}

std::vector<TimedPuzzle> hardest(const QString &fileName, std::size_t count)
{
    std::vector<TimedPuzzle> ranked;
    for (const std::string &text : readPuzzles(fileName))
        ranked.push_back(engineRun(text));
    std::sort(ranked.begin(), ranked.end(),
        [](const TimedPuzzle &a, const TimedPuzzle &b) { return a.rounds > b.rounds; });
    // Without the min, a file of 4 puzzles and a count of 10 would add six entries with empty
    // text, which putPuzzle would then index.
    ranked.resize(std::min(count, ranked.size()));
    return ranked;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before QApplication, so that whatever is looked up through these variables at
    // startup is found in the temporary folder. Being declared first, the folder is removed last,
    // after the window is gone.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QString folder = qEnvironmentVariable("GRIDVANE_BENCH_DATA", QStringLiteral(GRIDVANE_BENCH_DEFAULT_DATA));
    if (argc > 1)
        folder = QString::fromLocal8Bit(argv[1]);
    const std::size_t count = argc > 2 ? std::stoul(argv[2]) : 10;

    TSuForm form;
    form.show();
    QApplication::processEvents();

    std::printf(
        "%-28s %10s %10s %10s %7s  %s\n", "puzzle", "rounds", "engine s", "window s", "ratio", "result");
    // Stays 0 if each run ends before its press, since such runs are skipped.
    double worstStop = 0;
    for (const char *name : {"forum_hardest_1106.txt", "17_clue_every100.txt"}) {
        const std::vector<TimedPuzzle> puzzles
            = hardest(folder + QLatin1Char('/') + QLatin1String(name), count);
        if (puzzles.empty()) {
            std::fprintf(stderr, "bench_window: no puzzles in %s/%s\n", qPrintable(folder), name);
            return 1;
        }
        int index = 0;
        for (const TimedPuzzle &puzzle : puzzles) {
            // The engine's time again, right before the window's, for a fair pair.
            const double engine = std::min(puzzle.engineSeconds, engineRun(puzzle.text).engineSeconds);
            QString result;
            const double window = windowRun(form, puzzle.text, result);
            std::printf("%-24s #%-3d %10u %10.3f %10.3f %7.2f %s\n", name, ++index, puzzle.rounds, engine,
                window, window / engine, qPrintable(result));
        }
        // The front puzzle has the most rounds of its file, which makes it the likeliest to be
        // still running at 50 ms.
        const double stop = stopLatency(form, puzzles.front().text);
        if (stop < 0) {
            std::printf("Stop 50 ms into the run of %s #1: solved before the press\n", name);
            continue;
        }
        worstStop = std::max(worstStop, stop);
        std::printf(
            "Stop 50 ms into the run of %s #1: run ended %.1f ms after the press\n", name, stop * 1000);
    }
    std::printf("worst Stop latency: %.1f ms\n", worstStop * 1000);
    return 0;
}
