/*
 * Converts between the bytes of a puzzle file and its comment and cells. Both readers go through
 * forEachLine, which decodes each line and sorts it into comment or data; they fill one row per
 * data line and ignore those after the ninth. readPuzzle keeps the cell texts and reports a bad
 * field, whereas readPrintPuzzle keeps numbers and lets a bad field count as 0. Writing goes
 * through puzzleFileLines, whose lines writePuzzle encodes and joins.
 */
#include "files/PuzzleFile.h"

#include "common/StringUtils.h"
#include "common/Windows1252.h"
#include "engine/CellNumber.h"
#include "files/LineReader.h"

#include <optional>

namespace {

// A trimmed field as a number, or nullopt for a bad field. Only ASCII
// characters can form a number, so any other character may stand as "?".
std::optional<std::int32_t> FieldNumber(const QString &trimmedField)
{
    const QByteArray latin1 = trimmedField.toLatin1();
    return parseCellNumber(std::string_view(latin1.constData(), static_cast<std::size_t>(latin1.size())));
}

// Calls onComment(text) for every comment line, with its text after the ";"
// trimmed, and onData(line) for every other non-empty line, with its leading
// blanks removed.
template <typename OnComment, typename OnData>
void forEachLine(QByteArrayView bytes, OnComment onComment, OnData onData)
{
    LineReader reader(bytes);
    QByteArray raw;
    while (reader.next(raw)) {
        // Leading blanks go first, so an indented ";" still starts a comment and a line of blanks
        // is skipped.
        QString line = trimLeadingBlanks(decodeWindows1252(raw));
        if (line.isEmpty())
            continue;
        if (line.front() == u';')
            onComment(trimBlanks(line.mid(1)));
        else
            onData(line);
    }
}

} // namespace

LoadedPuzzle readPuzzle(QByteArrayView bytes)
{
    LoadedPuzzle puzzle;
    forEachLine(
        bytes,
        [&](const QString &text) {
            // The first comment that is not empty wins; later ones are ignored.
            if (puzzle.comment.isEmpty())
                puzzle.comment = text;
        },
        [&](QString &line) {
            if (puzzle.rowsRead >= 9)
                return;
            const int row = puzzle.rowsRead;
            for (int col = 0; col < 9; ++col) {
                // Each call takes the next field off the front of line, which is why the callback
                // needs it modifiable.
                const QString field = trimBlanks(CutNextField(line, u','));
                QString &cell = puzzle.cells[col][row];
                cell.clear();
                // After the first bad field the remaining cells stay empty, but rows are still
                // counted, so badField and rowsRead have to be looked at separately.
                if (field.isEmpty() || puzzle.badField)
                    continue;
                // The value only decides between bad, empty and filled: 0 leaves the cell empty,
                // and any other number keeps its own text, with no check for 1 to 9.
                const std::optional<std::int32_t> value = FieldNumber(field);
                if (!value)
                    puzzle.badField = true;
                else if (*value != 0)
                    cell = field;
            }
            ++puzzle.rowsRead;
        });
    return puzzle;
}

PrintedPuzzle readPrintPuzzle(QByteArrayView bytes)
{
    PrintedPuzzle puzzle;
    int rowsRead = 0;
    // Each comment replaces the title, so the last one stands, even if it is empty.
    forEachLine(
        bytes, [&](const QString &text) { puzzle.title = text; },
        [&](QString &line) {
            if (rowsRead >= 9)
                return;
            for (int col = 0; col < 9; ++col) {
                const QString field = trimBlanks(CutNextField(line, u','));
                // An empty field and a bad one both end up as 0; a value of 258 is stored as 2,
                // and -1 as 255.
                const std::optional<std::int32_t> value = field.isEmpty() ? std::nullopt : FieldNumber(field);
                // The low eight bits, negative numbers in two's complement.
                puzzle.cells[col][rowsRead] = value ? static_cast<std::uint8_t>(*value) : 0;
            }
            ++rowsRead;
        });
    return puzzle;
}

QStringList puzzleFileLines(const QString &comment, const CellTexts &cells)
{
    QStringList lines;
    lines.reserve(10);
    if (!comment.isEmpty()) {
        QString text = comment;
        for (QChar &c : text) {
            // A line break would turn the rest of the comment into a data line on reading, and
            // byte 26 would end the file there.
            if (c == u'\r' || c == u'\n' || c == u'\x1a')
                c = u' ';
        }
        lines.append(QStringLiteral("; ") + text);
    }
    for (int row = 0; row < 9; ++row) {
        QString line;
        for (int col = 0; col < 9; ++col) {
            // An empty row still gives eight commas, so forEachLine does not skip it as blank and
            // the rows below keep their places.
            if (col > 0)
                line += u',';
            line += trimBlanks(cells[col][row]);
        }
        lines.append(line);
    }
    return lines;
}

QByteArray writePuzzle(const QString &comment, const CellTexts &cells)
{
    QByteArray bytes;
    for (const QString &line : puzzleFileLines(comment, cells)) {
        bytes += encodeWindows1252(line);
        bytes += "\r\n";
    }
    return bytes;
}
