/*
 * Keeps the cells and what is derived from them, and turns edits into steps. A method that edits
 * cells first returns if nothing would change, then opens a Step, calls touch() before it writes,
 * drops the hint and notifies. When the outermost step ends, finishStep packs the touched cells
 * into a BoardChange for stepEnded; restore unpacks one again. Digits and empty flags follow each
 * text at once, while computed candidates wait until they are asked for.
 */
#include "ui/BoardModel.h"

#include "puzzle/CellText.h"

#include <algorithm>
#include <utility>

namespace {

// The texts of one character 0-9, shared by every cell that holds one.
const std::array<QString, 10> DigitTexts = [] {
    std::array<QString, 10> texts;
    for (int d = 0; d <= 9; ++d)
        texts[static_cast<std::size_t>(d)] = QString::number(d);
    return texts;
}();

// A cell's state in one word (BoardChange::CellChange).
constexpr std::uint64_t TextBits = 0xF;
constexpr std::uint64_t OtherText = 11; // text codes: 0 empty, 1..10 the characters 0-9
// Bits 0-3 hold the text code, 4 and 5 the two flags, 6-14 the nine candidates, 16-31 the index
// into the texts and 32-63 the mark. A step adds at most 162 texts, two for each cell, so the
// index has room.
constexpr int EnteredShift = 4;
constexpr int KeepsShift = 5;
constexpr int OwnShift = 6;
constexpr int TextIndexShift = 16;
constexpr int MarkShift = 32;

} // namespace

BoardModel::BoardModel()
{
    // The texts start out empty, and without this candidates() would return none for a new board.
    m_emptyCells.fill(true);
}

void BoardModel::SetCellText(int col, int row, const QString &text, CellSource source)
{
    const int cell = index(col, row);
    Cell &c = m_cells[cell];
    const bool entered = source == CellSource::Player;
    const bool sameText = c.text == text;
    if (sameText && c.entered == entered)
        return;
    // Opened after the early return, so that writing the same again makes no step. It closes on
    // return, after notifyCells.
    const Step step(*this);
    touch(cell);
    c.entered = entered;
    if (!sameText) {
        const int oldDigit = m_digits[cell];
        c.text = text;
        readText(cell);
        m_computedStale = true;
        // Only a digit new to the cell cleans its peers; taking a digit away gives kept candidates
        // nothing back.
        if (m_keepingCells > 0 && m_digits[cell] != 0 && m_digits[cell] != oldDigit)
            cleanCandidatesAround(cell, m_digits[cell]);
        clearHint();
    }
    notifyCells();
}

void BoardModel::SetCellMark(int col, int row, int mark)
{
    const int cell = index(col, row);
    if (m_cells[cell].mark == mark)
        return;
    const Step step(*this);
    touch(cell);
    m_cells[cell].mark = mark;
    clearHint();
    notifyMarks();
}

void BoardModel::readOtherText(int cell)
{
    // A text that is neither a digit nor empty gets digit 0 and no empty flag: it has no
    // candidates and takes none from its peers.
    const CellContent content = classifyCell(m_cells[cell].text.toStdString());
    m_digits[cell] = content.kind == CellContent::Kind::Digit ? static_cast<std::uint8_t>(content.number) : 0;
    m_emptyCells[cell] = content.kind == CellContent::Kind::Empty;
}

DigitMask BoardModel::candidates(int col, int row) const
{
    const int cell = index(col, row);
    // A filled cell may still keep candidates of its own; they are hidden here and show again once
    // it is emptied.
    if (!m_emptyCells[cell])
        return 0;
    if (m_cells[cell].keeps)
        return m_cells[cell].own;
    refreshComputed();
    return m_computed[cell];
}

void BoardModel::refreshComputed() const
{
    if (!m_computedStale)
        return;
    for (int cell = 0; cell < 81; ++cell) {
        DigitMask mask = AllDigitsMask;
        // With 1, 2 and 3 among the peers, 0x1FF loses 0x7 and 0x1F8 is left, the digits 4 to 9.
        for (const int peer : geometry().peers[cell]) {
            if (m_digits[peer] != 0)
                mask = static_cast<DigitMask>(mask & ~maskOf(m_digits[peer]));
        }
        m_computed[cell] = mask;
    }
    m_computedStale = false;
}

void BoardModel::toggleCandidate(int col, int row, int digit)
{
    const int cell = index(col, row);
    if (!m_emptyCells[cell] || digit < 1 || digit > 9)
        return;
    // Starts from the candidates now seen, so the first toggle turns computed ones into kept ones:
    // 2 and 5 with 5 toggled keeps just 2.
    setCandidates(col, row, static_cast<DigitMask>(candidates(col, row) ^ maskOf(digit)));
}

void BoardModel::setCandidates(int col, int row, DigitMask candidates)
{
    const int cell = index(col, row);
    const Cell &c = m_cells[cell];
    // The test of keeps matters: setting exactly the computed candidates still makes the cell keep
    // them.
    if (c.keeps && c.own == candidates)
        return;
    const Step step(*this);
    touch(cell);
    setOwn(cell, candidates, true);
    clearHint();
    notifyCells();
}

void BoardModel::fillInAllCandidates()
{
    if (m_keepingCells == 0)
        return;
    // One step around the loop, so that a single undo brings all the kept candidates back.
    const Step step(*this);
    for (int cell = 0; cell < 81; ++cell) {
        if (m_cells[cell].keeps) {
            touch(cell);
            setOwn(cell, 0, false);
        }
    }
    clearHint();
    notifyCells();
}

