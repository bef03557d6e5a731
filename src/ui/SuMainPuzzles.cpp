// The commands around the board's puzzle: opening the file given on the
// command line, copying and pasting the board, and random puzzles, made for
// the board or printed.
#include "analysis/Generator.h"
#include "analysis/SolutionCounter.h"
#include "files/PastedPuzzle.h"
#include "i18n/Translate.h"
#include "print/PrinterSelection.h"
#include "print/SheetOutput.h"
#include "ui/BoardModel.h"
#include "ui/BoardView.h"
#include "ui/FileIo.h"
#include "ui/MsgDialogs.h"
#include "ui/RandomPrintDialog.h"
#include "ui/RatingTexts.h"
#include "ui/StatusBarPanel.h"
#include "ui/SuMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <random>
#include <thread>

namespace {

struct LevelItem
{
    Level level;
    const char *name; // object name of its menu item
    const char *caption;
};

constexpr LevelItem LevelItems[] = {
    {Level::Easy, "randomEasyItem", N_("&Easy")},
    {Level::Medium, "randomMediumItem", N_("&Medium")},
    {Level::Hard, "randomHardItem", N_("&Hard")},
    {Level::Expert, "randomExpertItem", N_("E&xpert")},
    {Level::Extreme, "randomExtremeItem", N_("Ex&treme")},
};

// Puzzles of the easier levels that take longer than this to make show
// their progress in the status bar, and Stop is enabled.
constexpr int ProgressDelayMs = 300;
constexpr int ProgressPollMs = 50;

QAction *makeItem(QWidget *owner, const char *name, QKeySequence shortcut = {})
{
    auto *action = new QAction(owner);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

// The title in the language of the window, also on printed sheets.
QString titleOf(const GeneratedPuzzle &made, int number)
{
    return madePuzzleTitle(made.rating, number);
}

} // namespace

void TSuForm::createPuzzleItems()
{
    m_copyPuzzleItem = makeItem(this, "copyPuzzleItem", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_pastePuzzleItem = makeItem(this, "pastePuzzleItem", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    m_randomPuzzleMenu = new QMenu(itmPuzzle);
    m_randomPuzzleMenu->setObjectName(QStringLiteral("randomPuzzleMenu"));
    for (const LevelItem &item : LevelItems) {
        QAction *action = makeItem(this, item.name);
        m_randomPuzzleMenu->addAction(action);
        const Level level = item.level;
        connect(action, &QAction::triggered, this,
            [this, level] { runGuarded([this, level] { newRandomPuzzle(level); }); });
    }
    m_printRandomItem = makeItem(this, "printRandomItem");

    // New random puzzle beside New, copying and pasting after Title, and
    // printing random puzzles after Print.
    itmPuzzle->insertMenu(itmLoad, m_randomPuzzleMenu);
    QAction *beforePrint = itmPuzzle->findChild<QAction *>(QStringLiteral("N2"));
    itmPuzzle->insertActions(beforePrint, {m_copyPuzzleItem, m_pastePuzzleItem});
    QAction *beforeQuit = itmPuzzle->findChild<QAction *>(QStringLiteral("N1"));
    itmPuzzle->insertAction(beforeQuit, m_printRandomItem);
    // Without a printer, printing random puzzles is disabled, as the Print
    // button is.
    connect(itmPuzzle, &QMenu::aboutToShow, this, [this] { m_printRandomItem->setEnabled(hasPrinter()); });

    connectCommand(m_copyPuzzleItem, &TSuForm::copyPuzzle);
    connectCommand(m_pastePuzzleItem, &TSuForm::pastePuzzle);
    connectCommand(m_printRandomItem, &TSuForm::printRandomPuzzles);
}

void TSuForm::setPuzzleItemTexts()
{
    m_copyPuzzleItem->setText(N_("&Copy puzzle"));
    m_pastePuzzleItem->setText(N_("P&aste puzzle"));
    m_randomPuzzleMenu->setTitle(N_("New rando&m puzzle"));
    const QList<QAction *> levels = m_randomPuzzleMenu->actions();
    for (std::size_t i = 0; i < std::size(LevelItems); ++i)
        levels[static_cast<qsizetype>(i)]->setText(LevelItems[i].caption);
    m_printRandomItem->setText(N_("P&rint random puzzles\u2026"));
}

void TSuForm::openPuzzleFile(const QString &fileName)
{
    runGuarded([this, &fileName] { loadChosenPuzzle(fileName); });
}

void TSuForm::showNewPuzzle(const QString &comment, const CellTexts &cells)
{
    // As Load does: a run still going ends at its next check.
    m_run.requestStop();
    m_run.cellsReplaced();
    m_document.startMade({comment, cells});
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row) {
            m_board.SetCellMark(col, row, 0);
            m_board.SetCellText(col, row, cells[col][row]);
        }
    }
    // No file holds the puzzle yet: Save asks for a name, and Reset goes
    // back to the puzzle as it came, never to an unrelated file.
    setFileLabel(comment.isEmpty() ? translate("New puzzle") : comment);
    lblFile->setToolTip(QString());
    EnableControls(true);
    btnReset->setEnabled(true);
    SetStatusText({});
    m_run.leaveSingleStep();
}

void TSuForm::copyPuzzle()
{
    const CellTexts cells = boardTexts();
    auto *data = new QMimeData;
    data->setText(puzzleLineOf(cells) + u'\n');
    data->setData(QLatin1String(PuzzleMimeType), writePuzzle(m_document.comment(), cells));
    QGuiApplication::clipboard()->setMimeData(data);
    // The line has room for a digit per cell: a longer text from a file
    // becomes an empty cell there, which the user is told.
    QStringList dropped;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const QString text = cells[col][row].trimmed();
            const bool digit = text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
            if (!text.isEmpty() && !digit)
                dropped << QStringLiteral("r%1c%2 (%3)").arg(row + 1).arg(col + 1).arg(text);
        }
    }
    // What an earlier copy said no longer holds.
    if (!m_copyNote.isEmpty() && StatusPanel->text() == m_copyNote)
        StatusPanel->clearMessage();
    m_copyNote.clear();
    if (dropped.size() == 1)
        m_copyNote = translate("Copied; the text line has %1 as an empty cell.").arg(dropped.front());
    else if (!dropped.isEmpty())
        m_copyNote = translate("Copied; the text line has %1 as empty cells.")
                         .arg(dropped.join(QStringLiteral(", ")));
    if (!m_copyNote.isEmpty())
        StatusPanel->setMessage(m_copyNote);
}

