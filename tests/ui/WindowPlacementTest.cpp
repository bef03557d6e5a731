/*
 * Checks MostlyOutside against a table of plain rectangles, so no real screen is needed; one test
 * body runs once per row.
 */
#include "WindowPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct OutsideCase
{
    // Also the suffix of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    QList<QRect> workAreas;
    QPoint corner;
    bool mostlyOutside;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OutsideCase.
void PrintTo(const OutsideCase &c, std::ostream *os)
{
    *os << c.name;
}

class MostlyOutsideTest : public testing::TestWithParam<OutsideCase>
{ };

// The window's frame is 359 × 307 pixels.
TEST_P(MostlyOutsideTest, countsWhatLiesOnEveryWorkArea)
{
    const OutsideCase &c = GetParam();
    EXPECT_EQ(MostlyOutside(QRect(c.corner, QSize(359, 307)), c.workAreas), c.mostlyOutside);
}

// One monitor of 1920 × 1080 with a panel of 30 pixels at the bottom; a
// second one of 1280 × 1024 to its right, 500 pixels lower.
const QRect Main(0, 0, 1920, 1050);
const QRect Right(1920, 500, 1280, 1024);

// The rows straddle one half: at x = 1740, 180 of the 359 columns lie on Main, at 1760 only 160;
// at y = 900, 150 of the 307 rows do.
INSTANTIATE_TEST_SUITE_P(Monitors, MostlyOutsideTest,
    testing::Values(OutsideCase{"inside", {Main}, {100, 100}, false},
        OutsideCase{"halfOutsideOnTheRight", {Main}, {1740, 100}, false},
        OutsideCase{"moreThanHalfOutsideOnTheRight", {Main}, {1760, 100}, true},
        OutsideCase{"moreThanHalfBelowThePanel", {Main}, {100, 900}, true},
        OutsideCase{"onAMonitorOnceOnTheLeft", {Main}, {-1500, 200}, true},
        OutsideCase{"onTheSecondMonitor", {Main, Right}, {2500, 600}, false},
        OutsideCase{"acrossBothMonitors", {Main, Right}, {1800, 600}, false},
        OutsideCase{"besideTheSecondMonitorsTop", {Main, Right}, {2000, 100}, true},
        OutsideCase{"noScreens", {}, {0, 0}, true}),
    [](const testing::TestParamInfo<OutsideCase> &info) { return std::string(info.param.name); });

} // namespace
