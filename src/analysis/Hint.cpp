#include "analysis/Hint.h"

#include "analysis/LogicalSolver.h"
#include "analysis/SolutionCounter.h"
#include "analysis/Technique.h"

#include <algorithm>

#ifndef N_
#define N_(text) text
#endif

namespace {

// The elimination steps a sentence names one by one; more are counted.
constexpr std::size_t NamedEliminations = 2;

const char *tr(TranslateFunction translate, const char *text)
{
    return translate ? translate(text) : text;
}

std::string replaced(std::string text, const char *mark, const std::string &value)
{
    const std::size_t at = text.find(mark);
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

std::string cellDigitText(int cell, int digit)
{
    return cellName(cell) + '=' + static_cast<char>('0' + digit);
}

// What a step rests on, without what it does: "Pointing (4 in b1, r3)", or
// the technique alone when it rests on no pattern.
std::string summary(const Step &step, TranslateFunction translate)
{
    const std::string technique = tr(translate, techniqueName(step.technique));
    const std::string basis = describeBasis(step, translate);
    return basis.empty() ? technique : technique + " (" + basis + ")";
}

// The elimination steps of a hint as its sentences name them: the first
// ones, and how many more follow.
std::string eliminationsText(const Hint &hint, TranslateFunction translate)
{
    std::string before;
    const std::size_t named = std::min(hint.eliminations.size(), NamedEliminations);
    for (std::size_t i = 0; i < named; ++i)
        before += (i > 0 ? ", " : "") + summary(hint.eliminations[i], translate);
    if (hint.eliminations.size() > named) {
        // TRANSLATORS: %1 the steps named before, %2 how many more follow.
        before = replaced(replaced(tr(translate, N_("%1 and %2 more steps")), "%1", before), "%2",
            std::to_string(hint.eliminations.size() - named));
    }
    return before;
}

// The entered digits that differ from the solution of the givens, when the
// givens have exactly one.
std::vector<std::uint8_t> digitsAgainstGivens(const Puzzle &board, const GivenCells &givens)
{
    Puzzle puzzle{};
    for (int cell = 0; cell < 81; ++cell)
        puzzle[cell] = givens[cell] ? board[cell] : 0;
    Puzzle solution{};
    if (checkUniqueness(puzzle, &solution) != Uniqueness::Unique)
        return {};
    std::vector<std::uint8_t> wrong;
    for (int cell = 0; cell < 81; ++cell) {
        if (!givens[cell] && board[cell] != 0 && board[cell] != solution[cell])
            wrong.push_back(static_cast<std::uint8_t>(cell));
    }
    return wrong;
}

// The one entered digit without which the board has exactly one solution.
std::vector<std::uint8_t> theOneDigitInTheWay(const Puzzle &board, const GivenCells &givens)
{
    std::vector<std::uint8_t> found;
    for (int cell = 0; cell < 81 && found.size() < 2; ++cell) {
        if (givens[cell] || board[cell] == 0)
            continue;
        Puzzle without = board;
        without[cell] = 0;
        if (checkUniqueness(without) == Uniqueness::Unique)
            found.push_back(static_cast<std::uint8_t>(cell));
    }
    if (found.size() != 1)
        found.clear();
    return found;
}

// The cells a placing step rests on: its pattern; for a single, which names
// only the cell it fills, the cells of its unit, or for a naked single the
// digits that see the cell.
std::vector<std::uint8_t> restingCells(const Puzzle &board, const Step &step)
{
    std::vector<std::uint8_t> cells;
    for (const std::uint8_t cell : step.cells) {
        const bool placed = std::any_of(step.placements.begin(), step.placements.end(),
            [cell](const CellDigit &placement) { return placement.cell == cell; });
        if (!placed)
            cells.push_back(cell);
    }
    if (!cells.empty())
        return cells;
    for (const int unit : step.units)
        cells.insert(cells.end(), geometry().unitCells[unit].begin(), geometry().unitCells[unit].end());
    if (step.technique == Technique::NakedSingle) {
        for (const std::uint8_t peer : geometry().peers[step.placements.front().cell]) {
            if (board[peer] != 0)
                cells.push_back(peer);
        }
    }
    return cells;
}

Hint withoutSolution(const Puzzle &board, const GivenCells &givens)
{
    Hint hint;
    hint.cells = digitsAgainstGivens(board, givens);
    if (hint.cells.empty())
        hint.cells = theOneDigitInTheWay(board, givens);
    if (!hint.cells.empty()) {
        hint.kind = Hint::Kind::WrongDigit;
        hint.cell = hint.cells.front();
        hint.digit = board[hint.cell];
        return hint;
    }
    hint.kind = Hint::Kind::NoSolution;
    hint.clash = findClash(board);
    if (hint.clash)
        hint.cells = {hint.clash->first, hint.clash->second};
    return hint;
}

} // namespace

Hint nextHint(const Puzzle &board, const GivenCells &givens)
{
    const Uniqueness count = checkUniqueness(board);
    if (count == Uniqueness::None)
        return withoutSolution(board, givens);
    Hint hint;
    if (count == Uniqueness::Multiple) {
        hint.kind = Hint::Kind::SeveralSolutions;
        return hint;
    }
    if (std::find(board.begin(), board.end(), 0) == board.end()) {
        hint.kind = Hint::Kind::Solved;
        return hint;
    }
    LogicalSolution solution = solveLogically(board);
    for (Step &step : solution.steps) {
        if (step.placements.empty()) {
            hint.eliminations.push_back(std::move(step));
            continue;
        }
        hint.kind = Hint::Kind::Placement;
        hint.cell = step.placements.front().cell;
        hint.digit = step.placements.front().digit;
        hint.cells = restingCells(board, step);
        hint.step = std::move(step);
        return hint;
    }
    hint.kind = Hint::Kind::NoStep;
    hint.eliminations.clear();
    return hint;
}

std::string hintText(const Hint &hint, TranslateFunction translate)
{
    switch (hint.kind) {
    case Hint::Kind::Placement: {
        std::string text = std::string(tr(translate, techniqueName(hint.step.technique))) + ": "
            + describeStep(hint.step, translate);
        if (hint.eliminations.empty())
            return text;
        // TRANSLATORS: %1 the elimination steps, %2 the step that places a digit.
        return replaced(
            replaced(tr(translate, N_("After %1: %2")), "%1", eliminationsText(hint, translate)), "%2", text);
    }
    case Hint::Kind::WrongDigit:
        // TRANSLATORS: %1 a cell and its digit, e.g. "r3c7=5".
        return replaced(tr(translate, N_("%1 does not fit the puzzle's solution.")), "%1",
            cellDigitText(hint.cell, hint.digit));
    case Hint::Kind::NoSolution:
        if (hint.clash) {
            // TRANSLATORS: %1 what is wrong, e.g. "7 twice in r1".
            return replaced(
                tr(translate, N_("The puzzle is erroneous: %1.")), "%1", clashText(*hint.clash, translate));
        }
        return tr(translate, N_("The puzzle has no solution."));
    case Hint::Kind::SeveralSolutions:
        return tr(translate, N_("The puzzle has more than one solution."));
    case Hint::Kind::Solved:
        return tr(translate, N_("The puzzle is solved."));
    case Hint::Kind::NoStep:
        return tr(translate, N_("The techniques find no next digit."));
    }
    return {};
}

std::string hintHeadline(const Hint &hint, TranslateFunction translate)
{
    if (hint.kind != Hint::Kind::Placement)
        return hintText(hint, translate);
    // TRANSLATORS: %1 a placement, e.g. "r8c2=7", %2 the step that makes it,
    // e.g. "Hidden Single in a row (7 in r8)".
    std::string text
        = replaced(replaced(tr(translate, N_("%1 by %2")), "%1", cellDigitText(hint.cell, hint.digit)), "%2",
            summary(hint.step, translate));
    if (hint.eliminations.empty())
        return text;
    // TRANSLATORS: %1 a placement and its step, %2 the elimination steps
    // before it, e.g. "Pointing (7 in b4, c1)".
    return replaced(
        replaced(tr(translate, N_("%1, after %2")), "%1", text), "%2", eliminationsText(hint, translate));
}

std::optional<Clash> findClash(const Puzzle &board)
{
    for (int a = 0; a < 81; ++a) {
        for (int b = a + 1; b < 81; ++b) {
            if (board[a] == 0 || board[a] != board[b] || !seesEachOther(a, b))
                continue;
            Clash clash;
            clash.first = static_cast<std::uint8_t>(a);
            clash.second = static_cast<std::uint8_t>(b);
            clash.digit = board[a];
            clash.unit = rowOf(a) == rowOf(b) ? rowUnit(a)
                : columnOf(a) == columnOf(b)  ? columnUnit(a)
                                              : boxUnit(a);
            return clash;
        }
    }
    return std::nullopt;
}

std::string clashText(const Clash &clash, TranslateFunction translate)
{
    // TRANSLATORS: %1 a digit, %2 a row, column or box, e.g. "7 twice in r1".
    return replaced(replaced(tr(translate, N_("%1 twice in %2")), "%1", std::to_string(clash.digit)), "%2",
        unitName(clash.unit));
}
