/*
 * Checks the message box helpers on two simulated monitors that main sets up before the
 * application object exists. A dialog call blocks until its box is answered, so a test first arms
 * onNextBox, whose timer fires inside the dialog's own event loop, records what the box shows and
 * presses a button. Assertions then follow on the recorded values, since the box may be gone once
 * the call returns. Placement is also checked without dialogs, by plain arithmetic on points and
 * sizes. The pixel numbers in the tests depend on the monitor layout given in ScreenConfig.
 */
#include "ui/MsgDialogs.h"

#include "i18n/Translate.h"
#include "language/Catalogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

// Two monitors side by side, the right one smaller and lower in height:
//   A: (0, 0) 1024 x 768        B: (1024, 0) 800 x 600
// The offscreen platform reports the whole screen as the work area.
static const char ScreenConfig[] = R"({
  "synchronousWindowSystemEvents": true,
  "windowFrameMargins": false,
  "screens": [
    {"name": "A", "x": 0, "y": 0, "width": 1024, "height": 768,
     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "B", "x": 1024, "y": 0, "width": 800, "height": 600,
     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
  ]
})";

namespace {

// Goes through the top-level widgets rather than asking for the active modal widget, because a
// timed box is not modal and would be missed. Hidden boxes are skipped: one that is closed but not
// yet deleted is still in the list and must not be taken for the next box.
QMessageBox *visibleMessageBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Runs inspect on the next message box that appears, then presses the
// given button of it (the default button when none is given).
void onNextBox(std::function<void(QMessageBox *)> inspect,
    std::optional<QMessageBox::StandardButton> press = std::nullopt)
{
    // On the heap because this function returns before the dialog opens; the timer first fires in
    // the event loop that the dialog runs.
    auto *poll = new QTimer;
    poll->setInterval(10);
    // The timer pointer, inspect and press are captured by value, as the arguments are gone when
    // the timer fires. What inspect itself captures by reference has to live until the box is
    // answered.
    QObject::connect(poll, &QTimer::timeout, [poll, inspect, press] {
        QMessageBox *box = visibleMessageBox();
        // No box yet: the timer keeps running and looks again 10 ms later.
        if (!box)
            return;
        // Stopped before inspect and the click, so that a further tick cannot handle the same box
        // twice. The deletion is deferred because this code runs inside the timer's own signal.
        poll->stop();
        poll->deleteLater();
        inspect(box);
        // Null when the box has no such button or no default button; the first button then stands
        // in, so that a box without a default, as in the noneOfTheThree case, still gets closed
        // and the test does not hang.
        QAbstractButton *button = press ? box->button(*press) : box->defaultButton();
        if (!button)
            button = box->buttons().value(0);
        button->click();
    });
    poll->start();
}

// Counts hidden boxes as well, unlike visibleMessageBox: the question here is whether the dialog
// object was destroyed, not whether it was closed.
bool anyMessageBoxLeft()
{
    // A box released with deleteLater would otherwise still be listed, as no event loop runs
    // between the dialog's return and this check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(widget))
            return true;
    }
    return false;
}

// One placement: a box of the given size wanted at point, and the top-left corner expected after
// fitting, both in coordinates that span the two monitors.
struct FitCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char *name;
    QPoint point;
    QSize size;
    QPoint expected;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const FitCase &c, std::ostream *os)
{
    *os << c.name;
}

class FitToWorkAreaTest : public testing::TestWithParam<FitCase>
{ };

} // namespace

// Guards the numbers used elsewhere: if the platform ignored the configuration, this test would
// tell why the placement tests fail with it.
TEST(MsgDialogsScreens, offscreenMonitorsAreConfigured)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // Stops the test here, because the lines below index both screens.
    ASSERT_EQ(screens.size(), 2);
    EXPECT_EQ(screens[0]->availableGeometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(screens[1]->availableGeometry(), QRect(1024, 0, 800, 600));
}

