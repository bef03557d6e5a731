// Feeds arbitrary bytes to the line splitter of the line commands, in blocks
// of a size the first byte chooses (so that a CR LF may fall across two
// reads), and checks each kept line's answer from "check --lines": kept lines
// are neither empty nor comments and hold no line end, every answer is one
// line of three fields (a line that is no puzzle is echoed with its tabs as
// spaces), and a unique answer's solution is a full grid that keeps the
// givens.
#include "analysis/Geometry.h"
#include "cli/CheckLine.h"
#include "cli/LineSplitter.h"
#include "puzzle/Puzzle.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool isSolutionOf(const Puzzle &solution, const Puzzle &puzzle)
{
    for (int cell = 0; cell < 81; ++cell) {
        if (solution[cell] == 0 || (puzzle[cell] != 0 && puzzle[cell] != solution[cell]))
            return false;
    }
    for (int unit = 0; unit < 27; ++unit) {
        DigitMask seen = 0;
        for (const int cell : geometry().unitCells[unit])
            seen = static_cast<DigitMask>(seen | maskOf(solution[cell]));
        if (seen != AllDigitsMask)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t blockSize = data[0] % 97 + 1;
    const std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
    std::size_t lastNumber = 0;
    const auto onLine = [&lastNumber](std::string_view line, std::size_t number) {
        check(!line.empty() && line.front() != '#');
        check(line.find_first_of("\r\n") == std::string_view::npos);
        check(number > lastNumber);
        lastNumber = number;

        std::string out;
        std::string messages;
        const int status = checkLine(line, number, out, messages);
        check(!out.empty() && out.back() == '\n');
        const std::size_t firstTab = out.rfind('\t', out.rfind('\t') - 1);
        const std::string_view puzzleField = std::string_view(out).substr(0, firstTab);
        const std::string_view rest = std::string_view(out).substr(firstTab + 1);
        const std::optional<Puzzle> puzzle = parsePuzzleLine(line);
        if (!puzzle) {
            // The line as read, its tabs as spaces, so that the answer keeps its three fields.
            std::string asRead(line);
            std::replace(asRead.begin(), asRead.end(), '\t', ' ');
            check(status == 2 && !messages.empty() && puzzleField == asRead && rest == "invalid\t-\n");
            return;
        }
        check(messages.empty() && puzzleField == puzzleLine(*puzzle));
        if (rest.starts_with("unique\t")) {
            check(status == 0 && rest.size() == 7 + 82);
            const std::optional<Puzzle> solution = parsePuzzleLine(rest.substr(7));
            check(solution && isSolutionOf(*solution, *puzzle));
        } else {
            check(status == 1 && (rest == "multiple\t-\n" || rest == "none\t-\n"));
        }
    };
    LineSplitter splitter;
    for (std::size_t at = 0; at < text.size(); at += blockSize)
        splitter.feed(text.substr(at, blockSize), onLine);
    splitter.finish(onLine);
    return 0;
}
