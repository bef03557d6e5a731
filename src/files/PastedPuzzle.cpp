#include "files/PastedPuzzle.h"

#include "common/Windows1252.h"

#include <QStringList>

namespace {

// The cells of a puzzle line (parsePuzzleLine) of exactly 81 characters.
std::optional<PastedPuzzle> readLine(const QString &line)
{
    if (line.size() != 81)
        return std::nullopt;
    const std::optional<Puzzle> puzzle = parsePuzzleLine(line.toLatin1().toStdString());
    if (!puzzle)
        return std::nullopt;
    return PastedPuzzle{QString(), cellTextsOf(*puzzle)};
}

// A row of nine cells: nine cell characters, among spaces and tabs that
// do not count; or nine fields between tabs, each one character or empty
// for an empty cell, as a spreadsheet copies them.
std::optional<QString> readRow(const QString &text)
{
    QString row;
    const QStringList fields = text.split(u'\t');
    if (fields.size() == 9) {
        for (const QString &field : fields) {
            const QString cell = field.trimmed();
            if (cell.size() > 1)
                break;
            row += cell.isEmpty() ? QStringLiteral(".") : cell;
        }
    }
    if (row.size() != 9) {
        row = text;
        row.remove(u' ').remove(u'\t');
    }
    if (row.size() != 9)
        return std::nullopt;
    return row;
}

std::optional<PastedPuzzle> readGrid(const QStringList &lines)
{
    if (lines.size() != 9)
        return std::nullopt;
    QString line;
    for (const QString &text : lines) {
        const std::optional<QString> row = readRow(text);
        if (!row)
            return std::nullopt;
        line += *row;
    }
    return readLine(line);
}

} // namespace

std::optional<PastedPuzzle> readPastedText(const QString &text)
{
    // Lines keep their tabs at both ends: a spreadsheet's row may begin or
    // end with empty cells.
    QStringList lines;
    for (QString line : text.split(u'\n')) {
        line.remove(u'\r');
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    if (lines.size() == 1) {
        if (std::optional<PastedPuzzle> puzzle = readLine(lines.first().trimmed()))
            return puzzle;
        // Nine rows on one line, between tabs.
        const QStringList rows = lines.first().split(u'\t', Qt::SkipEmptyParts);
        if (rows.size() == 9) {
            if (std::optional<PastedPuzzle> puzzle = readGrid(rows))
                return puzzle;
        }
    }
    if (std::optional<PastedPuzzle> puzzle = readGrid(lines))
        return puzzle;
    return readPastedFile(encodeWindows1252(text));
}

std::optional<PastedPuzzle> readPastedFile(QByteArrayView bytes)
{
    const LoadedPuzzle loaded = readPuzzle(bytes);
    // rowsRead stops at 9, so this turns down files with too few data lines, while lines after the
    // ninth are ignored.
    if (loaded.badField || loaded.rowsRead != 9)
        return std::nullopt;
    return PastedPuzzle{loaded.comment, loaded.cells};
}

QString puzzleLineOf(const CellTexts &cells)
{
    QString line;
    line.reserve(81);
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const QString &text = cells[col][row];
            // Cells can hold longer texts, since readPuzzle keeps a field as spelled; "12" becomes
            // "." here, which keeps the line at 81 characters.
            const bool digit = text.size() == 1 && text[0] >= u'1' && text[0] <= u'9';
            line += digit ? text[0] : QChar(u'.');
        }
    }
    return line;
}
