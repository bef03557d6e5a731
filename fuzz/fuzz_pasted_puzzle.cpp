// Feeds arbitrary text to the reader of pasted puzzles and checks what it
// gives back: a puzzle copied from the result, as file text or as a line,
// is pasted again as the same puzzle.
#include "files/PastedPuzzle.h"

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
