/*
 * Converts between the cells of a board and the text of a pencil-mark grid. Writing gathers the
 * field texts and column widths in one pass and lays out the lines in a second. Reading starts in
 * gridRows, which turns text into rows of optional digit masks without judging their number or
 * length; readPencilMarkCells then accepts just a complete grid, while readPencilMarkGrid names
 * the first fault it meets and drops candidates ruled out by single digits. Masks are indexed row
 * * 9 + column but CellTexts is [column][row], so each crossing swaps the indices.
 */
#include "files/PencilMarks.h"

#include "puzzle/CellText.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

namespace {

constexpr std::uint16_t AllCandidates = 0x1FF;

// Integer division by 3 numbers the boxes: cells 0 and 10 (row 1, column 1) share one, cells 0 and
// 30 (row 3, column 3) share nothing.
bool sees(int a, int b)
{
    const int rowA = a / 9;
    const int colA = a % 9;
    const int rowB = b / 9;
    const int colB = b % 9;
    return a != b && (rowA == rowB || colA == colB || (rowA / 3 == rowB / 3 && colA / 3 == colB / 3));
}

QString candidatesText(std::uint16_t mask)
{
    QString text;
    for (int digit = 1; digit <= 9; ++digit) {
        if (mask & (1u << (digit - 1)))
            text += QChar(u'0' + digit);
    }
    // An empty field would vanish between the blanks and shift the cells after it.
    return text.isEmpty() ? QStringLiteral(".") : text;
}

// The digits of a cell of the grid as a mask; nothing when it holds
// anything else or a digit twice.
std::optional<std::uint16_t> digitsOf(const QString &field)
{
    std::uint16_t mask = 0;
    for (const QChar c : field) {
        if (c < u'1' || c > u'9')
            return std::nullopt;
        // "1" is bit 0, so "147" gives 1 + 8 + 64 = 0x49.
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << (c.unicode() - u'1'));
        if (mask & bit)
            return std::nullopt;
        mask = static_cast<std::uint16_t>(mask | bit);
    }
    return mask;
}

