#include "SolveLines.h"

#include "FileInput.h"
#include "SolveBoard.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

enum class Outcome : std::uint8_t { Solved, Erroneous, Unsolvable, Invalid };

// One line of the input that is not skipped.
struct Item
{
    std::string_view line; // without its line end
    std::size_t lineNumber = 0;
    bool valid = false;
};

struct Result
{
    std::array<char, 81> board{}; // row by row, '.' for an empty cell
    Outcome outcome = Outcome::Invalid;
    std::uint32_t rounds = 0;
    std::uint32_t tries = 0;
    std::uint32_t backSteps = 0;
};

bool IsPuzzle(std::string_view line)
{
    if (line.size() < 81)
        return false;
    for (std::size_t i = 0; i < 81; ++i) {
        const char c = line[i];
        if (c != '.' && (c < '0' || c > '9'))
            return false;
    }
    return true;
}

// The cells of an input line, row by row, as the texts of a board.
BoardTexts toBoardTexts(std::string_view cells)
{
    BoardTexts texts;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const char c = cells[static_cast<std::size_t>(row * 9 + col)];
            if (c >= '1' && c <= '9')
                texts[col * 9 + row].assign(1, c);
        }
    }
    return texts;
}

// Solves items[i] for every i handed out by next, one at a time, so that a
// thread that meets a hard puzzle does not hold up the rest.
void SolveItems(const std::vector<Item> &items, std::vector<Result> &results, std::atomic<std::size_t> &next)
{
    for (;;) {
        const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
        if (i >= items.size())
            return;
        if (!items[i].valid)
            continue;
        const SolvedBoard solved = solveBoard(toBoardTexts(items[i].line));
        Result &result = results[i];
        // The board row by row, as on the output line.
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 9; ++col) {
                const std::string &text = solved.texts[col * 9 + row];
                result.board[static_cast<std::size_t>(row * 9 + col)] = text.empty() ? '.' : text.front();
            }
        }
        switch (solved.outcome) {
        case SolvedBoard::Outcome::Solved:
            result.outcome = Outcome::Solved;
            break;
        case SolvedBoard::Outcome::Erroneous:
            result.outcome = Outcome::Erroneous;
            break;
        case SolvedBoard::Outcome::NoSolution:
            result.outcome = Outcome::Unsolvable;
            break;
        }
        result.rounds = solved.rounds;
        result.tries = solved.tries;
        result.backSteps = solved.backSteps;
    }
}

void AppendNumber(std::string &out, std::uint32_t value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendResult(std::string &out, const Item &item, const Result &result)
{
    if (result.outcome == Outcome::Invalid) {
        out.append(item.line);
        out.append("\tinvalid\n");
        return;
    }
    out.append(result.board.data(), result.board.size());
    switch (result.outcome) {
    case Outcome::Solved:
        out.append("\tsolved\t");
        break;
    case Outcome::Erroneous:
        out.append("\terroneous\t");
        break;
    default:
        out.append("\tunsolvable\t");
        break;
    }
    AppendNumber(out, result.rounds);
    out += '\t';
    AppendNumber(out, result.tries);
    out += '\t';
    AppendNumber(out, result.backSteps);
    out += '\n';
}

bool Flush(std::string &out)
{
    if (!WriteStandardOutput(QByteArray::fromRawData(out.data(), static_cast<qsizetype>(out.size())))) {
        std::perror("gridvane-cli: cannot write to standard output");
        return false;
    }
    out.clear();
    return true;
}

} // namespace

int SolveLines(const QString &inputFile, int jobs)
{
    QString errorText;
    const bool fromStdin = inputFile.isEmpty() || inputFile == u"-";
    const std::optional<QByteArray> input
        = fromStdin ? ReadStandardInput(errorText) : ReadWholeFile(inputFile, errorText);
    if (!input) {
        std::fprintf(stderr, "gridvane-cli: %s\n", errorText.toLocal8Bit().constData());
        return 2;
    }

    int status = 0;
    std::vector<Item> items;
    const std::string_view text(input->constData(), static_cast<std::size_t>(input->size()));
    std::size_t lineNumber = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const bool valid = IsPuzzle(line);
        if (!valid) {
            std::fprintf(stderr, "gridvane-cli: line %zu: not a puzzle (81 cells of 1-9, 0 or . expected)\n",
                lineNumber);
            status = 2;
        }
        items.push_back(Item{line, lineNumber, valid});
    }

    std::vector<Result> results(items.size());
    std::atomic<std::size_t> next{0};
    // More threads than puzzles, or than a machine could run at once, would
    // only cost their creation.
    constexpr std::size_t MaxThreads = 256;
    const std::size_t threads = std::min({static_cast<std::size_t>(jobs), items.size(), MaxThreads});
    if (threads <= 1) {
        SolveItems(items, results, next);
    } else {
        std::vector<std::jthread> workers;
        workers.reserve(threads);
        for (std::size_t i = 0; i < threads; ++i)
            workers.emplace_back([&] { SolveItems(items, results, next); });
    }

    std::string out;
    out.reserve(1 << 20);
    for (std::size_t i = 0; i < items.size(); ++i) {
        AppendResult(out, items[i], results[i]);
        if (results[i].outcome == Outcome::Erroneous || results[i].outcome == Outcome::Unsolvable)
            status = std::max(status, 1);
        if (out.size() >= (1 << 20) && !Flush(out))
            return 2;
    }
    if (!Flush(out))
        return 2;
    return status;
}
