// Feeds arbitrary bytes to the print reader and checks it against the Load
// reader: where Load finds no bad field, every cell is the low eight bits of
// the number that Load keeps. A file written from the table reads back the
// same.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const PrintedPuzzle printed = readPrintPuzzle(bytes);

    const LoadedPuzzle loaded = readPuzzle(bytes);
    if (!loaded.badField) {
        for (int col = 0; col < 9; ++col) {
            for (int row = 0; row < 9; ++row) {
                const QByteArray text = loaded.cells[col][row].toLatin1();
                const std::int32_t value = text.isEmpty()
                    ? 0
                    : parseCellNumber(
                        std::string_view(text.constData(), static_cast<std::size_t>(text.size())))
                          .value_or(-1);
                check(printed.cells[static_cast<std::size_t>(row * 9 + col)]
                    == static_cast<std::uint8_t>(value));
            }
        }
    }

    CellTexts texts;
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row) {
            if (printed.cells[static_cast<std::size_t>(row * 9 + col)] != 0)
                texts[col][row] = QString::number(printed.cells[static_cast<std::size_t>(row * 9 + col)]);
        }
    }
    const PrintedPuzzle back = readPrintPuzzle(writePuzzle(printed.title, texts));
    check(back.title == printed.title);
    check(back.cells == printed.cells);
    return 0;
}
