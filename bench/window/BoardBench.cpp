// What the board costs a person solving by hand: the time from a key to
// the board drawn anew with its candidates shown, and the memory of a long
// undo history.
//
//   bench_board [repeats]
//
// Prints, for a key that takes a candidate out (Ctrl and a digit) and for a
// digit typed, the median and the slowest time from the key to the board
// repainted in the real window (offscreen, at 100 % and 200 %), and
// the heap that 10,000 steps of the history hold: typed digits, candidates
// changed, and whole boards replaced (as Load, Paste or a run replace them).
#include "ui/BoardHistory.h"
#include "ui/BoardModel.h"
#include "ui/BoardView.h"
#include "ui/SuMain.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A puzzle of 17 givens: most cells empty, with many candidates to draw.
const char Sparse[] = "..............1..2..3.2..4.....5..6..1.....2.7..8........7..3....2..6...5.......7";
const char Other[] = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

struct Times
{
    double median = 0;
    double slowest = 0;
};

Times summary(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

void putLine(BoardModel &board, const char *line)
{
    for (int i = 0; i < 81; ++i)
        board.SetCellText(i % 9, i / 9, line[i] == '.' ? QString() : QString(QLatin1Char(line[i])));
}

// The time from the key to the board repainted, the key's work included.
double keyToPaint(BoardView &view, QLineEdit *editor, Qt::Key key, Qt::KeyboardModifiers mods)
{
    const auto start = Clock::now();
    QTest::keyClick(editor, key, mods);
    view.repaint();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// The heap that count steps made by step() hold in a history.
double bytesPerStep(int count, void (*step)(BoardModel &, BoardHistory &, int))
{
    BoardModel board;
    BoardHistory history(
        board, [] { return StepContext(); }, [](const StepContext &) {});
    step(board, history, -1);
    const std::size_t before = heapInUse();
    for (int i = 0; i < count; ++i)
        step(board, history, i);
    const std::size_t after = heapInUse();
    std::printf("  %zu steps kept, ", history.size());
    return static_cast<double>(after - before) / count;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::stoi(argv[1]) : 400;

    {
        TSuForm form;
        form.show();
        // On a real X server (QT_QPA_PLATFORM=xcb) a view not yet on the
        // screen would draw nothing.
        if (!QTest::qWaitForWindowExposed(&form))
            return 1;
        auto *view = form.findChild<BoardView *>(QStringLiteral("Feld"));
        QLineEdit *editor = view->editor();
        editor->setFocus();
        form.findChild<QAction *>(QStringLiteral("candidatesItem"))->trigger();
        putLine(view->board(), Sparse);
        // At the window's normal size and at twice it (Preferences > Size),
        // where the board has four times the pixels to draw.
        const std::pair<const char *, const char *> sizes[]
            = {{"size100Item", "100"}, {"size200Item", "200"}};
        for (const auto &[item, percent] : sizes) {
            form.findChild<QAction *>(QLatin1String(item))->trigger();
            view->setCurrentCell(0, 0);
            QApplication::processEvents();
            std::vector<double> toggles;
            std::vector<double> typed;
            for (int i = 0; i < repeats; ++i) {
                // A candidate out and back in; a digit typed and taken out.
                toggles.push_back(keyToPaint(*view, editor, Qt::Key_5, Qt::ControlModifier));
                toggles.push_back(keyToPaint(*view, editor, Qt::Key_5, Qt::ControlModifier));
                typed.push_back(keyToPaint(*view, editor, Qt::Key_4, Qt::NoModifier));
                typed.push_back(keyToPaint(*view, editor, Qt::Key_Backspace, Qt::NoModifier));
            }
            const Times toggle = summary(toggles);
            const Times digit = summary(typed);
            std::printf("key to repainted board, candidates shown, %d x %d board view (%s %%):\n",
                view->width(), view->height(), percent);
            std::printf("  Ctrl+digit (a candidate out or back): median %.3f ms, slowest %.3f ms\n",
                toggle.median, toggle.slowest);
            std::printf("  a digit typed or deleted:            median %.3f ms, slowest %.3f ms\n",
                digit.median, digit.slowest);
        }
    }

    constexpr int Steps = 10000;
    std::printf("heap of a history of %d steps:\n", Steps);
    double bytes = bytesPerStep(Steps, [](BoardModel &board, BoardHistory &, int i) {
        if (i < 0)
            return;
        // Each round of the 81 cells with other digits, so that every write
        // changes its cell.
        board.SetCellText(
            i % 9, i / 9 % 9, QString::number((i + i / 81) % 9 + 1), BoardModel::CellSource::Player);
    });
    std::printf("typed digits: %.0f bytes a step, %.2f MB\n", bytes, bytes * Steps / 1e6);
    bytes = bytesPerStep(Steps, [](BoardModel &board, BoardHistory &, int i) {
        if (i >= 0)
            board.toggleCandidate(i % 9, i / 9 % 9, i % 9 + 1);
    });
    std::printf("candidates changed: %.0f bytes a step, %.2f MB\n", bytes, bytes * Steps / 1e6);
    bytes = bytesPerStep(Steps, [](BoardModel &board, BoardHistory &history, int i) {
        const BoardHistory::Step step(history);
        putLine(board, i % 2 == 0 ? Sparse : Other);
    });
    std::printf("whole boards replaced: %.0f bytes a step, %.2f MB\n", bytes, bytes * Steps / 1e6);
    return 0;
}
