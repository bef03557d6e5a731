// Feeds arbitrary text to the readers of pasted puzzles and checks what they
// give back: a puzzle copied from the result, as file text or as a line,
// is pasted again as the same puzzle; a pencil-mark grid leaves every empty
// cell candidates, and names a row when it is refused.
#include "files/PastedPuzzle.h"
#include "files/PencilMarks.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text
        = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const PencilMarkReading marks = readPencilMarkGrid(text);
    if (marks.outcome == PencilMarkReading::Outcome::Read) {
        for (int cell = 0; cell < 81; ++cell) {
            const bool empty = marks.grid->cells[cell % 9][cell / 9].isEmpty();
            check(!empty || (marks.grid->candidates[cell] != 0 && marks.grid->candidates[cell] <= 0x1FF));
        }
    } else if (marks.outcome != PencilMarkReading::Outcome::NoGrid) {
        check(marks.row >= 1 && marks.row <= 10);
    }
    const std::optional<PastedPuzzle> puzzle = readPastedText(text);
    if (!puzzle)
        return 0;

    const std::optional<PastedPuzzle> file = readPastedFile(writePuzzle(puzzle->comment, puzzle->cells));
    check(file.has_value());
    check(file->comment == puzzle->comment);
    check(file->cells == puzzle->cells);

    const QString line = puzzleLineOf(puzzle->cells);
    check(line.size() == 81);
    const std::optional<PastedPuzzle> again = readPastedText(line);
    check(again.has_value());
    check(puzzleLineOf(again->cells) == line);
    return 0;
}
