/*
 * Adapts the byte-based reader and writer of puzzle files to Qt's strings. Bytes go in as a string
 * view and texts are decoded from Windows-1252; writing encodes them again. The byte side counts
 * cells as row * 9 + column, so reading and writing swap to and from CellTexts' [column][row].
 */
#include "files/PuzzleFile.h"

#include "bytes/SudFormat.h"
#include "common/Windows1252.h"

namespace {

// The view borrows the bytes without copying, so they must outlive it.
std::string_view viewOf(QByteArrayView bytes)
{
    return std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size()));
}

BoardTexts sudCellsOf(const CellTexts &cells)
{
    BoardTexts sud;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col)
            sud[static_cast<std::size_t>(row * 9 + col)] = encodeWindows1252(cells[col][row]).toStdString();
    }
    return sud;
}

} // namespace

CellTexts cellTextsOf(const Puzzle &puzzle)
{
    CellTexts cells;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            // Digit 0 means an empty cell and leaves the text empty rather than "0".
            if (const std::uint8_t digit = puzzle.at(row, col))
                cells[col][row] = QString::number(digit);
        }
    }
    return cells;
}

LoadedPuzzle readPuzzle(QByteArrayView bytes)
{
    const SudFields fields = readSudFields(viewOf(bytes));
    LoadedPuzzle puzzle;
    puzzle.comment = decodeWindows1252(QByteArrayView(fields.comment));
    puzzle.rowsRead = fields.rowsRead;
    puzzle.badField = fields.badField;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            // A number, so plain ASCII.
            puzzle.cells[col][row]
                = QString::fromLatin1(fields.cells[static_cast<std::size_t>(row * 9 + col)]);
        }
    }
    return puzzle;
}

PrintedPuzzle readPrintPuzzle(QByteArrayView bytes)
{
    const SudSheet sheet = readSudSheet(viewOf(bytes));
    // These cells stay row by row, so no indices are swapped.
    return PrintedPuzzle{decodeWindows1252(QByteArrayView(sheet.title)), sheet.cells};
}

QByteArray writePuzzle(const QString &comment, const CellTexts &cells)
{
    return QByteArray::fromStdString(writeSud(encodeWindows1252(comment).toStdString(), sudCellsOf(cells)));
}