void BoardModel::setOwn(int cell, DigitMask own, bool keeps)
{
    Cell &c = m_cells[cell];
    // Adds 1, 0 or -1, so m_keepingCells stays the count of keeping cells; change keeps only
    // through here.
    m_keepingCells += (keeps ? 1 : 0) - (c.keeps ? 1 : 0);
    // Zero when nothing is kept, so that cells that differ in nothing visible also compare equal
    // in finishStep.
    c.own = keeps ? own : 0;
    c.keeps = keeps;
}

// Needs an open step, as touch() records the peers for undo; the caller notifies.
void BoardModel::cleanCandidatesAround(int cell, int digit)
{
    const DigitMask bit = maskOf(digit);
    for (const int peer : geometry().peers[cell]) {
        Cell &c = m_cells[peer];
        if (c.keeps && (c.own & bit)) {
            touch(peer);
            c.own = static_cast<DigitMask>(c.own & ~bit);
        }
    }
}

void BoardModel::showHint(const std::vector<QPoint> &cells, QPoint cell, const QString &text,
    const std::vector<CandidateMark> &removed)
{
    // A hint already shown goes first, with its own hintChanged, so its cells do not mix with the
    // new ones. No step is opened: hints are not undone.
    clearHint();
    for (const QPoint &p : cells)
        m_hintCells[index(p.x(), p.y())] = true;
    for (const CandidateMark &mark : removed) {
        DigitMask &marks = m_hintRemoves[index(mark.cell.x(), mark.cell.y())];
        marks = static_cast<DigitMask>(marks | maskOf(mark.digit));
    }
    m_hintShown = true;
    m_hintCell = cell;
    m_hintText = text;
    hintChanged();
}

void BoardModel::removeHint()
{
    m_hintShown = false;
    m_hintCells = {};
    m_hintRemoves = {};
    // No cell has this position, so hinted() matches none.
    m_hintCell = {-1, -1};
    m_hintText.clear();
    hintChanged();
}

bool BoardModel::hinted(int col, int row) const
{
    return m_hintCells[index(col, row)] || m_hintCell == QPoint(col, row);
}

void BoardModel::releaseNotifications()
{
    if (--m_held > 0)
        return;
    // The flag is cleared before the signal, so a listener that holds and releases again does not
    // set off the same notice twice.
    if (std::exchange(m_cellsPending, false))
        cellsChanged();
    if (std::exchange(m_marksPending, false))
        marksChanged();
}

void BoardModel::keepBefore(int cell)
{
    m_touched[cell] = true;
    m_before[cell] = m_cells[cell];
    m_touchedCells.push_back(static_cast<std::uint8_t>(cell));
}

void BoardModel::finishStep()
{
    BoardChange change;
    std::sort(m_touchedCells.begin(), m_touchedCells.end());
    for (const std::uint8_t cell : m_touchedCells) {
        m_touched[cell] = false;
        // A cell changed and then changed back is left out, which can leave the change empty.
        if (m_before[cell] == m_cells[cell])
            continue;
        BoardChange::CellChange cellChange;
        cellChange.cell = cell;
        // packed() reads from m_cells, so the old state is swapped in for one call and out again.
        std::swap(m_cells[cell], m_before[cell]);
        cellChange.before = packed(cell, change.m_texts);
        std::swap(m_cells[cell], m_before[cell]);
        cellChange.after = packed(cell, change.m_texts);
        change.m_cells.push_back(cellChange);
    }
    // Cleared before the signal, so that a listener can start a step of its own.
    m_touchedCells.clear();
    stepEnded(change);
}

// A 7 written by the player, with no kept candidates and mark 0, packs to code 8 plus 16 for
// entered, 24 in all. The text "0" has code 1, which keeps it apart from an empty text.
std::uint64_t BoardModel::packed(int cell, std::vector<QString> &texts) const
{
    const Cell &c = m_cells[cell];
    std::uint64_t code = 0;
    if (c.text.isEmpty()) {
        code = 0;
    } else if (c.text.size() == 1 && c.text[0] >= u'0' && c.text[0] <= u'9') {
        code = 1 + static_cast<std::uint64_t>(c.text[0].unicode() - u'0');
    } else {
        code = OtherText | (static_cast<std::uint64_t>(texts.size()) << TextIndexShift);
        texts.push_back(c.text);
    }
    return code | (std::uint64_t{c.entered} << EnteredShift) | (std::uint64_t{c.keeps} << KeepsShift)
        | (std::uint64_t{c.own} << OwnShift)
        | (std::uint64_t{static_cast<std::uint32_t>(c.mark)} << MarkShift);
}

void BoardModel::unpack(int cell, std::uint64_t state, const std::vector<QString> &texts)
{
    Cell &c = m_cells[cell];
    const std::uint64_t code = state & TextBits;
    if (code == 0)
        c.text = QString();
    else if (code == OtherText)
        c.text = texts[static_cast<std::size_t>((state >> TextIndexShift) & 0xFFFF)];
    else
        c.text = DigitTexts[static_cast<std::size_t>(code - 1)];
    c.entered = (state >> EnteredShift) & 1;
    // Through setOwn, so that the count of keeping cells follows undo and redo too.
    setOwn(cell, static_cast<DigitMask>((state >> OwnShift) & AllDigitsMask), (state >> KeepsShift) & 1);
    c.mark = static_cast<int>(static_cast<std::uint32_t>(state >> MarkShift));
    readText(cell);
}

// Writes the cells without touch() or a Step, so stepEnded stays silent and the history does not
// record its own undo. Peers are not cleaned, because the change already holds their candidates.
void BoardModel::restore(const BoardChange &change, bool after)
{
    for (const BoardChange::CellChange &cellChange : change.m_cells)
        unpack(cellChange.cell, after ? cellChange.after : cellChange.before, change.m_texts);
    m_computedStale = true;
    clearHint();
    notifyCells();
    notifyMarks();
}
