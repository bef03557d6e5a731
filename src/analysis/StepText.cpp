#include "analysis/StepText.h"

#include "analysis/Technique.h"

#ifndef N_
// Leaves the literal as it is and marks it for collection into the catalogs; the lookup happens at
// run time in tr.
#define N_(text) text
#endif

namespace {

const char *tr(TranslateFunction translate, const char *text)
{
    return translate ? translate(text) : text;
}

// text with %1 and %2 replaced.
std::string format(std::string text, const std::string &first, const std::string &second)
{
    // %2 is looked for in text that already holds the first value, which is harmless because
    // digitList yields nothing but digits and commas. A translation may swap the marks or drop
    // one.
    for (const auto &[mark, value] : {std::pair{"%1", &first}, std::pair{"%2", &second}}) {
        const std::size_t at = text.find(mark);
        if (at != std::string::npos)
            text.replace(at, 2, *value);
    }
    return text;
}

std::string digitList(DigitMask digits)
{
    std::string text;
    for (int digit = 1; digit <= 9; ++digit) {
        if (digits & maskOf(digit)) {
            if (!text.empty())
                text += ',';
            text += static_cast<char>('0' + digit);
        }
    }
    return text;
}

template <typename List, typename Name> std::string joined(const List &list, Name name)
{
    std::string text;
    for (const auto &item : list) {
        if (!text.empty())
            text += ", ";
        text += name(item);
    }
    return text;
}

// The elimination steps a sentence names one by one; more are counted.
constexpr std::size_t NamedEliminations = 2;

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

// "(4)r2c5".
void appendCandidate(std::string &text, const ChainNode &node)
{
    text += std::string{'(', static_cast<char>('0' + node.digit), ')'};
    text += cellName(node.cell);
}

} // namespace

std::string cellName(int cell)
{
    return std::string{
        'r', static_cast<char>('1' + rowOf(cell)), 'c', static_cast<char>('1' + columnOf(cell))};
}

std::string unitName(int unit)
{
    // Rows are 0..8, columns 9..17 and boxes 18..26: for unit 20 the kind is b and 20 % 9 is 2,
    // giving b3.
    const char kind = unit < 9 ? 'r' : unit < 18 ? 'c' : 'b';
    return std::string{kind, static_cast<char>('1' + unit % 9)};
}

std::string ratingText(int tenths)
{
    return std::to_string(tenths / 10) + '.' + static_cast<char>('0' + tenths % 10);
}

std::string chainText(const Step &step)
{
    std::string text;
    if (step.chainKind == ChainKind::Forcing) {
        // The ways to further reasons in brackets, each closed before the
        // candidate it leads to, or before the next way at its depth.
        int depth = 0;
        for (const ChainNode &node : step.chain) {
            const bool way = node.branchStart && node.depth > 0;
            for (; depth > node.depth || (way && depth == node.depth); --depth)
                text += ']';
            if (way)
                text += '[';
            else if (node.branchStart && !text.empty())
                text += "; ";
            else if (!node.branchStart)
                text += node.on ? '=' : '-';
            appendCandidate(text, node);
            depth = node.depth;
        }
        text.append(static_cast<std::size_t>(depth), ']');
        return text;
    }
    // Each strong link with its digit, or its two digits where it joins the
    // digits of one cell.
    for (std::size_t i = 0; i + 1 < step.chain.size(); i += 2) {
        const ChainNode &a = step.chain[i];
        const ChainNode &b = step.chain[i + 1];
        if (i > 0)
            text += '-';
        if (a.cell == b.cell) {
            text += std::string{
                '(', static_cast<char>('0' + a.digit), '=', static_cast<char>('0' + b.digit), ')'};
            text += cellName(a.cell);
        } else {
            appendCandidate(text, a);
            text += '=' + cellName(b.cell);
        }
    }
    if (step.chainKind == ChainKind::Loop && !step.chain.empty()) {
        text += '-';
        appendCandidate(text, step.chain.front());
    }
    return text;
}

std::string describeBasis(const Step &step, TranslateFunction translate)
{
    switch (patternNotation(step.technique)) {
    case PatternNotation::None:
        return {};
    case PatternNotation::Units:
        return joined(step.units, unitName);
    case PatternNotation::DigitsInUnits:
    case PatternNotation::DigitsInCells: {
        const std::string where = patternNotation(step.technique) == PatternNotation::DigitsInUnits
            ? joined(step.units, unitName)
            : joined(step.cells, cellName);
        // TRANSLATORS: %1 the digits, %2 the units or cells, e.g. "4 in b1, r2".
        return format(tr(translate, N_("%1 in %2")), digitList(step.digits), where);
    }
    case PatternNotation::Chain:
        return chainText(step);
    }
    return {};
}

std::string describeStep(const Step &step, TranslateFunction translate)
{
    const std::string basis = describeBasis(step, translate);
    const auto cellDigit = [](const char *relation) {
        return [relation](const CellDigit &cd) {
            return cellName(cd.cell) + relation + static_cast<char>('0' + cd.digit);
        };
    };
    std::string result = joined(step.eliminations, cellDigit("<>"));
    if (!step.placements.empty()) {
        if (!result.empty())
            result += ", ";
        result += joined(step.placements, cellDigit("="));
    }
    return basis.empty() ? result : basis + " => " + result;
}

std::string explainLine(int number, const Step &step, TranslateFunction translate)
{
    return std::to_string(number) + ". " + tr(translate, techniqueName(step.technique)) + " ("
        + ratingText(step.rating) + "): " + describeStep(step, translate);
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
    case Hint::Kind::MissingCandidate:
        // TRANSLATORS: %1 a cell, e.g. "r4c6", %2 the digit of the solution
        // that the player took out of its candidates.
        return replaced(replaced(tr(translate, N_("%1: you removed %2, which the solution needs")), "%1",
                            cellName(hint.cell)),
            "%2", std::to_string(hint.digit));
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

std::string clashText(const Clash &clash, TranslateFunction translate)
{
    // TRANSLATORS: %1 a digit, %2 a row, column or box, e.g. "7 twice in r1".
    return replaced(replaced(tr(translate, N_("%1 twice in %2")), "%1", std::to_string(clash.digit)), "%2",
        unitName(clash.unit));
}
