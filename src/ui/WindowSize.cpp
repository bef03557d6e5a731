/*
 * Converts between a window size, its settings text and its scale factors, and finds the next step
 * up or down. The percentages share one table; Desktop is not in it, since its factor is the
 * screen's own ratio.
 */
#include "ui/WindowSize.h"

#include <array>
#include <utility>

namespace {

// Must stay in ascending order: largerWindowSize takes the first match from the front,
// smallerWindowSize the first from the back.
constexpr std::array<std::pair<WindowSize, double>, 3> Percentages{{
    {WindowSize::Percent100, 1.0},
    {WindowSize::Percent150, 1.5},
    {WindowSize::Percent200, 2.0},
}};

// Factors closer than this are the same size: a ratio such as 1.5 may
// arrive as 1.4999….
constexpr double SameFactor = 0.01;

} // namespace

QString windowSizeSetting(WindowSize size)
{
    switch (size) {
    case WindowSize::Percent100:
        return QStringLiteral("100");
    case WindowSize::Percent150:
        return QStringLiteral("150");
    case WindowSize::Percent200:
        return QStringLiteral("200");
    case WindowSize::Desktop:
        break;
    }
    return QStringLiteral("desktop");
}

std::optional<WindowSize> windowSizeFromSetting(const QString &text)
{
    for (const WindowSize size :
        {WindowSize::Desktop, WindowSize::Percent100, WindowSize::Percent150, WindowSize::Percent200}) {
        if (text.compare(windowSizeSetting(size), Qt::CaseInsensitive) == 0)
            return size;
    }
    return std::nullopt;
}

double screenFactor(WindowSize size, double devicePixelRatio)
{
    for (const auto &[percentage, factor] : Percentages) {
        if (size == percentage)
            return factor;
    }
    return devicePixelRatio;
}

// At 150 % on a screen of ratio 2 this gives 1.5 / 2 = 0.75; Desktop gives 1. The ratio must not
// be zero.
double layoutFactor(WindowSize size, double devicePixelRatio)
{
    return screenFactor(size, devicePixelRatio) / devicePixelRatio;
}

std::optional<WindowSize> largerWindowSize(double screenFactor)
{
    for (const auto &[size, factor] : Percentages) {
        // From 1.4999, 1.5 does not exceed 1.5099, so the next size is 200 %.
        if (factor > screenFactor + SameFactor)
            return size;
    }
    return std::nullopt;
}

std::optional<WindowSize> smallerWindowSize(double screenFactor)
{
    for (auto it = Percentages.rbegin(); it != Percentages.rend(); ++it) {
        if (it->second < screenFactor - SameFactor)
            return it->first;
    }
    return std::nullopt;
}