void TSuForm::pastePuzzle()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    std::optional<PastedPuzzle> puzzle;
    // The file text of a copied puzzle keeps its title.
    if (data && data->hasFormat(QLatin1String(PuzzleMimeType)))
        puzzle = readPastedFile(data->data(QLatin1String(PuzzleMimeType)));
    if (!puzzle && data && data->hasText())
        puzzle = readPastedText(data->text());
    if (!puzzle) {
        ::ErrorDialog(windowTitle(),
            translate("The clipboard holds no Sudoku puzzle. Paste puzzle takes a line of 81 digits "
                      "(. or 0 for an empty cell), nine lines of nine, or the text of a puzzle file."),
            DialogMonitor::ActiveWindow);
        return;
    }
    showNewPuzzle(puzzle->comment, puzzle->cells);
}

void TSuForm::newRandomPuzzle(Level level)
{
    std::vector<GeneratedPuzzle> made;
    if (!generatePuzzles(level, 1, made))
        return;
    showNewPuzzle(titleOf(made.front(), 1), cellTextsOf(made.front().puzzle));
}

void TSuForm::printRandomPuzzles()
{
    if (!hasPrinter()) {
        const QString why = printSystemReachable() ? translate("No printer is installed.")
                                                   : translate("The print system cannot be reached.");
        ::ErrorDialog(windowTitle(), why, DialogMonitor::ActiveWindow);
        return;
    }
    RandomPrintDialog ask(
        this, m_printLevel, std::clamp(m_printCount, 1, RandomPrintDialog::MaxCount), m_printSolutions);
    if (ask.exec() != QDialog::Accepted)
        return;
    // Offered again next time, also after the next start.
    const Level level = ask.level();
    const int count = ask.count();
    m_printLevel = level;
    m_printCount = count;
    m_printSolutions = ask.solutions();
    m_printChoiceMade = true;
    std::vector<GeneratedPuzzle> made;
    if (!generatePuzzles(level, count, made))
        return;
    // The puzzles go to the printer from memory, printed as Print prints
    // files, their titles under them; their solutions follow under the same
    // titles when asked for.
    std::vector<PrintedPuzzle> sheets;
    std::vector<PrintedPuzzle> solutions;
    for (std::size_t i = 0; i < made.size(); ++i) {
        const QString title = titleOf(made[i], static_cast<int>(i) + 1);
        sheets.push_back(PrintedPuzzle{title, made[i].puzzle.cells()});
        if (m_printSolutions) {
            Puzzle solution;
            countSolutions(made[i].puzzle, 1, &solution);
            solutions.push_back(PrintedPuzzle{title, solution.cells()});
        }
    }
    PuzzleSheets source(QStringLiteral("puzzle-1"), std::move(sheets), std::move(solutions));
    QString error;
    if (!printPuzzlesOnPrinter(*m_printer, source, error))
        showFileError({QString(), error});
}