TEST_P(FitToWorkAreaTest, movesInsideNearestMonitor)
{
    const FitCase &c = GetParam();
    // FitToWorkArea takes the position by reference and changes it in place, so it needs variables
    // of its own.
    int x = c.point.x();
    int y = c.point.y();
    FitToWorkArea(x, y, c.size.width(), c.size.height());
    EXPECT_EQ(QPoint(x, y), c.expected);
}

// Moving inside leaves 20 pixels at the right and 30 at the bottom: 900 + 200 passes 1024, so x
// becomes 1024 - 200 - 20 = 804, and y = 700 becomes 768 - 100 - 30 = 638. When the box is too
// large the left or top margin wins: 1824 - 900 - 20 = 904 lies left of monitor B, so x becomes
// 1024 + 20 = 1044. The point (1100, 700) is on neither monitor; it lies about 76 pixels right of
// A but 100 below B, so A's limits apply.
INSTANTIATE_TEST_SUITE_P(Cases, FitToWorkAreaTest,
    testing::Values(FitCase{"insideStaysPut", {100, 100}, {200, 100}, {100, 100}},
        FitCase{"exactlyAtRightEdgeStaysPut", {824, 100}, {200, 100}, {824, 100}},
        FitCase{"pastRightEdgeKeeps20Pixels", {900, 100}, {200, 100}, {804, 100}},
        FitCase{"pastBottomEdgeKeeps30Pixels", {100, 700}, {200, 100}, {100, 638}},
        FitCase{"negativeXOnlyGoes20Inside", {-50, 100}, {200, 100}, {20, 100}},
        FitCase{"negativeYOnlyGoes20Inside", {100, -40}, {200, 100}, {100, 20}},
        FitCase{"secondMonitorBottomEdge", {1100, 550}, {200, 100}, {1100, 470}},
        FitCase{"beyondAllMonitorsUsesNearest", {2000, 100}, {200, 100}, {1604, 100}},
        FitCase{"widerThanWorkAreaStartsAtLeftEdge", {1100, 100}, {900, 100}, {1044, 100}},
        FitCase{"higherThanWorkAreaStartsAtTopEdge", {100, 100}, {200, 800}, {100, 20}},
        FitCase{"belowSmallMonitorNearestIsTheTallOne", {1100, 700}, {200, 100}, {804, 638}}),
    [](const testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

// The button sits two levels deep, so the position has to add up the offsets of button, panel and
// window: 280 + 245 + 40 + 31 = 596 and 108 + 25 + 45 + 31 = 209. The corner is left plus width,
// one pixel beyond what QRect::right() gives.
TEST(BottomRightPos, cornerOfChildInScreenCoordinates)
{
    QWidget window;
    window.setGeometry(280, 108, 359, 289);
    auto *panel = new QWidget(&window);
    panel->setGeometry(245, 25, 111, 116);
    auto *button = new QPushButton(panel);
    button->setGeometry(40, 45, 31, 31);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(BottomRightPos(button), QPoint(280 + 245 + 40 + 31, 108 + 25 + 45 + 31));
    // The second argument is added to the corner, negative values included: (596 - 5, 209 + 7) =
    // (591, 216).
    EXPECT_EQ(BottomRightPos(button, QPoint(-5, 7)), QPoint(280 + 245 + 40 + 31 - 5, 108 + 25 + 45 + 31 + 7));
}

// The window is never shown, so its geometry alone must be enough: 10 + 30 + 1 = 41 and 20 + 40 +
// 2 = 62.
TEST(BottomRightPos, windowWithoutParentUsesItsOwnPlace)
{
    QWidget window;
    window.setGeometry(10, 20, 30, 40);
    EXPECT_EQ(BottomRightPos(&window, QPoint(1, 2)), QPoint(41, 62));
}

// No onNextBox here: nothing presses a button, so the call can return only by running out. A value
// of 0 in the place of the 1 asks for a modal box, as further tests do.
TEST(ShowMessageAt, timedDialogClosesItselfWithOk)
{
    // Yes and No only: the run-out result is still that of OK.
    const auto result = ShowMessageAt("Timed", "Closes by itself", QMessageBox::Question,
        QMessageBox::Yes | QMessageBox::No, CenterPos, 1, DialogMonitor::Primary);
    EXPECT_EQ(result, QMessageBox::Ok);
    EXPECT_FALSE(anyMessageBoxLeft());
}

TEST(ShowMessageAt, timedDialogReturnsPressedButton)
{
    // No is neither the default button, which would be Yes, nor the run-out result, which is Ok,
    // so getting it back proves that the press was passed on.
    onNextBox([](QMessageBox *) {}, QMessageBox::No);
    const auto result = ShowMessageAt("Timed", "Press No", QMessageBox::Question,
        QMessageBox::Yes | QMessageBox::No, CenterPos, 30, DialogMonitor::Primary);
    EXPECT_EQ(result, QMessageBox::No);
    EXPECT_FALSE(anyMessageBoxLeft());
}

TEST(ShowMessageAt, timedDialogLetsOtherWindowsTakeInput)
{
    QWidget window;
    window.setGeometry(0, 0, 200, 100);
    auto *button = new QPushButton("Command", &window);
    // Covers x from 10 to 109 and y from 10 to 39, so the click sent to (60, 25) below hits it.
    button->setGeometry(10, 10, 100, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    // The click goes through the window system, where a modal box would
    // block it.
    QTimer::singleShot(
        300, [&] { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(60, 25)); });
    ShowMessageAt(
        "Timed", "Waits", QMessageBox::Information, QMessageBox::Ok, CenterPos, 1, DialogMonitor::Primary);
    // Exactly one: the click arrived while the box was up, and it was not delivered twice.
    EXPECT_EQ(clicks, 1);
}

TEST(ShowMessageAt, modalDialogReturnsPressedButton)
{
    // Cancel is chosen because Ok would be the default; a result taken from the default button
    // would show up as a failure.
    onNextBox([](QMessageBox *) {}, QMessageBox::Cancel);
    const auto result = ShowMessageAt("", "Press Cancel", QMessageBox::Warning,
        QMessageBox::Ok | QMessageBox::Cancel, CenterPos, 0, DialogMonitor::Primary);
    EXPECT_EQ(result, QMessageBox::Cancel);
    EXPECT_FALSE(anyMessageBoxLeft());
}

// A set of buttons and the one that ShowMessageAt should make the default. The set is a bit mask,
// so the order in which a case writes its buttons carries no meaning.
struct DefaultCase
{
    const char *name;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton expected; // NoButton: none is the default
};

void PrintTo(const DefaultCase &c, std::ostream *os)
{
    *os << c.name;
}

// Has its own fixture class because a fixture is tied to one parameter type, here DefaultCase.
class DefaultButtonTest : public testing::TestWithParam<DefaultCase>
{ };

TEST_P(DefaultButtonTest, chosenFromButtons)
{
    const DefaultCase &c = GetParam();
    QMessageBox::StandardButton seen = QMessageBox::NoButton;
    // The default has to be read while the box is open. If there is none, seen keeps NoButton,
    // which is what the case without a default expects.
    onNextBox([&seen](QMessageBox *box) {
        if (QPushButton *button = box->defaultButton())
            seen = box->standardButton(button);
    });
    ShowMessageAt("", "Default", QMessageBox::Question, c.buttons, CenterPos, 0, DialogMonitor::Primary);
    EXPECT_EQ(seen, c.expected);
}

// The cases spell out a ranking: Ok before Yes, Yes before Retry, and no default when none of the
// three is present. Yes together with Ok therefore gives Ok, although Yes is written first.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultButtonTest,
    testing::Values(DefaultCase{"okAmongOthers", QMessageBox::Cancel | QMessageBox::Ok, QMessageBox::Ok},
        DefaultCase{"okBeforeYes", QMessageBox::Yes | QMessageBox::Ok, QMessageBox::Ok},
        DefaultCase{"yesWithoutOk", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes},
        DefaultCase{"retryWithoutOkOrYes", QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
            QMessageBox::Retry},
        DefaultCase{"noneOfTheThree", QMessageBox::Close | QMessageBox::Help, QMessageBox::NoButton}),
    [](const testing::TestParamInfo<DefaultCase> &info) { return std::string(info.param.name); });

TEST(ShowMessageAt, longCaptionWidensDialogAndKeepsLeftEdge)
{
    // Far wider than the message "Hi", so the caption decides the width. It must also leave the
    // box ending before x = 1024, or the box could be moved left as in nearRightEdgeMovesInside
    // and the check on the left edge would fail.
    const QString caption = QString("A rather long caption for a short message ").repeated(3);
    QPoint place;
    int width = 0;
    int needed = 0;
    QString title;
    onNextBox([&](QMessageBox *box) {
        place = box->pos();
        width = box->width();
        // Measured with the box's own font while the box exists; the 50 pixels are what the box
        // must add to the bare text width.
        needed = QFontMetrics(box->font()).horizontalAdvance(caption) + 50;
        title = box->windowTitle();
    });
    ShowMessageAt(caption, "Hi", QMessageBox::Information, QMessageBox::Ok, QPoint(100, 120), 0,
        DialogMonitor::Primary);
    EXPECT_EQ(title, caption);
    EXPECT_EQ(width, needed);
    EXPECT_EQ(place, QPoint(100, 120));
}

// Shows the same message twice, with a short caption and with an empty one; equal widths mean that
// the short caption did not stretch the box.
TEST(ShowMessageAt, shortCaptionLeavesWidth)
{
    int widthWithCaption = 0;
    int widthWithout = 0;
    const QString message = QString("A message that is wider than its caption, by far.");
    onNextBox([&](QMessageBox *box) { widthWithCaption = box->width(); });
    ShowMessageAt("Hi", message, QMessageBox::Information, QMessageBox::Ok, QPoint(100, 120), 0,
        DialogMonitor::Primary);
    onNextBox([&](QMessageBox *box) { widthWithout = box->width(); });
    ShowMessageAt(
        "", message, QMessageBox::Information, QMessageBox::Ok, QPoint(100, 120), 0, DialogMonitor::Primary);
    // Without this, two inspections that never ran would leave 0 and 0 and pass as equal.
    EXPECT_GT(widthWithCaption, 0);
    EXPECT_EQ(widthWithCaption, widthWithout);
}

TEST(InfoDialog, standardTitleAtPointAndOnTop)
{
    QString title;
    QPoint place;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool onTop = false;
    QString okText;
    // Copies everything out at once, the button's text included, because neither the box nor its
    // buttons can be asked after InfoDialog returns.
    onNextBox([&](QMessageBox *box) {
        title = box->windowTitle();
        place = box->pos();
        icon = box->icon();
        buttons = box->standardButtons();
        onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        okText = box->button(QMessageBox::Ok)->text();
    });
    EXPECT_EQ(InfoDialog(QPoint(300, 200), "Gridvane (Version 3.4)"), QMessageBox::Ok);
    EXPECT_EQ(title, "Information");
    EXPECT_EQ(place, QPoint(300, 200));
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(onTop);
    EXPECT_EQ(okText, "OK");
    EXPECT_FALSE(anyMessageBoxLeft());
}

// At x = 1010 just 14 pixels of monitor A are left. The check adds the frame's own width, so it
// holds for whatever size the text and font give: the right end must land on 1004, while y needs
// no change.
TEST(InfoDialog, nearRightEdgeMovesInside)
{
    QRect frame;
    onNextBox([&](QMessageBox *box) { frame = box->frameGeometry(); });
    InfoDialog(QPoint(1010, 100), "Near the edge");
    EXPECT_EQ(frame.x() + frame.width(), 1024 - 20);
    EXPECT_EQ(frame.y(), 100);
}

TEST(ErrorDialog, centredOnActiveWindowsMonitorWithCaption)
{
    QWidget window;
    // Starts at x = 1200, so it lies wholly on monitor B, which begins at 1024.
    window.setGeometry(1200, 100, 300, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Activation may arrive after exposure. ErrorDialog is called below without a monitor and goes
    // by the active window, so calling it too early could centre the box elsewhere.
    QTRY_VERIFY(QApplication::activeWindow() == &window);

    QString title;
    QRect frame;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    onNextBox([&](QMessageBox *box) {
        title = box->windowTitle();
        frame = box->frameGeometry();
        icon = box->icon();
        buttons = box->standardButtons();
    });
    ErrorDialog("Gridvane", "Error reading data from:\r\n/tmp/x.sud");
    EXPECT_EQ(title, "Gridvane");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Monitor B. A frame 400 wide, for example, would have to start at 1024 + (800 - 400) / 2 =
    // 1224; the integer division matches how an odd remainder is rounded.
    const QRect area(1024, 0, 800, 600);
    EXPECT_EQ(frame.x(), area.x() + (area.width() - frame.width()) / 2);
    EXPECT_EQ(frame.y(), area.y() + (area.height() - frame.height()) / 2);
}

// With no caption the title comes from the kind of dialog. Primary is passed so that the call does
// not depend on an active window.
TEST(ErrorDialog, emptyCaptionGivesStandardTitle)
{
    QString title;
    onNextBox([&](QMessageBox *box) { title = box->windowTitle(); });
    ErrorDialog("", "Something failed", DialogMonitor::Primary);
    EXPECT_EQ(title, "Error");
}

TEST(ShowMessageAt, titleAndButtonsFollowProgramLanguage)
{
    // Both domains are needed: one for the program's own texts such as the title, the other, added
    // as a library domain, for Qt's button texts.
    for (const char *domain : {"default", "gridvane-qt"})
        bindTextDomain(QString::fromLatin1(domain));
    addLibraryDomain("gridvane-qt");
    prepareMessageLocale();
    setCatalogLanguage("de");
    QString title;
    QString yes;
    QString no;
    onNextBox([&](QMessageBox *box) {
        title = box->windowTitle();
        yes = box->button(QMessageBox::Yes)->text();
        no = box->button(QMessageBox::No)->text();
    });
    ShowMessageAt("", "Frage", QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No, CenterPos, 0,
        DialogMonitor::Primary);
    // The language is shared by the whole process, and the InfoDialog and ErrorDialog tests that
    // run after this suite expect English titles and "OK".
    setCatalogLanguage("en");
    EXPECT_EQ(title, "Fehler");
    EXPECT_EQ(yes, "&Ja");
    EXPECT_EQ(no, "&Nein");
}

TEST(ButtonPictures, areResourcesBesideTheApplicationIcon)
{
    for (const char *name :
        {"start", "stop", "new", "load", "save", "print", "info", "quit", "reset", "gridvane"}) {
        const QString path = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
        QSvgRenderer renderer(path);
        EXPECT_TRUE(renderer.isValid()) << path.toStdString();
        // Wrapped for comparing the characters; plain pointers would compare addresses. The
        // application icon is left out of the size check, which holds the button pictures to a 20
        // x 20 view box.
        if (QLatin1String(name) != QLatin1String("gridvane")) {
            EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 20, 20)) << path.toStdString();
        }
    }
}

int main(int argc, char *argv[])
{
    // Declared first so that the directory with the configuration outlives the application object.
    QTemporaryDir dir;
    const QString configName = dir.filePath("screens.json");
    QFile config(configName);
    // A failed write returns -1. Running on without the configuration would make the placement
    // tests fail for a misleading reason.
    if (!config.open(QIODevice::WriteOnly) || config.write(ScreenConfig) < 0)
        return 1;
    // Flushes the text to disk before the platform plugin reads it.
    config.close();
    // Must come before QApplication, whose constructor picks the platform plugin and hands it the
    // configuration file.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + configName).toLocal8Bit());

    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
