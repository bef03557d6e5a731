// The window's sizes on a screen that the desktop scales to 200 %: this
// program runs with Qt's device pixel ratio 2 (QT_SCALE_FACTOR, set by its
// main).
#include "UiTestSupport.h"
#include "ui/BoardView.h"
#include "ui/InterfaceScale.h"
#include "ui/SuMain.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

QAction *item(const TSuForm &form, const char *name)
{
    return WindowControls::find<QAction>(form, name);
}

struct RatioCase
{
    const char *item;
    double layout; // Qt's pixels per pixel of the design
    QSize client; // in Qt's pixels
    int cell; // in pixels of the screen
};

// "as the desktop" and 200 % are the design in Qt's pixels, twice as many
// on the screen; 100 % and 150 % take fewer of Qt's pixels.
TEST(WindowSizeOnADoubleRatioScreen, percentagesCountPixelsOfTheScreen)
{
    TestWindow window;
    ASSERT_TRUE(window.active);
    TSuForm &form = *window.form;
    ASSERT_DOUBLE_EQ(form.devicePixelRatioF(), 2.0);
    EXPECT_TRUE(item(form, "sizeDesktopItem")->isChecked());
    const RatioCase cases[] = {
        {"sizeDesktopItem", 1.0, {359, 289}, 48},
        {"size200Item", 1.0, {359, 289}, 48},
        {"size150Item", 0.75, {269, 217}, 36},
        {"size100Item", 0.5, {180, 145}, 24},
    };
    for (const RatioCase &c : cases) {
        item(form, c.item)->trigger();
        EXPECT_DOUBLE_EQ(interfaceScale().factor, c.layout) << c.item;
        EXPECT_EQ(form.centralWidget()->size(), c.client) << c.item;
        BoardView *board = controlsOf(form).Feld;
        EXPECT_EQ(board->screenGeometry(form.devicePixelRatioF()).cell, c.cell) << c.item;
        EXPECT_EQ(board->grab().size(), board->size() * 2) << c.item;
    }
}

// Larger goes nowhere from the desktop's 200 %; Smaller goes to 150 %.
TEST(WindowSizeOnADoubleRatioScreen, largerAndSmallerStartFromTheScreensFactor)
{
    TestWindow window;
    ASSERT_TRUE(window.active);
    TSuForm &form = *window.form;
    item(form, "largerItem")->trigger();
    EXPECT_TRUE(item(form, "sizeDesktopItem")->isChecked());
    item(form, "smallerItem")->trigger();
    EXPECT_TRUE(item(form, "size150Item")->isChecked());
}

} // namespace