bool TSuForm::generatePuzzles(Level level, int count, std::vector<GeneratedPuzzle> &made)
{
    // One at a time: a second command waits for the first to end or be
    // stopped.
    if (m_generating)
        return false;
    GeneratorRequest request;
    request.count = count;
    request.level = level;
    std::random_device device;
    request.seed = (static_cast<std::uint64_t>(device()) << 32) | device();
    request.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    request.cancel = &m_stopGenerating;
    m_stopGenerating = false;
    m_generating = true;
    updateAnalysisControls();

    std::atomic<std::uint64_t> attempts{0};
    std::atomic<int> found{0};
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    std::jthread worker([&] {
        try {
            generate(
                request,
                [&](const GeneratedPuzzle &puzzle) {
                    made.push_back(puzzle);
                    return true;
                },
                [&](std::uint64_t attemptsSoFar, int foundSoFar) {
                    attempts = attemptsSoFar;
                    found = foundSoFar;
                });
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    });

    // The window goes on while the worker makes the puzzles. The status bar
    // shows how far it got, and Stop is enabled unless a solver run has the
    // controls: at once for the rarest level and for several puzzles, and
    // after a moment for the others.
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(ProgressPollMs);
    QElapsedTimer clock;
    clock.start();
    QLabel *progress = nullptr;
    const bool ownControls = !m_run.isRunning();
    const bool resetEnabled = btnReset->isEnabled();
    const auto showProgress = [&] {
        if (!progress) {
            progress = new QLabel(StatusBar);
            progress->setObjectName(QStringLiteral("generatorProgress"));
            StatusPanel->hide();
            static_cast<QStatusBar *>(StatusBar)->addWidget(progress, 1);
            progress->show();
            if (ownControls)
                EnableControls(false);
        }
        progress->setText(translate(" Making random puzzles: %1 of %2 found, %3 attempts")
                              .arg(found.load())
                              .arg(count)
                              .arg(attempts.load()));
    };
    const bool progressAtOnce = level == Level::Extreme || count > 1;
    if (progressAtOnce)
        showProgress();
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
        else if (progressAtOnce || clock.elapsed() >= ProgressDelayMs)
            showProgress();
    });
    poll.start();
    loop.exec();
    worker.join();
    m_generating = false;
    updateAnalysisControls();
    if (progress) {
        delete progress;
        StatusPanel->show();
        if (ownControls && !m_run.isRunning()) {
            EnableControls(true);
            btnReset->setEnabled(resetEnabled);
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    if (m_stopGenerating)
        return false;
    if (static_cast<int>(made.size()) < count) {
        ::ErrorDialog(windowTitle(), translate("No puzzle of this level was found. Please try again."),
            DialogMonitor::ActiveWindow);
        return false;
    }
    return true;
}
