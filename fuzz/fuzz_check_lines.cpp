// Feeds arbitrary bytes to the line reader of the line commands and checks
// each kept line's answer from "check --lines": kept lines are neither empty
// nor comments and hold no line feed, every answer is one line of three
// fields, and a unique answer's solution is a full grid that keeps the givens.
#include "CheckLine.h"
#include "InputLines.h"
#include "analysis/Geometry.h"
#include "analysis/Puzzle.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsSolutionOf(const Puzzle &solution, const Puzzle &puzzle)
{
    for (int cell = 0; cell < 81; ++cell) {
        if (solution[cell] == 0 || (puzzle[cell] != 0 && puzzle[cell] != solution[cell]))
            return false;
    }
    for (int unit = 0; unit < 27; ++unit) {
        DigitMask seen = 0;
        for (const int cell : Cells().unitCells[unit])
            seen = static_cast<DigitMask>(seen | MaskOf(solution[cell]));
        if (seen != AllDigitsMask)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    std::size_t lastNumber = 0;
    for (const InputLine &line : SplitInputLines(text)) {
        Check(!line.text.empty() && line.text.front() != '#');
        Check(line.text.find('\n') == std::string_view::npos);
        Check(line.number > lastNumber);
        lastNumber = line.number;

        std::string out;
        std::string messages;
        const int status = CheckLine(line.text, line.number, out, messages);
        Check(!out.empty() && out.back() == '\n');
        const std::size_t firstTab = out.rfind('\t', out.rfind('\t') - 1);
        const std::string_view puzzleField = std::string_view(out).substr(0, firstTab);
        const std::string_view rest = std::string_view(out).substr(firstTab + 1);
        const std::optional<Puzzle> puzzle = ParsePuzzleLine(line.text);
        if (!puzzle) {
            Check(status == 2 && !messages.empty() && puzzleField == line.text && rest == "invalid\t-\n");
            continue;
        }
        Check(messages.empty() && puzzleField == PuzzleLine(*puzzle));
        if (rest.starts_with("unique\t")) {
            Check(status == 0 && rest.size() == 7 + 82);
            const std::optional<Puzzle> solution = ParsePuzzleLine(rest.substr(7));
            Check(solution && IsSolutionOf(*solution, *puzzle));
        } else {
            Check(status == 1 && (rest == "multiple\t-\n" || rest == "none\t-\n"));
        }
    }
    return 0;
}
