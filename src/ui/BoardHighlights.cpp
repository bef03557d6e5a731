/*
 * Colours the board while it is edited. The view asks, cell by cell, for a background, for
 * candidates that stand out and for a disc under the digit; the answers are worked out afresh from
 * the board, the current cell and m_filter, so no copy of the board has to be kept up to date.
 */
#include "ui/BoardHighlights.h"

#include "i18n/Translate.h"
#include "ui/BoardModel.h"
#include "ui/BoardWindow.h"
#include "ui/MenuPlaces.h"
#include "ui/StatusBarPanel.h"

#include <QAction>
#include <QPainter>
#include <QWidget>

namespace {

// A sand disc behind a digit that stands out; the cells that the filter's
// digit cannot go into are grey. Neither is a colour of the run or of a
// hint.
const QColor StandOutSand(255, 214, 150);
const QColor FilteredGrey(205, 205, 205);

} // namespace

BoardHighlights::BoardHighlights(BoardWindow &window) : m_window(window)
{
    m_filterItem = makeMenuItem(window.widget(), "digitFilterItem", {QKeySequence(Qt::CTRL | Qt::Key_F)});
    m_filterItem->setCheckable(true);
    window.menus().add(MenuPlaces::Place::Preferences, m_filterItem);
    window.connectCommand(m_filterItem, [this] { nextFilter(); });
    // The view keeps this bare pointer, so the object must live as long as the view paints.
    window.boardView().addOverlay(this);
}

void BoardHighlights::setDesignTexts()
{
    m_filterItem->setText(N_("Digit &filter"));
}

void BoardHighlights::updateControls()
{
    m_filterItem->setEnabled(m_window.editing());
}

void BoardHighlights::nextFilter()
{
    m_filter = (m_filter + 1) % 10;
    // A checkable item flips its own check when chosen; from digit 3 to 4 it would lose it, so the
    // filter sets it again.
    m_filterItem->setChecked(m_filter != 0);
    m_window.statusPanel().setMessage(
        m_filter == 0 ? translate(" Digit filter off") : translate(" Digit filter: %1").arg(m_filter));
    m_window.boardView().overlaysChanged();
}

int BoardHighlights::currentDigit() const
{
    const BoardView &view = m_window.boardView();
    return m_window.board().digitAt(view.currentCol(), view.currentRow());
}

QColor BoardHighlights::background(int col, int row) const
{
    // An invalid colour leaves the choice to the next overlay, or to the view.
    if (m_filter == 0)
        return {};
    const BoardModel &board = m_window.board();
    const int digit = board.digitAt(col, row);
    const bool takes
        = digit == m_filter || (board.isEmpty(col, row) && (board.candidates(col, row) & maskOf(m_filter)));
    return takes ? QColor() : FilteredGrey;
}

DigitMask BoardHighlights::highlightedCandidates(int, int) const
{
    const int digit = currentDigit();
    return digit == 0 ? 0 : maskOf(digit);
}

void BoardHighlights::paintUnder(QPainter &painter, int col, int row, const QRect &cell) const
{
    const int digit = currentDigit();
    // Without the test for 0, an empty current cell would match every cell that holds no digit.
    if (digit == 0 || m_window.board().digitAt(col, row) != digit)
        return;
    // Behind the digit's ink, leaving the cell's corners white. The text
    // hangs from the top of its place.
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect ink = metrics.tightBoundingRect(m_window.board().GetCellText(col, row));
    // The ink is measured from the baseline, which lies the font's ascent below the top of the
    // text.
    const QPoint baseline = BoardView::textPlace(cell).topLeft() + QPoint(0, metrics.ascent());
    const QPoint centre = baseline + ink.center();
    // A cell of 24 pixels gets a radius of 9.
    const int radius = cell.width() * 3 / 8;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(StandOutSand);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}
