// Feeds arbitrary bytes to the Load reader and checks what it gives back: at
// most nine rows, only trimmed non-zero numbers in the cells, and a file
// written from the result reads back the same.
#include "common/StringUtils.h"
#include "files/PuzzleFile.h"
#include "puzzle/CellText.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool isTrimmed(const QString &text)
{
    return text.isEmpty() || (!isBlank(text.front()) && !isBlank(text.back()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const LoadedPuzzle puzzle = readPuzzle(bytes);

    check(puzzle.rowsRead >= 0 && puzzle.rowsRead <= 9);
    check(isTrimmed(puzzle.comment));
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row) {
            const QString &cell = puzzle.cells[col][row];
            if (row >= puzzle.rowsRead) {
                check(cell.isEmpty());
                continue;
            }
            if (cell.isEmpty())
                continue;
            const QByteArray latin1 = cell.toLatin1();
            const std::optional<std::int32_t> value = parseCellNumber(
                std::string_view(latin1.constData(), static_cast<std::size_t>(latin1.size())));
            check(value.has_value() && *value != 0);
        }
    }

    const LoadedPuzzle back = readPuzzle(writePuzzle(puzzle.comment, puzzle.cells));
    check(!back.badField);
    check(back.rowsRead == 9);
    check(back.comment == puzzle.comment);
    check(back.cells == puzzle.cells);
    return 0;
}
