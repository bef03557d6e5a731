#include "analysis/StepText.h"

#include "analysis/Technique.h"

#ifndef N_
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

} // namespace

std::string cellName(int cell)
{
    return std::string{
        'r', static_cast<char>('1' + rowOf(cell)), 'c', static_cast<char>('1' + columnOf(cell))};
}

std::string unitName(int unit)
{
    const char kind = unit < 9 ? 'r' : unit < 18 ? 'c' : 'b';
    return std::string{kind, static_cast<char>('1' + unit % 9)};
}

std::string ratingText(int tenths)
{
    return std::to_string(tenths / 10) + '.' + static_cast<char>('0' + tenths % 10);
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
        return step.chain;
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