bool holdsADigit(const QString &line)
{
    // A 0 counts here although digitsOf refuses it, so a line such as "0 0 5" is kept as a row
    // with bad cells instead of being skipped.
    return std::any_of(line.begin(), line.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString pencilMarkGridOf(const CellTexts &cells, const CandidateMasks &candidates)
{
    std::array<QString, 81> fields;
    std::array<qsizetype, 9> widths{};
    for (int cell = 0; cell < 81; ++cell) {
        const int row = cell / 9;
        const int col = cell % 9;
        const CellContent content = classifyCell(cells[col][row].toStdString());
        fields[cell] = content.kind == CellContent::Kind::Digit ? QString::number(content.number)
                                                                : candidatesText(candidates[cell]);
        // A width is final only after all nine rows, which is why no line is built in this loop.
        widths[col] = std::max(widths[col], fields[cell].size());
    }
    QString grid;
    for (int row = 0; row < 9; ++row) {
        QString line;
        for (int col = 0; col < 9; ++col) {
            if (col > 0)
                line += col % 3 == 0 ? QStringLiteral(" | ") : QStringLiteral(" ");
            line += fields[row * 9 + col].leftJustified(widths[col]);
        }
        // Trimming removes just the padding of the last column, as the first field is never empty.
        grid += line.trimmed() + u'\n';
    }
    return grid;
}

namespace {

// The rows of a grid: its lines with a digit, each read as cells of digits.
struct GridRows
{
    std::vector<std::vector<std::optional<std::uint16_t>>> rows;
    // A cell of more than one digit.
    bool several = false;
};

GridRows gridRows(const QString &text)
{
    GridRows grid;
    for (QString line : text.split(u'\n')) {
        if (!holdsADigit(line))
            continue;
        // Frame characters become blanks, so "12|3" splits into two cells even without blanks
        // around the bar.
        for (const QChar frame : {u'|', u'*', u'+'})
            line.replace(frame, u' ');
        std::vector<std::optional<std::uint16_t>> row;
        for (const QString &field : line.simplified().split(u' ', Qt::SkipEmptyParts)) {
            std::optional<std::uint16_t> mask = digitsOf(field);
            // A mask that is present has at least one bit; finding the digit of a single mask
            // relies on that.
            if (mask && *mask == 0)
                mask.reset();
            // Only a valid cell counts: "10" and "11" have no mask and do not make the text a
            // grid.
            grid.several = grid.several || (mask && field.size() > 1);
            row.push_back(mask);
        }
        grid.rows.push_back(std::move(row));
    }
    return grid;
}

bool goodRow(const std::vector<std::optional<std::uint16_t>> &row)
{
    return row.size() == 9
        && std::all_of(row.begin(), row.end(), [](const auto &mask) { return mask.has_value(); });
}

} // namespace

std::optional<CandidateMasks> readPencilMarkCells(const QString &text)
{
    const GridRows grid = gridRows(text);
    if (grid.rows.size() != 9 || !std::all_of(grid.rows.begin(), grid.rows.end(), goodRow))
        return std::nullopt;
    CandidateMasks masks{};
    for (int cell = 0; cell < 81; ++cell)
        masks[cell] = *grid.rows[cell / 9][cell % 9];
    return masks;
}

PencilMarkReading readPencilMarkGrid(const QString &text)
{
    PencilMarkReading reading;
    // Only a text with a cell of several digits is meant as a grid, and
    // says so wherever it goes wrong.
    const GridRows rows = gridRows(text);
    if (!rows.several)
        return reading;
    // Rows are judged before they are counted, so a bad row is reported even when rows are also
    // missing or extra.
    for (std::size_t r = 0; r < rows.rows.size() && r < 9; ++r) {
        if (!goodRow(rows.rows[r])) {
            reading.outcome = PencilMarkReading::Outcome::BadRow;
            reading.row = static_cast<int>(r) + 1;
            return reading;
        }
    }
    if (rows.rows.size() < 9) {
        reading.outcome = PencilMarkReading::Outcome::MissingRow;
        reading.row = static_cast<int>(rows.rows.size()) + 1;
        return reading;
    }
    if (rows.rows.size() > 9) {
        reading.outcome = PencilMarkReading::Outcome::ExtraRow;
        reading.row = 10;
        return reading;
    }
    CandidateMasks masks{};
    for (int cell = 0; cell < 81; ++cell)
        masks[cell] = *rows.rows[cell / 9][cell % 9];
    PastedPencilMarks grid;
    // Clearing the lowest bit leaves nothing of a single digit: 0x08 & 0x07 is 0, while 0x49 &
    // 0x48 is 0x48.
    const auto single = [](std::uint16_t mask) { return (mask & (mask - 1)) == 0; };
    for (int cell = 0; cell < 81; ++cell) {
        const std::uint16_t mask = masks[cell];
        if (single(mask)) {
            grid.cells[cell % 9][cell / 9] = QString::number(std::countr_zero(mask) + 1);
            continue;
        }
        std::uint16_t left = mask;
        for (int other = 0; other < 81; ++other) {
            // Tests the masks as read, not the reduced ones, so a cell that shrinks to one
            // candidate rules out nothing in others and the result does not depend on the order of
            // cells.
            if (single(masks[other]) && sees(cell, other))
                left = static_cast<std::uint16_t>(left & ~masks[other]);
        }
        if (left == 0) {
            reading.outcome = PencilMarkReading::Outcome::NoCandidate;
            reading.row = cell / 9 + 1;
            reading.cell = cell;
            return reading;
        }
        grid.candidates[cell] = static_cast<std::uint16_t>(left & AllCandidates);
    }
    reading.outcome = PencilMarkReading::Outcome::Read;
    reading.grid = std::move(grid);
    return reading;
}
