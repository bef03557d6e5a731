#include "ui/MistakeMarks.h"

#include "analysis/Geometry.h"
#include "analysis/SolutionCounter.h"
#include "i18n/Translate.h"
#include "settings/IniFile.h"
#include "ui/BoardModel.h"
#include "ui/BoardWindow.h"
#include "ui/MenuPlaces.h"

#include <QAction>
#include <QPainter>
#include <QWidget>

namespace {

const QString ConfigSection = QStringLiteral("Config");
// 1 shows the mistakes, 0 does not; a key that other readers pass over.
const QString ShowMistakesKey = QStringLiteral("ShowMistakes");

// Vermilion of the Okabe-Ito palette: apart from black, red and every
// colour of the run and of a hint also for red-green colour blindness.
const QColor MistakeInk(213, 94, 0);

int indexOf(int col, int row)
{
    return row * 9 + col;
}

} // namespace

MistakeMarks::MistakeMarks(BoardWindow &window) : m_window(window)
{
    m_showItem = makeMenuItem(window.widget(), "showMistakesItem", {QKeySequence(Qt::CTRL | Qt::Key_E)});
    m_showItem->setCheckable(true);
    window.menus().add(MenuPlaces::Place::Preferences, m_showItem);
    window.connectCommand(m_showItem, [this] {
        m_chosen = true;
        setShown(m_showItem->isChecked());
    });
    m_solver = new BackgroundTask(&window.widget());
    window.board().cellsChanged.connect([this] {
        if (m_shown)
            cellsChanged();
    });
    window.boardView().addOverlay(this);
}

void MistakeMarks::setDesignTexts()
{
    m_showItem->setText(N_("Show &mistakes"));
}

void MistakeMarks::readSettings(const IniFile &ini)
{
    const bool shown = ini.readInteger(ConfigSection, ShowMistakesKey, 0) == 1;
    m_showItem->setChecked(shown);
    setShown(shown);
}

void MistakeMarks::writeSettings(IniFile &ini)
{
    if (m_chosen)
        ini.writeInteger(ConfigSection, ShowMistakesKey, m_showItem->isChecked() ? 1 : 0);
}

void MistakeMarks::setShown(bool shown)
{
    m_shown = shown;
    if (shown)
        cellsChanged();
    else
        m_solver->cancel();
    m_window.boardView().overlaysChanged();
}

void MistakeMarks::cellsChanged()
{
    findRepeats();
    solveGivens();
    m_window.boardView().overlaysChanged();
}

void MistakeMarks::findRepeats()
{
    const BoardModel &board = m_window.board();
    m_repeats = {};
    for (int cell = 0; cell < 81; ++cell) {
        const int digit = board.digitAt(cell % 9, cell / 9);
        if (digit == 0)
            continue;
        for (const int peer : geometry().peers[cell]) {
            if (board.digitAt(peer % 9, peer / 9) == digit)
                m_repeats[cell] = true;
        }
    }
}

void MistakeMarks::solveGivens()
{
    // The puzzle's own digits: those the program put there, not the
    // player's nor a run's.
    const BoardModel &board = m_window.board();
    Puzzle givens;
    for (int cell = 0; cell < 81; ++cell) {
        if (!board.entered(cell % 9, cell / 9))
            givens[static_cast<std::size_t>(cell)]
                = static_cast<std::uint8_t>(board.digitAt(cell % 9, cell / 9));
    }
    if (m_givens == givens)
        return;
    m_givens = givens;
    m_solution.reset();
    // A count of solutions can take long on a board of few digits: it runs
    // beside the window, and the next change of the givens drops it.
    m_solver->start([this, givens](std::stop_token stop) {
        Puzzle solution;
        const std::optional<Uniqueness> count = checkUniqueness(givens, &solution, stop);
        if (count != Uniqueness::Unique)
            return BackgroundTask::Delivery();
        return BackgroundTask::Delivery([this, solution] {
            m_solution = solution;
            m_window.boardView().overlaysChanged();
        });
    });
}

bool MistakeMarks::repeats(int col, int row) const
{
    return m_shown && m_repeats[static_cast<std::size_t>(indexOf(col, row))];
}

bool MistakeMarks::contradicts(int col, int row) const
{
    const BoardModel &board = m_window.board();
    const int digit = board.digitAt(col, row);
    return m_shown && m_solution && digit != 0 && board.entered(col, row)
        && (*m_solution)[static_cast<std::size_t>(indexOf(col, row))] != digit;
}

bool MistakeMarks::misses(int col, int row) const
{
    const BoardModel &board = m_window.board();
    if (!m_shown || !m_solution || !m_window.boardView().candidatesShown() || !board.isEmpty(col, row))
        return false;
    return !(board.candidates(col, row) & maskOf((*m_solution)[static_cast<std::size_t>(indexOf(col, row))]));
}

void MistakeMarks::paintOver(QPainter &painter, int col, int row, const QRect &cell) const
{
    if (!m_shown)
        return;
    const bool ring = repeats(col, row);
    const bool stroke = contradicts(col, row);
    const bool square = misses(col, row);
    if (!ring && !stroke && !square)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The cell is 24 pixels wide at 100 %; the marks grow with it.
    const double scale = cell.width() / 24.0;
    painter.setPen(QPen(MistakeInk, 2 * scale));
    const QRectF inner = QRectF(cell).adjusted(2.5 * scale, 2.5 * scale, -3.5 * scale, -3.5 * scale);
    // A ring around a digit that repeats, a stroke through one that
    // contradicts the solution, a square on the place of a missing
    // candidate.
    if (ring)
        painter.drawEllipse(inner);
    if (stroke)
        painter.drawLine(inner.bottomLeft(), inner.topRight());
    if (square) {
        const int digit = (*m_solution)[static_cast<std::size_t>(indexOf(col, row))];
        painter.setPen(QPen(MistakeInk, 1.5 * scale));
        const double half = 0.5 * scale;
        painter.drawRect(QRectF(BoardView::candidatePlace(cell, digit)).adjusted(half, half, -half, -half));
    }
    painter.restore();
}
