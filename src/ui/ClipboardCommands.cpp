#include "ui/ClipboardCommands.h"

#include "analysis/StepText.h"
#include "files/PastedPuzzle.h"
#include "files/PencilMarks.h"
#include "i18n/Translate.h"
#include "ui/BoardModel.h"
#include "ui/BoardWindow.h"
#include "ui/MenuPlaces.h"
#include "ui/MsgDialogs.h"
#include "ui/PuzzleDocument.h"
#include "ui/StatusBarPanel.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

#include <optional>

namespace {

// The MIME type of the pencil-mark grid that Copy puzzle puts beside the
// text line and the file text.
constexpr char CandidatesMimeType[] = "text/x-gridvane-candidates";

CellTexts textsOf(const BoardModel &board)
{
    CellTexts cells;
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row)
            cells[col][row] = board.GetCellText(col, row);
    }
    return cells;
}

CandidateMasks candidatesOf(const BoardModel &board)
{
    CandidateMasks candidates{};
    for (int cell = 0; cell < 81; ++cell)
        candidates[cell] = board.candidates(cell % 9, cell / 9);
    return candidates;
}

// Why a pencil-mark grid was refused, naming its row.
QString refusalOf(const PencilMarkReading &reading)
{
    using Outcome = PencilMarkReading::Outcome;
    switch (reading.outcome) {
    case Outcome::BadRow:
        return translate("Row %1 of the pencil-mark grid does not hold nine cells of digits 1 to 9.")
            .arg(reading.row);
    case Outcome::MissingRow:
        return translate("The pencil-mark grid ends before row %1; it needs nine rows.").arg(reading.row);
    case Outcome::ExtraRow:
        return translate("The pencil-mark grid has a row %1; it needs nine rows.").arg(reading.row);
    case Outcome::NoCandidate:
        return translate("Row %1 of the pencil-mark grid leaves %2 without a candidate.")
            .arg(reading.row)
            .arg(QString::fromStdString(cellName(reading.cell)));
    case Outcome::Read:
    case Outcome::NoGrid:
        break;
    }
    return {};
}

} // namespace

ClipboardCommands::ClipboardCommands(BoardWindow &window) : m_window(window)
{
    m_copyItem
        = makeMenuItem(window.widget(), "copyPuzzleItem", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)});
    m_pasteItem
        = makeMenuItem(window.widget(), "pastePuzzleItem", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)});
    window.menus().add(MenuPlaces::Place::PuzzleEdit, m_copyItem);
    window.menus().add(MenuPlaces::Place::PuzzleEdit, m_pasteItem);
    window.connectCommand(m_copyItem, [this] { copyPuzzle(); });
    window.connectCommand(m_pasteItem, [this] { pastePuzzle(); });
}

void ClipboardCommands::setDesignTexts()
{
    m_copyItem->setText(N_("&Copy puzzle"));
    m_pasteItem->setText(N_("P&aste puzzle"));
}

void ClipboardCommands::copyPuzzle()
{
    const CellTexts cells = textsOf(m_window.board());
    auto *data = new QMimeData;
    data->setText(puzzleLineOf(cells) + u'\n');
    data->setData(QLatin1String(PuzzleMimeType), writePuzzle(m_window.document().comment(), cells));
    data->setData(
        QLatin1String(CandidatesMimeType), pencilMarkGridOf(cells, candidatesOf(m_window.board())).toUtf8());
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
    StatusBarPanel &status = m_window.statusPanel();
    if (!m_copyNote.isEmpty() && status.text() == m_copyNote)
        status.clearMessage();
    m_copyNote.clear();
    if (dropped.size() == 1)
        m_copyNote = translate("Copied; the text line has %1 as an empty cell.").arg(dropped.front());
    else if (!dropped.isEmpty())
        m_copyNote = translate("Copied; the text line has %1 as empty cells.")
                         .arg(dropped.join(QStringLiteral(", ")));
    if (!m_copyNote.isEmpty())
        status.setMessage(m_copyNote);
}

void ClipboardCommands::pastePuzzle()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    std::optional<PastedPuzzle> puzzle;
    std::optional<CandidateMasks> candidates;
    // The file text of a copied puzzle keeps its title, and its grid its
    // candidates.
    if (data && data->hasFormat(QLatin1String(PuzzleMimeType))) {
        puzzle = readPastedFile(data->data(QLatin1String(PuzzleMimeType)));
        // Its cells say which are empty: a single digit there is the
        // cell's one candidate.
        candidates = readPencilMarkCells(QString::fromUtf8(data->data(QLatin1String(CandidatesMimeType))));
    }
    if (!puzzle && data && data->hasText()) {
        // A text with cells of several digits is meant as a pencil-mark
        // grid: one that does not read is refused with its row named, and
        // the board and its history stay as they were.
        const QString text = data->text();
        const PencilMarkReading marks = readPencilMarkGrid(text);
        if (marks.grid) {
            puzzle = PastedPuzzle{QString(), marks.grid->cells};
            candidates = marks.grid->candidates;
        } else if (marks.outcome != PencilMarkReading::Outcome::NoGrid) {
            ::ErrorDialog(m_window.widget().windowTitle(), refusalOf(marks), DialogMonitor::ActiveWindow);
            return;
        } else {
            puzzle = readPastedText(text);
        }
    }
    if (!puzzle) {
        ::ErrorDialog(m_window.widget().windowTitle(),
            translate("The clipboard holds no Sudoku puzzle. Paste puzzle takes a line of 81 digits "
                      "(. or 0 for an empty cell), nine lines of nine, or the text of a puzzle file."),
            DialogMonitor::ActiveWindow);
        return;
    }
    m_window.showNewPuzzle(puzzle->comment, puzzle->cells, candidates);
}
