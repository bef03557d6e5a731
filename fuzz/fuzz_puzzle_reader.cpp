// Feeds arbitrary bytes to the Load reader and checks what it gives back: at
// most nine rows, only trimmed non-zero numbers in the cells, and a file
// written from the result reads back the same.
#include "common/StringUtils.h"
#include "engine/CellNumber.h"
#include "files/PuzzleFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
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

    Check(puzzle.rowsRead >= 0 && puzzle.rowsRead <= 9);
    Check(isTrimmed(puzzle.comment));
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row) {
            const QString &cell = puzzle.cells[col][row];
            if (row >= puzzle.rowsRead) {
                Check(cell.isEmpty());
                continue;
            }
            if (cell.isEmpty())
                continue;
            const QByteArray latin1 = cell.toLatin1();
            const std::optional<std::int32_t> value = parseCellNumber(
                std::string_view(latin1.constData(), static_cast<std::size_t>(latin1.size())));
            Check(value.has_value() && *value != 0);
        }
    }

    const LoadedPuzzle back = readPuzzle(writePuzzle(puzzle.comment, puzzle.cells));
    Check(!back.badField);
    Check(back.rowsRead == 9);
    Check(back.comment == puzzle.comment);
    Check(back.cells == puzzle.cells);
    return 0;
}
