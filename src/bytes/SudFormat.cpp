/*
 * Reads the bytes of a .sud file into cell texts or cell numbers, and turns cell texts back into
 * bytes. Both readers go through forEachLine, which sorts lines into comments and data and passes
 * them to two callbacks. The readers differ in the comment they keep and in what they make of a
 * bad field. Writing goes through sudLines, to which writeSud adds the line ends.
 */
#include "bytes/SudFormat.h"

#include "bytes/LineReader.h"
#include "puzzle/CellText.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Cuts the text before the first separator off the front of line, removing
// the separator too, as CutNextField does.
std::string_view cutNextField(std::string_view &line, char separator)
{
    // Without a separator the whole line is the field and the rest becomes empty. Further calls
    // then give empty fields, so a row of fewer than nine fields is filled up with empty cells.
    const std::size_t at = line.find(separator);
    const std::string_view field = line.substr(0, at);
    line = at == std::string_view::npos ? std::string_view() : line.substr(at + 1);
    return field;
}

std::string_view trimLeading(std::string_view text)
{
    std::size_t begin = 0;
    // The cast matters where char is signed: bytes from 128 up would be negative there and be
    // trimmed as blanks.
    while (begin < text.size() && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    return text.substr(begin);
}

// Calls onComment(text) for every comment line, with its text after the ";"
// trimmed, and onData(line) for every other non-empty line, with its leading
// blanks removed.
template <typename OnComment, typename OnData>
void forEachLine(std::string_view bytes, OnComment onComment, OnData onData)
{
    // The mark has to go before lines are cut, or a comment on the first line would not start with
    // ";". substr shortens itself on small input, so a file under three bytes needs no check.
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        bytes.remove_prefix(ByteOrderMark.size());
    LineReader reader(bytes);
    std::string raw;
    while (reader.next(raw)) {
        // line points into raw, which the next round overwrites, so the callbacks must copy what
        // they keep.
        std::string_view line = trimLeading(raw);
        if (line.empty())
            continue;
        if (line.front() == ';')
            onComment(trimCell(line.substr(1)));
        else
            onData(line);
    }
}

} // namespace

SudFields readSudFields(std::string_view bytes)
{
    SudFields puzzle;
    forEachLine(
        bytes,
        [&](std::string_view text) {
            // An empty comment line leaves the string empty, so a later one with text can still
            // fill it.
            if (puzzle.comment.empty())
                puzzle.comment = text;
        },
        [&](std::string_view line) {
            // Data lines after the ninth are skipped, while comment lines after them are still
            // looked at.
            if (puzzle.rowsRead >= 9)
                return;
            const int row = puzzle.rowsRead;
            for (int col = 0; col < 9; ++col) {
                const std::string_view field = trimCell(cutNextField(line, ','));
                std::string &cell = puzzle.cells[static_cast<std::size_t>(row * 9 + col)];
                cell.clear();
                // Once a bad field is met, the remaining cells stay empty, but rows are still
                // counted.
                if (field.empty() || puzzle.badField)
                    continue;
                const CellContent::Kind kind = classifyCell(field).kind;
                if (kind == CellContent::Kind::NotANumber)
                    puzzle.badField = true;
                else if (kind != CellContent::Kind::Empty)
                    cell = field;
            }
            ++puzzle.rowsRead;
        });
    return puzzle;
}

SudSheet readSudSheet(std::string_view bytes)
{
    SudSheet puzzle;
    int rowsRead = 0;
    forEachLine(
        bytes, [&](std::string_view text) { puzzle.title = text; },
        [&](std::string_view line) {
            if (rowsRead >= 9)
                return;
            for (int col = 0; col < 9; ++col) {
                const CellContent content = classifyCell(cutNextField(line, ','));
                // Out-of-range numbers are kept here: 300 becomes 44 and -1 becomes 255. Every
                // other kind of field becomes 0, and the reading goes on.
                const bool number = content.kind == CellContent::Kind::Digit
                    || content.kind == CellContent::Kind::OutOfRange;
                // The low eight bits, negative numbers in two's complement.
                puzzle.cells[static_cast<std::size_t>(rowsRead * 9 + col)]
                    = number ? static_cast<std::uint8_t>(content.number) : 0;
            }
            ++rowsRead;
        });
    return puzzle;
}

std::vector<std::string> sudLines(std::string_view comment, const BoardTexts &cells)
{
    std::vector<std::string> lines;
    lines.reserve(10);
    if (!comment.empty()) {
        std::string line = "; ";
        for (const char c : comment)
            line += c == '\r' || c == '\n' || c == '\x1a' ? ' ' : c;
        lines.push_back(std::move(line));
    }
    for (int row = 0; row < 9; ++row) {
        std::string line;
        for (int col = 0; col < 9; ++col) {
            // Commas stand only between cells, so a row of empty cells is still eight commas. The
            // readers skip empty lines, and such a row must not be lost to that.
            if (col > 0)
                line += ',';
            line += trimCell(cells[static_cast<std::size_t>(row * 9 + col)]);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string writeSud(std::string_view comment, const BoardTexts &cells)
{
    std::string bytes;
    for (const std::string &line : sudLines(comment, cells)) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}
