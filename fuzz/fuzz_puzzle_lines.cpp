// Feeds arbitrary bytes to the reader of one-line puzzle collections and
// checks what it gives back: lines in order, within the input, none empty,
// none a comment and none with a line feed in it, and a puzzle exactly for
// the lines whose first 81 characters are cells.
#include "PuzzleLines.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsCells(std::string_view line)
{
    if (line.size() < 81)
        return false;
    for (std::size_t i = 0; i < 81; ++i) {
        if (line[i] != '.' && (line[i] < '0' || line[i] > '9'))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::vector<PuzzleInputLine> lines = ReadPuzzleLines(text);
    std::size_t lastNumber = 0;
    for (const PuzzleInputLine &line : lines) {
        Check(line.number > lastNumber);
        lastNumber = line.number;
        Check(line.text.data() >= text.data()
            && line.text.data() + line.text.size() <= text.data() + text.size());
        Check(!line.text.empty() && line.text.front() != '#');
        Check(line.text.find('\n') == std::string_view::npos);
        Check(line.puzzle.has_value() == IsCells(line.text));
        if (line.puzzle) {
            const std::string back = PuzzleLine(*line.puzzle);
            for (std::size_t i = 0; i < 81; ++i)
                Check(back[i] == (line.text[i] == '0' ? '.' : line.text[i]));
        }
    }
    return 0;
}
