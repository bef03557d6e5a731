#include "engine/CellReading.h"

#include "puzzle/CellText.h"

CellReading readCellText(std::string_view text)
{
    // A given's usual text is read without the general number syntax, with
    // the same result.
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '9')
        return CellReading{static_cast<std::uint8_t>(text[0] - '0'), true, true};
    if (trimCell(text).empty())
        return CellReading{};
    const CellContent content = classifyCell(text);
    switch (content.kind) {
    case CellContent::Kind::Empty:
        return CellReading{0, true, true};
    case CellContent::Kind::Digit:
        return CellReading{static_cast<std::uint8_t>(content.number), true, true};
    case CellContent::Kind::OutOfRange:
    case CellContent::Kind::NotANumber:
        break;
    }
    return CellReading{0, true, false};
}
