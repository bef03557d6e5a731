/*
 * Drives the main window as a user does, through menu actions, buttons, keys and mouse clicks, and
 * reads the outcome from the board, the labels, the status text and the files on disk. The tests
 * on the MainWindow fixture each get a fresh window and a temporary folder of their own. A modal
 * dialog holds up the command that opens it, so a test first registers the answer and then
 * triggers the command; file dialogs take their answers from a prepared list. The click that
 * starts a solver run likewise returns when the run has ended, so checks during a run sit in timer
 * callbacks that are set beforehand.
 */
#include "ui/SuMain.h"
#include "UiTestSupport.h"
#include "common/PathUtils.h"
#include "engine/CellMark.h"
#include "support/SolverRunTestAccess.h"
#include "ui/BoardView.h"
#include "ui/MsgDialogs.h"
#include "ui/StatusBarPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include <sys/resource.h>

namespace {

// qqwing, one solution, solved in a few rounds.
const char EasyPuzzle[] = "....2.........69.........1....7.....2.691.73...3....59..7....6169.3.72.5.5...83..";

// 17 clues, about 1.5 million rounds: a run that lasts.
const char LongPuzzle[] = "..............1..2..3.2..4.....5..6..1.....2.7..8........7..3....2..6...5.......7";

// A file that cannot be opened gives an empty array, just as an empty file does, so a comparison
// with expected bytes fails instead of stopping the test.
QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The result is true when the whole array was taken. The QFile is closed as it goes out of scope,
// so the window under test can open the file as soon as this returns.
bool writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The nine data lines of an empty grid, as Save writes them.
QByteArray emptyRows()
{
    // Eight commas part nine empty fields. With CR LF a row is 10 bytes, so mid(10) on the result
    // drops exactly the first row, which the save tests replace with a row of their own.
    QByteArray rows;
    for (int i = 0; i < 9; ++i)
        rows += ",,,,,,,,\r\n";
    return rows;
}

// Answers the next message box and records its title and text.
struct SeenBox
{
    QString title;
    QString text;
    QPoint position;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Stays false when no message box came up. Tests assert it first, since the other fields then
    // still hold their defaults.
    bool seen = false;
};

// Only registers the answer, so it has to be called before the command that opens the box. The
// handler keeps a reference to seen, which must therefore live until that command has returned.
void answerNextBox(SeenBox &seen)
{
    onNextModal([&seen](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // A modal widget of another class is not answered here, and seen.seen stays false.
        if (!box)
            return;
        // Everything is read while the box is still open; the click at the end closes it and lets
        // the waiting command go on.
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.position = box->pos();
        box->button(QMessageBox::Ok)->click();
    });
}

// Answers the next input box with text (OK) or, with ok false, Cancel.
struct SeenInput
{
    QString title;
    QString label;
    QString initial;
    bool seen = false;
};

// Registers the answer before the dialog opens, as answerNextBox does. The text is captured by
// value because callers pass temporaries that are gone by the time the dialog appears, while seen
// is captured by reference and must outlive the command.
void answerNextInput(SeenInput &seen, const QString &text, bool ok = true)
{
    onNextModal([&seen, text, ok](QWidget *modal) {
        auto *input = qobject_cast<QInputDialog *>(modal);
        if (!input)
            return;
        seen.seen = true;
        seen.title = input->windowTitle();
        seen.label = input->labelText();
        // Read before setTextValue() below overwrites it: this is the text the window proposed,
        // not the test's answer.
        seen.initial = input->textValue();
        // With Cancel the text argument goes unused; tests pass a word such as "ignored" and then
        // check that it turned up nowhere.
        if (ok) {
            input->setTextValue(text);
            input->accept();
        } else {
            input->reject();
        }
    });
}

// The widget is rendered into an image instead of being read off the screen, so windows lying over
// it do not matter. The point is in the widget's coordinates, which match the image's pixels at a
// device pixel ratio of 1.
QRgb pixelOf(QWidget *widget, QPoint point)
{
    return widget->grab().toImage().pixel(point);
}

// googletest builds a new fixture object for each test, so no board, file list or setting passes
// from one test to the next through these members.
class MainWindow : public ::testing::Test
{
protected:
    // A fatal failure in SetUp() keeps the test body from running. Without an active window the
    // keyboard focus checks would all fail for a reason that has nothing to do with what they
    // test.
    void SetUp() override { ASSERT_TRUE(m_window.active); }

    TSuForm &form() { return *m_window.form; }
    // Writes a file into the test's own folder and returns its full path. A failed write is
    // recorded but does not end the test, since a function that returns a value cannot use
    // ASSERT_TRUE.
    QString fixture(const char *name, const QByteArray &bytes)
    {
        const QString fileName = m_files.filePath(QLatin1String(name));
        EXPECT_TRUE(writeBytes(fileName, bytes));
        return fileName;
    }
    // Goes the user's way through the Load command: the answer is queued first because trigger()
    // runs the command, file dialog included, before it returns. A test that expects an error box
    // must have called answerNextBox() before this.
    void load(const QString &fileName)
    {
        m_window.dialogs->answers.append(fileName);
        controlsOf(form()).itmLoad->trigger();
    }

    TestWindow m_window;
    // Declared after the window and so destroyed before it: the folder and its puzzle files are
    // already removed when the window is torn down.
    QTemporaryDir m_files;
};

// ---- the window as it first appears ----

TEST_F(MainWindow, firstStartShowsTheDesignState)
{
    // Nothing is done to the window before these checks, so they describe a start without a stored
    // position, a loaded file or a recent-file list.
    EXPECT_EQ(form().windowTitle(), "Gridvane");
    EXPECT_EQ(form().pos(), QPoint(280, 108));
    EXPECT_EQ(form().centralWidget()->size(), QSize(359, 289));
    EXPECT_FALSE(form().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(controlsOf(form()).itmList->menuAction()->isVisible());
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "New puzzle");
    EXPECT_TRUE(controlsOf(form()).lblFile->toolTip().isEmpty());
    EXPECT_FALSE(controlsOf(form()).btnReset->isEnabled());
    EXPECT_FALSE(controlsOf(form()).btnStop->isEnabled());
    EXPECT_TRUE(statusOf(form()).isEmpty());
    EXPECT_FALSE(stateOf(form()).DataLoaded);
    // The focus arrives with events that are handled after the window is shown, so it is waited
    // for; the checks of the open editor below rely on it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return controlsOf(form()).Feld->editor()->hasFocus(); }));
    EXPECT_TRUE(controlsOf(form()).Feld->editorOpen());
    EXPECT_EQ(controlsOf(form()).Feld->editor()->geometry(), controlsOf(form()).Feld->cellRect(0, 0));
    EXPECT_FALSE(controlsOf(form()).cbStep->isChecked());
}

TEST_F(MainWindow, windowIsItsClientAreaBelowTheMeasuredMenuBar)
{
    // The bar's height depends on font and style, so it is measured and not written down as a
    // number. With a bar of 22 pixels, for example, the window would have to be 289 + 22 = 311
    // pixels high.
    const int menuHeight = controlsOf(form()).MainMenu->sizeHint().height();
    EXPECT_EQ(controlsOf(form()).MainMenu->geometry(), QRect(0, 0, 359, menuHeight));
    EXPECT_EQ(form().centralWidget()->geometry(), QRect(0, menuHeight, 359, 289));
    // A fixed size tells the window manager one size only.
    EXPECT_EQ(form().minimumSize(), QSize(359, 289 + menuHeight));
    EXPECT_EQ(form().maximumSize(), form().minimumSize());
    EXPECT_EQ(form().size(), form().minimumSize());
}

// The controls of the client area, each a widget of its own on the screen.
const char *const ClientControls[] = {"lblFile", "pnlFeld", "Feld", "paButtons", "btnClear", "btnLoad",
    "btnSave", "btnPrint", "btnInfo", "btnQuit", "btnReset", "btnStop", "cbStep", "btnStart", "StatusBar"};

// What the user sees of the layout: every control shows whole, inside its
// panel and the client area, and no control covers another.
TEST_F(MainWindow, controlsNeitherOverlapNorLeaveTheClientArea)
{
    // Works on two kinds of coordinates: geometry() counts from a control's own parent and serves
    // for the check against the panel, while the places gathered for the comparison are all mapped
    // to the client area.
    QWidget *client = form().centralWidget();
    const QRect clientArea = client->rect();
    std::vector<std::pair<QWidget *, QRect>> controls;
    for (const char *name : ClientControls) {
        auto *control = form().findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(control->isVisible()) << name;
        EXPECT_FALSE(control->geometry().isEmpty()) << name;
        EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
            << name << " leaves its panel";
        // Controls in different panels can be compared only in one common system, so the top left
        // corner is mapped up to the client area; the size needs no conversion.
        const QRect place(control->mapTo(client, QPoint(0, 0)), control->size());
        EXPECT_TRUE(clientArea.contains(place)) << name << " leaves the client area";
        controls.emplace_back(control, place);
    }
    // A control may lie only on the panel that holds it.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Starting j behind i compares each pair once and no control with itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const auto &[a, aPlace] = controls[i];
            const auto &[b, bPlace] = controls[j];
            // A control always intersects the panel that contains it, as Feld does with pnlFeld,
            // so such pairs are passed over.
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            EXPECT_FALSE(aPlace.intersects(bPlace))
                << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
        }
    }
    // The status bar runs along the whole bottom edge.
    const QRect statusBar = controls.back().second;
    // The last entry is the status bar because ClientControls names it last; a name added behind
    // it would be measured here in its place.
    EXPECT_EQ(statusBar.left(), clientArea.left());
    EXPECT_EQ(statusBar.right(), clientArea.right());
    EXPECT_EQ(statusBar.bottom(), clientArea.bottom());
}

// The board is 228 pixels square (nine cells of 24 pixels, the lines between
// them and its border), and the blue panel shows as a 5-pixel frame around it
// on every side.
TEST_F(MainWindow, boardStandsInAFivePixelBlueFrame)
{
    auto *panel = form().findChild<QWidget *>(QStringLiteral("pnlFeld"));
    auto *board = form().findChild<QWidget *>(QStringLiteral("Feld"));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->size(), QSize(228, 228));
    // The panel must be exactly the board plus 5 pixels on each side, 228 + 10 = 238 in both
    // directions. A board of the right size in the wrong place fails here too.
    EXPECT_EQ(board->geometry(), panel->rect().adjusted(5, 5, -5, -5));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(0, 120, 179));
}

struct ControlCase
{
    const char *name;
    // Compared for buttons only, the check box among them; an empty string demands that the button
    // shows no text.
    const char *caption;
    const char *hint;
    int tag; // -1: a control outside the button panel, which has no tag
};

// googletest uses this operator to print the parameter of a failed case; without it the report
// would show the struct's raw bytes.
std::ostream &operator<<(std::ostream &out, const ControlCase &c)
{
    return out << c.name;
}

// Does not build on MainWindow, because the fixture has to take a parameter; the test body
// therefore creates its own window and checks itself that it is active.
class ControlTexts : public ::testing::TestWithParam<ControlCase>
{ };

TEST_P(ControlTexts, carryTheirCaptionHintAndTag)
{
    TestWindow window;
    ASSERT_TRUE(window.active);
    const ControlCase &c = GetParam();
    auto *control = window.form->findChild<QWidget *>(QLatin1String(c.name));
    ASSERT_NE(control, nullptr);
    // QAbstractButton is the common base of QPushButton and QCheckBox, so cbStep's caption is
    // checked along with those of the push buttons.
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        EXPECT_EQ(button->text(), c.caption);
    }
    EXPECT_EQ(control->toolTip(), c.hint);
    // A negative tag in the table skips the check. It must not be compared, since toInt() of a
    // property that was never set gives 0, not -1.
    if (c.tag >= 0) {
        EXPECT_EQ(control->property("tag").toInt(), c.tag);
    }
}

// The last argument names each case after its control, so a failure or a filter shows btnClear
// instead of an index. googletest requires these names to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ControlTexts,
    ::testing::Values(ControlCase{"btnClear", "", "New puzzle", 0},
        ControlCase{"btnLoad", "", "Load puzzle", 0}, ControlCase{"btnSave", "", "Save puzzle", 0},
        ControlCase{"btnPrint", "", "Print selected Sudoku files", 0}, ControlCase{"btnInfo", "", "", 1},
        ControlCase{"btnQuit", "", "Quit program", 0}, ControlCase{"btnReset", "Reset", "", 0},
        ControlCase{"btnStop", "Stop", "", -1}, ControlCase{"cbStep", "Single Step", "", -1},
        ControlCase{"btnStart", "Solve", "", -1}),
    [](const auto &info) { return std::string(info.param.name); });

struct MenuCase
{
    const char *name;
    const char *caption;
    // An empty sequence is a demand as well: the item must have no shortcut.
    QKeySequence shortcut;
};

// The items are found by object name, so renaming an action breaks this test even if the menu
// looks the same. The texts include the ampersand that marks the access key.
TEST_F(MainWindow, menuItemsCarryTheirCaptionsAndShortcuts)
{
    const MenuCase items[] = {
        {"itmNew", "&New", QKeySequence("Ctrl+N")},
        {"itmLoad", "&Load", QKeySequence("Ctrl+L")},
        {"itmSave", "&Save", QKeySequence("Ctrl+S")},
        {"itmTitel", "&Title", QKeySequence("Ctrl+T")},
        {"irmPrint", "&Print", {}},
        {"itmQuit", "&Quit", {}},
        {"itmStart", "&Start", QKeySequence("Ctrl+V")},
        {"itmReset", "&Reset", QKeySequence("Ctrl+R")},
        {"itmPrinterSet", "&Printer", {}},
        {"itmEnglish", "&English", {}},
        {"itmGerman", "&German", {}},
        {"itmInfo", "&Info", QKeySequence("Ctrl+I")},
    };
    for (const MenuCase &item : items) {
        auto *action = form().findChild<QAction *>(QLatin1String(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), item.caption) << item.name;
        EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
    }
    QStringList topLevel;
    for (QAction *action : controlsOf(form()).MainMenu->actions())
        topLevel << action->text();
    EXPECT_EQ(topLevel, QStringList({"&Puzzle", "&Solve", "P&references", "&Info"}));
    EXPECT_EQ(controlsOf(form()).itmList->title(), "Load &from list");
    EXPECT_EQ(controlsOf(form()).itmLanguage->title(), "L&anguage");
}

// The items of the menus in their order, the Parts' items with the added
// ones in their places: "-" a separator, a submenu by its menu's name.
TEST_F(MainWindow, menusHoldTheirItemsInTheirPlaces)
{
    // A submenu is known by its QMenu, so the entry's own action is asked for its menu first and
    // only a plain item is listed by its action's name.
    const auto names = [](const QMenu *menu) {
        QStringList list;
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator())
                list << QStringLiteral("-");
            else if (action->menu())
                list << action->menu()->objectName();
            else
                list << action->objectName();
        }
        return list;
    };
    // The lists are compared whole and in order, so an item that is added, moved or removed has to
    // be entered here at the same place.
    EXPECT_EQ(names(controlsOf(form()).itmPuzzle),
        QStringList({"itmNew", "randomPuzzleMenu", "itmLoad", "itmList", "itmSave", "-", "itmTitel",
            "copyPuzzleItem", "pastePuzzleItem", "undoItem", "redoItem", "fillCandidatesItem",
            "candidateToggleMenu", "-", "irmPrint", "printRandomItem", "-", "itmQuit"}));
    EXPECT_EQ(names(controlsOf(form()).itmSolve),
        QStringList({"itmStart", "itmReset", "-", "itmCheck", "itmHint"}));
    EXPECT_EQ(names(controlsOf(form()).itmPrefs),
        QStringList({"itmPrinterSet", "itmLanguage", "sizeMenu", "candidatesItem", "showMistakesItem",
            "digitFilterItem"}));
}

TEST_F(MainWindow, aDigitThatReachesTheWindowBeforeTheBoardHasTheFocusGoesToTheBoard)
{
    // The first focus is awaited before it is taken away; arriving later, it would undo the
    // clearFocus() below and the key would take the ordinary way through the editor.
    ASSERT_TRUE(waitUntil([&] { return controlsOf(form()).Feld->editor()->hasFocus(); }));
    controlsOf(form()).Feld->setCurrentCell(2, 1);
    // As a closing dialog leaves it: the window is active, no control has
    // the focus yet.
    QApplication::focusWidget()->clearFocus();
    ASSERT_EQ(form().focusWidget(), nullptr);
    // The key goes to the native window handle and not to a widget. QTest::keyClick() on the
    // editor would deliver it straight to the editor and skip the path that is tested here.
    QTest::keyClick(form().windowHandle(), Qt::Key_5, Qt::NoModifier);
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(2, 1), "5");
    EXPECT_TRUE(controlsOf(form()).Feld->editor()->hasFocus());
    EXPECT_TRUE(controlsOf(form()).Feld->board().entered(2, 1));
    // Enter goes on to the next cell, as it does on the board, and a key
    // that the board passes on ends there.
    QApplication::focusWidget()->clearFocus();
    QTest::keyClick(form().windowHandle(), Qt::Key_Return, Qt::NoModifier);
    // Enter moved the current cell from (2, 1) to (3, 1), the cell that the refused keys below
    // must leave empty.
    EXPECT_EQ(controlsOf(form()).Feld->currentCol(), 3);
    QApplication::focusWidget()->clearFocus();
    QTest::keyClick(form().windowHandle(), Qt::Key_F5, Qt::NoModifier);
    QTest::keyClick(form().windowHandle(), Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(3, 1), "");
}

TEST_F(MainWindow, tabWalksTheControlsInTheirKeyboardOrder)
{
    // Tab passes over disabled controls, and Reset and Stop are disabled in a fresh window. They
    // are enabled by hand so that the whole order can be seen.
    controlsOf(form()).btnReset->setEnabled(true);
    controlsOf(form()).btnStop->setEnabled(true);
    controlsOf(form()).btnPrint->setEnabled(true); // disabled on a machine without a printer
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlsOf(form()).Feld->editor()->hasFocus(); }));
    QStringList order;
    // Ten controls follow the board's editor, so the eleventh Tab must come round to the editor
    // again and close the circle.
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The focus widget is asked for anew after each key, since the next Tab has to go to the
        // control that has just received the focus.
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order,
        QStringList({"btnStart", "btnStop", "cbStep", "btnClear", "btnLoad", "btnSave", "btnReset",
            "btnPrint", "btnInfo", "btnQuit", "FeldEditor"}));
}

// ---- editing state and run state ----

TEST_F(MainWindow, enableControlsSwitchesBetweenEditingAndRunState)
{
    // The switch is called directly, without a solver run, so what is checked here is the effect
    // of EnableControls() alone.
    hostOf(form()).EnableControls(false);
    EXPECT_FALSE(controlsOf(form()).Feld->editorState());
    EXPECT_FALSE(controlsOf(form()).Feld->editor()->isVisible());
    for (QPushButton *button :
        {controlsOf(form()).btnClear, controlsOf(form()).btnLoad, controlsOf(form()).btnSave,
            controlsOf(form()).btnPrint, controlsOf(form()).btnQuit, controlsOf(form()).btnReset})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // Solve stays enabled in the run state because a click on it advances a paused single-step run
    // by one round.
    EXPECT_TRUE(controlsOf(form()).btnInfo->isEnabled());
    EXPECT_TRUE(controlsOf(form()).btnStart->isEnabled());
    EXPECT_TRUE(controlsOf(form()).btnStop->isEnabled());
    EXPECT_FALSE(controlsOf(form()).cbStep->isEnabled());
    // With the editor hidden the board itself must hold the focus, or the keyboard would be left
    // without a target in the window.
    EXPECT_TRUE(controlsOf(form()).Feld->hasFocus());

    hostOf(form()).EnableControls(true);
    // The Print button is missing from this list because its state depends on the printer and not
    // on the argument alone.
    for (QPushButton *button : {controlsOf(form()).btnClear, controlsOf(form()).btnLoad,
             controlsOf(form()).btnSave, controlsOf(form()).btnQuit, controlsOf(form()).btnReset,
             controlsOf(form()).btnInfo, controlsOf(form()).btnStart})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    // Without a printer the Print button stays disabled.
    EXPECT_EQ(controlsOf(form()).btnPrint->isEnabled(), !stateOf(form()).PrtName.isEmpty());
    EXPECT_FALSE(controlsOf(form()).btnStop->isEnabled());
    EXPECT_TRUE(controlsOf(form()).cbStep->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return controlsOf(form()).Feld->editor()->hasFocus(); }));
}

// ---- the board view ----

struct ColourCase
{
    const char *name;
    // The first three flags and the mark are the four arguments of cellBackground(), in the order
    // of its parameters.
    bool editorState;
    bool run;
    bool step;
    int mark;
    QColor background;
};

// Needs no window, as both colour functions work on their arguments alone. The cases show the
// precedence: the editing state gives white whatever the mark; a run without single step gives
// red; in single step Recent (green) goes before Sure (yellow), and a cell with neither stays red,
// even if it is Given.
TEST(FeldDrawCell, choosesTheBackgroundByStateAndMark)
{
    const QColor white(255, 255, 255), red(255, 200, 200), green(185, 255, 185), yellow(255, 255, 149);
    const ColourCase cases[] = {
        {"editing, recent mark", true, false, false, CellMark::Recent, white},
        {"editing during a run", true, true, true, CellMark::Sure, white},
        {"run", false, true, false, CellMark::Recent | CellMark::Sure, red},
        {"single step, recent", false, true, true, CellMark::Recent | CellMark::Sure, green},
        {"single step, sure", false, true, true, CellMark::Sure | CellMark::Given, yellow},
        {"single step, no mark", false, true, true, 0, red},
        {"single step, given only", false, true, true, CellMark::Given, red},
        {"after the run", false, false, true, CellMark::Recent, yellow},
    };
    for (const ColourCase &c : cases)
        EXPECT_EQ(cellBackground(c.editorState, c.run, c.step, c.mark), c.background) << c.name;
    // The text colour follows the Given mark: red with it, black without it, although Sure is set
    // in both calls.
    EXPECT_EQ(cellTextColor(CellMark::Given | CellMark::Sure), QColor(255, 0, 0));
    EXPECT_EQ(cellTextColor(CellMark::Sure | CellMark::Recent), QColor(0, 0, 0));
}

TEST_F(MainWindow, boardIsDrawnWithBlueFrameAndBoxLines)
{
    const QColor blue(0, 120, 179);
    EXPECT_EQ(QColor(pixelOf(controlsOf(form()).pnlFeld, {2, 2})), blue);
    BoardView *feld = controlsOf(form()).Feld;
    const QImage image = feld->grab().toImage();
    // QRect::right() is the last column inside the rectangle. A cell 24 pixels wide that begins at
    // column 0 has right() 23, so a thin line lies at 24, outside the cell, while a box line
    // covers 23 and 24 and takes the cell's last column.
    const QRect c2 = feld->cellRect(2, 4); // right of it a box line
    const QRect c1 = feld->cellRect(1, 4); // right of it a thin line
    EXPECT_EQ(QColor(image.pixel(c2.right(), c2.center().y())), blue);
    EXPECT_EQ(QColor(image.pixel(c2.right() + 1, c2.center().y())), blue);
    EXPECT_EQ(QColor(image.pixel(c2.right() - 1, c2.center().y())), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(c1.right(), c1.center().y())), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(c1.right() + 1, c1.center().y())), blue);
    // The same holds downwards: a box line takes the bottom row of pixels of the cell above it,
    // and the row before that is still white.
    const QRect r2 = feld->cellRect(4, 2); // below it a box line
    EXPECT_EQ(QColor(image.pixel(r2.center().x(), r2.bottom())), blue);
    EXPECT_EQ(QColor(image.pixel(r2.center().x(), r2.bottom() + 1)), blue);
    EXPECT_EQ(QColor(image.pixel(r2.center().x(), r2.bottom() - 1)), QColor(Qt::white));
}

TEST_F(MainWindow, givenDigitsAreRedAndOthersBlack)
{
    BoardView *feld = controlsOf(form()).Feld;
    // Both cells get the same digit, so any difference in colour can come only from the mark set
    // on the first one.
    feld->board().SetCellText(4, 4, "8");
    feld->board().SetCellMark(4, 4, CellMark::Given | CellMark::Sure);
    feld->board().SetCellText(6, 6, "8");
    // The most saturated pixel of the digit: its ink, not its smoothed edge.
    const auto inkOf = [&](int col, int row) {
        const QImage image = feld->grab().toImage();
        const QRect cell = feld->cellRect(col, row);
        // Starting from white means that a cell without any ink returns white and fails the checks
        // below.
        QColor ink(Qt::white);
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c(image.pixel(x, y));
                // The darkest pixel wins, measured by the sum of its channels: full red (255, 0,
                // 0) has 255, a smoothed edge such as (255, 128, 128) has 511 and white has 765.
                if (c.red() + c.green() + c.blue() < ink.red() + ink.green() + ink.blue())
                    ink = c;
            }
        }
        return ink;
    };
    const QColor given = inkOf(4, 4);
    // The bounds leave room for font smoothing, so the ink need not reach the exact colour of
    // cellTextColor().
    EXPECT_GT(given.red(), 200);
    EXPECT_LT(given.green(), 60);
    const QColor other = inkOf(6, 6);
    EXPECT_LT(other.red(), 60);
    EXPECT_LT(other.green(), 60);
}

struct EnterCase
{
    int col, row, nextCol, nextRow;
};

TEST_F(MainWindow, enterWalksRowByRowAndWraps)
{
    // The cases are a step within a row, the step into the last column, the change to the next row
    // and the jump from the last cell back to the first.
    const EnterCase cases[] = {{0, 0, 1, 0}, {7, 2, 8, 2}, {8, 3, 0, 4}, {8, 8, 0, 0}};
    for (const EnterCase &c : cases) {
        controlsOf(form()).Feld->setCurrentCell(c.col, c.row);
        // The key is sent to the editor, which covers the current cell, and the editor must then
        // have moved along to the new cell.
        QTest::keyClick(controlsOf(form()).Feld->editor(), Qt::Key_Return);
        EXPECT_EQ(controlsOf(form()).Feld->currentCol(), c.nextCol) << c.col << "," << c.row;
        EXPECT_EQ(controlsOf(form()).Feld->currentRow(), c.nextRow) << c.col << "," << c.row;
        EXPECT_EQ(controlsOf(form()).Feld->editor()->geometry(),
            controlsOf(form()).Feld->cellRect(c.nextCol, c.nextRow));
    }
}

TEST_F(MainWindow, arrowsAndClicksMoveTheCurrentCell)
{
    QLineEdit *editor = controlsOf(form()).Feld->editor();
    // From (0, 0) one step right and two down lead to (1, 2).
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(
        QPoint(controlsOf(form()).Feld->currentCol(), controlsOf(form()).Feld->currentRow()), QPoint(1, 2));
    // The first Left reaches column 0 and the second has no effect: arrows stop at the edge and do
    // not wrap as Enter does. Up then leads to (0, 1).
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(
        QPoint(controlsOf(form()).Feld->currentCol(), controlsOf(form()).Feld->currentRow()), QPoint(0, 1));
    QTest::mouseClick(
        controlsOf(form()).Feld, Qt::LeftButton, {}, controlsOf(form()).Feld->cellRect(6, 7).center());
    EXPECT_EQ(
        QPoint(controlsOf(form()).Feld->currentCol(), controlsOf(form()).Feld->currentRow()), QPoint(6, 7));
    EXPECT_EQ(editor->geometry(), controlsOf(form()).Feld->cellRect(6, 7));
}

TEST_F(MainWindow, editorTakesOneDigitAndRefusesOtherCharacters)
{
    QLineEdit *editor = controlsOf(form()).Feld->editor();
    // In a Qt input mask, 9 stands for a digit that may be left out. A mask that requires the
    // digit would make every empty cell unacceptable input.
    EXPECT_EQ(controlsOf(form()).Feld->FeldGetEditMask(0, 0), "9");
    // One optional digit: an empty cell is complete input.
    EXPECT_TRUE(editor->hasAcceptableInput());
    EXPECT_EQ(editor->text(), "");
    QTest::keyClicks(editor, "a");
    EXPECT_TRUE(controlsOf(form()).Feld->board().GetCellText(0, 0).isEmpty());
    // The second digit finds the cell full and is dropped; it neither replaces the 5 nor moves on
    // to the next cell.
    QTest::keyClicks(editor, "57");
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(0, 0), "5");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "0");
    // A typed 0 is kept as the text "0" and is not turned into an empty cell.
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(1, 0), "0");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "-+x ");
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(2, 0), "");
    // A digit typed and taken back leaves the cell empty, not blank.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "4");
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(3, 0), "4");
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(3, 0), "");
    EXPECT_TRUE(editor->hasAcceptableInput());
}

TEST_F(MainWindow, focusLeavingClosesTheEditorAndKeepsTheDigit)
{
    QLineEdit *editor = controlsOf(form()).Feld->editor();
    controlsOf(form()).Feld->setCurrentCell(3, 3);
    QTest::keyClicks(editor, "7");
    // Moving the focus within the window takes effect at once, so the editor's state can be
    // checked without waiting.
    controlsOf(form()).cbStep->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(controlsOf(form()).Feld->editingOption());
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(3, 3), "7");
    // The focus is given to the board, and the board is expected to reopen the editor on the
    // current cell and pass the focus on to it, with the digit still there.
    controlsOf(form()).Feld->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->text(), "7");
}

TEST_F(MainWindow, aCommandWithADialogLeavesTheFocusInTheView)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlsOf(form()).Feld->editor()->hasFocus(); }));
    controlsOf(form()).Feld->setCurrentCell(4, 2);
    SeenInput seen;
    answerNextInput(seen, "Title");
    // The whole Title command runs inside this call: the handler registered above answers the
    // input box before keyClick() returns.
    QTest::keyClick(controlsOf(form()).Feld->editor(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(seen.seen);
    // The offscreen platform has no window manager to activate the window
    // again once the dialog has gone.
    EXPECT_EQ(form().focusWidget(), controlsOf(form()).Feld->editor());
    // focusWidget() names the widget that gets the keys once the window is active, so it can be
    // checked before this line; hasFocus() becomes true only after the activation.
    form().activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return controlsOf(form()).Feld->editor()->hasFocus(); }));
    EXPECT_TRUE(controlsOf(form()).Feld->editor()->isVisible());
    EXPECT_EQ(controlsOf(form()).Feld->editor()->geometry(), controlsOf(form()).Feld->cellRect(4, 2));
}

TEST_F(MainWindow, menuShortcutActsInsideTheCellEditor)
{
    putBoardLine(form(), EasyPuzzle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlsOf(form()).Feld->editor()->hasFocus(); }));
    // Ctrl+V is the usual key for pasting, which a line edit would handle itself. In this window
    // it belongs to the Start item and has to get past the editor; the run is over when the call
    // returns.
    QTest::keyClick(controlsOf(form()).Feld->editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(statusOf(form()).startsWith("  Solution found: ")) << statusOf(form()).toStdString();
    EXPECT_FALSE(boardLine(form()).contains('.'));
}

// ---- typing never loses a digit ----

// Types keys into whatever has the window's keyboard focus now, as a person
// does.
void typeIntoFocus(TSuForm &form, const QString &keys)
{
    // The focus is looked up again for each key because Enter or a refilled board may move it. The
    // window's own focusWidget() is used, which also works while the window is not active. A
    // newline in keys stands for Enter. The assertion ends only this helper, and the calling test
    // goes on.
    for (QChar key : keys) {
        QWidget *focus = form.focusWidget();
        ASSERT_NE(focus, nullptr);
        if (key == QLatin1Char('\n'))
            QTest::keyClick(focus, Qt::Key_Return);
        else
            QTest::keyClicks(focus, QString(key));
    }
}

struct RefillCase
{
    const char *command;
    // Receives the window and the fixture file's name; of the commands below only Load has a use
    // for the name.
    std::function<void(TSuForm &, const QString &)> run;
};

TEST_F(MainWindow, theFirstDigitAfterACommandThatRefillsTheBoardTakesTheCell)
{
    const QString name = fixture("refill.sud", "; Refill\r\n5,3\r\n");
    const RefillCase cases[] = {
        {"New", [](TSuForm &form, const QString &) { controlsOf(form).itmNew->trigger(); }},
        {"Load",
            [this](TSuForm &form, const QString &file) {
                m_window.dialogs->answers.append(file);
                controlsOf(form).itmLoad->trigger();
            }},
        {"Reset", [](TSuForm &form, const QString &) { controlsOf(form).itmReset->trigger(); }},
        {"recent file",
            [](TSuForm &form, const QString &) { controlsOf(form).itmList->actions()[0]->trigger(); }},
    };
    // Loading once up front gives Reset a file to reload and the recent-file list its one entry.
    load(name);
    for (const RefillCase &c : cases) {
        controlsOf(form()).Feld->setCurrentCell(0, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controlsOf(form()).Feld->editor()->hasFocus(); }));
        // The editor's caret stands behind the digit just typed when the
        // command replaces the cell's text.
        typeIntoFocus(form(), QStringLiteral("7\n8"));
        // The keys before the command put 7 into column 0 and 8 into column 1, where the cell
        // cursor stays. The command refills the board, 1 must then replace whatever column 1
        // holds, and Enter and 2 fill column 2. Columns 1 and 2 therefore read "12", even after a
        // load that puts 3 into column 1.
        c.run(form(), name);
        typeIntoFocus(form(), QStringLiteral("1\n2"));
        EXPECT_EQ(boardLine(form()).mid(1, 2), "12") << c.command;
    }
}

TEST_F(MainWindow, aClickOnAFilledCellLetsTheNextDigitReplaceIt)
{
    putBoardLine(form(), EasyPuzzle); // (4, 0) holds 2
    QLineEdit *editor = controlsOf(form()).Feld->editor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }));
    // On another cell, and on the cell being edited, right of its digit.
    QTest::mouseClick(
        controlsOf(form()).Feld, Qt::LeftButton, {}, controlsOf(form()).Feld->cellRect(4, 0).center());
    // The cell takes one digit only, so the 7 can get in only if the click has selected the old
    // digit.
    typeIntoFocus(form(), QStringLiteral("7"));
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(4, 0), "7");
    // This click lands on the editor and not on the board, near its right edge, where a line edit
    // would put its caret behind the digit and clear the selection. The next digit must replace
    // the old one all the same.
    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() - 2, editor->height() / 2));
    typeIntoFocus(form(), QStringLiteral("9"));
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(4, 0), "9");
}

TEST_F(MainWindow, aMenuClosedWithEscapeGivesTheKeyboardBackToTheBoard)
{
    QLineEdit *editor = controlsOf(form()).Feld->editor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }));
    // Esc once, and Esc on a submenu and then on its menu.
    const struct
    {
        // Title is the Alt key that opens the menu, and item the key that opens a submenu in it,
        // with Key_unknown for none. Alt+R and then A opens Preferences and its Language submenu,
        // so it takes two Escapes to close both.
        Qt::Key title;
        int escapes;
        Qt::Key item;
    } cases[] = {{Qt::Key_S, 1, Qt::Key_unknown}, {Qt::Key_P, 1, Qt::Key_unknown}, {Qt::Key_R, 2, Qt::Key_A}};
    int col = 0;
    for (const auto &c : cases) {
        // The offscreen platform leaves the last menu the active window.
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form(); }));
        QTest::keyClick(editor, c.title, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        if (c.item != Qt::Key_unknown)
            QTest::keyClick(QApplication::activePopupWidget(), c.item);
        // The popup is looked up for each Escape, because after the first one the submenu is gone
        // and its parent menu is the active popup.
        for (int i = 0; i < c.escapes; ++i)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        // Lets the events that follow the closing of the menu run before the focus is checked.
        QTest::qWait(20);
        EXPECT_EQ(form().focusWidget(), editor) << col;
        EXPECT_TRUE(editor->isVisible());
        // The trailing Enter moves on to the next column, so each case types into an empty cell of
        // its own and col keeps step with the cursor.
        typeIntoFocus(form(), QStringLiteral("4\n"));
        EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(col, 0), "4") << col;
        ++col;
    }
}

TEST_F(MainWindow, afterAButtonTheBoardTakesTheKeysAgain)
{
    const QString name = fixture("buttons.sud", "; Buttons\r\n5\r\n");
    load(name);
    // cbStep is listed twice so that both clicks are covered, the one that checks it and the one
    // that unchecks it, which also leaves single-step mode off again.
    QWidget *const controls[] = {controlsOf(form()).btnClear, controlsOf(form()).cbStep,
        controlsOf(form()).cbStep, controlsOf(form()).btnReset};
    int col = 0;
    for (QWidget *control : controls) {
        // A column of its own for each control keeps a digit typed for an earlier one from passing
        // for the new one.
        controlsOf(form()).Feld->setCurrentCell(col, 1);
        QTest::mouseClick(control, Qt::LeftButton);
        // Nothing puts the focus back in between: the digit goes to whatever widget holds the
        // focus after the click, and that has to be the cell editor.
        typeIntoFocus(form(), QStringLiteral("6"));
        EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(col, 1), "6")
            << control->objectName().toStdString();
        ++col;
    }
}

TEST_F(MainWindow, aLongerTextFromAFileIsShownWholeAndReplacedWhole)
{
    load(fixture("long.sud", "; Long\r\n0x7,12,,,,,,,-2147483648\r\n"));
    QLineEdit *editor = controlsOf(form()).Feld->editor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }));
    // The first and the last column are the two ends at which an editor widened for a long text
    // could run over the board's edge.
    const QPoint cells[] = {{0, 0}, {8, 0}};
    for (const QPoint cell : cells) {
        controlsOf(form()).Feld->setCurrentCell(cell.x(), cell.y());
        const QString text = controlsOf(form()).Feld->board().GetCellText(cell.x(), cell.y());
        EXPECT_EQ(editor->text(), text);
        EXPECT_EQ(editor->selectedText(), text);
        // The caret behind the last character stands as far from the first
        // one as the text is wide: the editor did not scroll, which it does
        // as it paints.
        const QRect inner = controlsOf(form()).Feld->rect().adjusted(2, 2, -2, -2);
        EXPECT_TRUE(inner.contains(editor->geometry())) << text.toStdString();
        // Reports where the caret stands after a forced repaint, because the scroll offset is
        // brought up to date only while painting.
        const auto caret = [editor] {
            editor->repaint();
            return editor->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        };
        editor->home(false);
        const int start = caret().x();
        editor->end(false);
        EXPECT_EQ(caret().x() - start, editor->fontMetrics().horizontalAdvance(text));
        EXPECT_LE(caret().right(), editor->width());
        // home() and end() have dropped the selection. It is restored so that the refused
        // characters would replace the whole text if they were let through, which is the worst
        // case.
        editor->selectAll();
        typeIntoFocus(form(), QStringLiteral("a-"));
        EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(cell.x(), cell.y()), text);
    }
    // The widened editor lies over the next cell, which a click on it makes
    // current.
    controlsOf(form()).Feld->setCurrentCell(0, 0);
    // A point 3 pixels inside the next cell, at half the height of its 24 pixels, and still under
    // the widened editor.
    const QPoint onNext = controlsOf(form()).Feld->cellRect(1, 0).topLeft() + QPoint(3, 12);
    // If the editor did not reach this point, the click below would not test what it is meant to,
    // so the test stops here.
    ASSERT_TRUE(editor->geometry().contains(onNext));
    QTest::mouseClick(editor, Qt::LeftButton, {}, editor->mapFrom(controlsOf(form()).Feld, onNext));
    EXPECT_EQ(
        QPoint(controlsOf(form()).Feld->currentCol(), controlsOf(form()).Feld->currentRow()), QPoint(1, 0));
    controlsOf(form()).Feld->setCurrentCell(0, 0);
    typeIntoFocus(form(), QStringLiteral("4"));
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(0, 0), "4");
    // With a single digit in the cell the editor is back to the size of the cell and no longer
    // covers its neighbour.
    EXPECT_EQ(editor->geometry(), controlsOf(form()).Feld->cellRect(0, 0));
    typeIntoFocus(form(), QStringLiteral("5"));
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(0, 0), "4"); // one digit per cell
    controlsOf(form()).Feld->setCurrentCell(1, 0);
    // The text "12" is selected as a whole when its cell becomes current, so one Backspace empties
    // the cell instead of leaving "1".
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(1, 0), "");
    typeIntoFocus(form(), QStringLiteral("8"));
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(1, 0), "8");
}

// ---- commands ----

TEST_F(MainWindow, newClearsTheBoardAndKeepsTheFileName)
{
    const QString name = fixture("a.sud", "; A title\r\n1,2,3\r\n");
    load(name);
    // A mark on a cell without text shows that New clears the marks as well as the digits.
    controlsOf(form()).Feld->board().SetCellMark(5, 5, CellMark::Given);
    controlsOf(form()).itmNew->trigger();
    EXPECT_EQ(boardLine(form()), QString(81, '.'));
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellMark(5, 5), 0);
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "New puzzle");
    EXPECT_TRUE(controlsOf(form()).lblFile->toolTip().isEmpty());
    EXPECT_TRUE(stateOf(form()).Comment.isEmpty());
    EXPECT_FALSE(stateOf(form()).DataLoaded);
    EXPECT_FALSE(controlsOf(form()).btnReset->isEnabled());
    // The remembered name is what separates the two ways to reset: the button is disabled after
    // New, while the menu item can still find the file.
    EXPECT_EQ(stateOf(form()).TextName, name);
    // The Reset menu item still reloads the file.
    controlsOf(form()).itmReset->trigger();
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(2, 0), "3");
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "A title");
}

TEST_F(MainWindow, titleSetsTheCommentOrChangesNothingOnCancel)
{
    SeenInput seen;
    answerNextInput(seen, "Evening puzzle");
    controlsOf(form()).itmTitel->trigger();
    EXPECT_EQ(seen.title, "Sudoku puzzle");
    EXPECT_EQ(seen.label, "Comment:");
    EXPECT_EQ(stateOf(form()).Comment, "Evening puzzle");
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "Evening puzzle");
    // A title alone does not make the puzzle count as loaded.
    EXPECT_FALSE(stateOf(form()).DataLoaded);

    SeenInput cancelled;
    // The third argument makes the handler press Cancel; the prompt opens with the present
    // comment, which must remain.
    answerNextInput(cancelled, "ignored", false);
    controlsOf(form()).itmTitel->trigger();
    EXPECT_EQ(cancelled.initial, "Evening puzzle");
    EXPECT_EQ(stateOf(form()).Comment, "Evening puzzle");

    SeenInput emptied;
    // OK with an empty text is a real answer, unlike Cancel: the comment is deleted and the label
    // goes blank instead of returning to "New puzzle".
    answerNextInput(emptied, "");
    controlsOf(form()).itmTitel->trigger();
    EXPECT_TRUE(stateOf(form()).Comment.isEmpty());
    EXPECT_TRUE(controlsOf(form()).lblFile->text().isEmpty());
}

TEST_F(MainWindow, infoOpensAtTheInfoButtonsLowerRightCorner)
{
    // Moved to the corner of the screen so that the box has room below and to the right of the
    // button. Near the far edges it would be shifted into the work area and its position would
    // differ from the bare corner.
    form().move(0, 0);
    SeenBox seen;
    answerNextBox(seen);
    controlsOf(form()).itmInfo->trigger();
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, "Information");
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_TRUE(seen.text.startsWith("Gridvane (Version 3.4) - ")) << seen.text.toStdString();
    // Two line breaks, so the text has exactly three lines.
    EXPECT_EQ(seen.text.count("\r\n"), 2);
    EXPECT_TRUE(seen.text.contains("\r\nE-Mail: "));
    EXPECT_EQ(seen.position, BottomRightPos(controlsOf(form()).btnInfo));
}

// ---- Load, Reset and Save ----

TEST_F(MainWindow, loadFillsTheBoardAndTheFileLabel)
{
    const QString name
        = fixture("first.sud", ";\r\n; Morning \r\n  5 , 3,,,7\r\n\r\n6,,,1,9,5\n;later\n,9,8,,,,,6,,99\r\n");
    controlsOf(form()).Feld->board().SetCellText(0, 5, "4");
    // The digit in row 5, this mark and the status text are planted to show which of them a load
    // removes: the mark and the status go, the digit stays.
    controlsOf(form()).Feld->board().SetCellMark(0, 0, CellMark::Given);
    hostOf(form()).SetStatusText(StatusText{StatusText::Kind::Cancelled});
    load(name);
    ASSERT_EQ(m_window.dialogs->requests.size(), 1);
    EXPECT_EQ(m_window.dialogs->requests[0].title, "Load Sudoku puzzle");
    EXPECT_EQ(m_window.dialogs->requests[0].folder, stateOf(form()).UserPath);
    // The first data line gives "53..7....", as blanks around a field are dropped. The empty line
    // and the later comment take up no row, so "6..195..." and ".98....6." follow directly, and
    // the tenth field, 99, has no column and is ignored.
    EXPECT_EQ(boardLine(form()).left(27), "53..7....6..195....98....6.");
    EXPECT_EQ(
        controlsOf(form()).Feld->board().GetCellText(0, 5), "4"); // rows no line reaches keep their texts
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellMark(0, 0), 0);
    // The first line holds a bare semicolon and does not count as a title; the first comment with
    // text is taken, without its blanks, and the later one changes nothing.
    EXPECT_EQ(stateOf(form()).Comment, "Morning");
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "Morning");
    EXPECT_EQ(controlsOf(form()).lblFile->toolTip(), ShortenPath(name, 55));
    EXPECT_EQ(stateOf(form()).TextName, name);
    EXPECT_EQ(stateOf(form()).LastPath, m_files.path() + "/");
    EXPECT_TRUE(stateOf(form()).DataLoaded);
    EXPECT_TRUE(controlsOf(form()).btnReset->isEnabled());
    EXPECT_TRUE(statusOf(form()).isEmpty());
    // A load also asks a solver run to stop, even when none is going on. A load during a run
    // relies on this to end it.
    EXPECT_TRUE(stateOf(form()).run.stopRequested());
    EXPECT_TRUE(controlsOf(form()).itmList->menuAction()->isVisible());
    ASSERT_EQ(controlsOf(form()).itmList->actions().size(), 1);
    EXPECT_EQ(controlsOf(form()).itmList->actions()[0]->objectName(), "itmFile00");
    EXPECT_EQ(controlsOf(form()).itmList->actions()[0]->text(), name);

    // The next dialog starts in the file's folder.
    m_window.dialogs->answers.append(QString());
    // The empty answer cancels this second dialog, which is opened only to see the folder it
    // starts in.
    controlsOf(form()).itmLoad->trigger();
    EXPECT_EQ(m_window.dialogs->requests[1].folder, m_files.path() + "/");
}

TEST_F(MainWindow, aFileWithACommentOnlyChangesNoCell)
{
    controlsOf(form()).Feld->board().SetCellText(3, 3, "6");
    // Without any data line even the marks survive, whereas a load that brings digits clears them;
    // comment, name and loaded state are taken over as usual.
    controlsOf(form()).Feld->board().SetCellMark(3, 3, CellMark::Given);
    const QString name = fixture("title.sud", "; Only a title\r\n");
    load(name);
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(3, 3), "6");
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellMark(3, 3), CellMark::Given);
    EXPECT_EQ(stateOf(form()).Comment, "Only a title");
    EXPECT_EQ(stateOf(form()).TextName, name);
    EXPECT_TRUE(stateOf(form()).DataLoaded);
}

TEST_F(MainWindow, loadCancelledChangesNothing)
{
    // An empty file name is what a cancelled file dialog gives back.
    m_window.dialogs->answers.append(QString());
    controlsOf(form()).itmLoad->trigger();
    EXPECT_TRUE(stateOf(form()).TextName.isEmpty());
    EXPECT_FALSE(controlsOf(form()).btnReset->isEnabled());
    EXPECT_FALSE(controlsOf(form()).itmList->menuAction()->isVisible());
}

TEST_F(MainWindow, badFieldIsReportedAndTheFileStillGoesToTheList)
{
    const QString good = fixture("good.sud", "; Good\r\n1\r\n");
    load(good);
    const QString bad = fixture("bad.sud", "; Bad\r\n1,2,x,4\r\n5,6\r\n");
    SeenBox seen;
    answerNextBox(seen);
    load(bad);
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, "Gridvane");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.text, "Error reading data from:\r\n" + bad);
    // The fields go to the board one by one: 1 and 2 are there when x stops the reading, while the
    // 4 behind it and the whole next line never arrive.
    EXPECT_EQ(boardLine(form()).left(18), "12................");
    // Name, comment and label change only after a complete read, so they still belong to the good
    // file although the board already shows part of the bad one.
    EXPECT_EQ(stateOf(form()).TextName, good);
    EXPECT_EQ(stateOf(form()).Comment, "Good");
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "Good");
    EXPECT_TRUE(controlsOf(form()).btnReset->isEnabled());
    ASSERT_EQ(controlsOf(form()).itmList->actions().size(), 2);
    // The newest entry stands first, and a file that could be opened is listed even though its
    // data were bad.
    EXPECT_EQ(controlsOf(form()).itmList->actions()[0]->text(), bad);
    // Reset reloads the previous good file.
    controlsOf(form()).btnReset->click();
    // The 2 left over from the bad file is gone, so the good file was really read again.
    EXPECT_EQ(boardLine(form()).left(2), "1.");
}

TEST_F(MainWindow, unreadableFileEndsTheCommandWithOneErrorDialog)
{
    const QString missing = m_files.filePath("gone.sud");
    SeenBox seen;
    answerNextBox(seen);
    load(missing);
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, "Gridvane");
    EXPECT_EQ(seen.text,
        "Cannot open file \"" + QDir::toNativeSeparators(missing) + "\". No such file or directory");
    // The folder is remembered as soon as a file has been chosen, even if opening it then fails;
    // name, Reset button and recent-file list stay untouched.
    EXPECT_EQ(stateOf(form()).LastPath, m_files.path() + "/");
    EXPECT_TRUE(stateOf(form()).TextName.isEmpty());
    EXPECT_FALSE(controlsOf(form()).btnReset->isEnabled());
    EXPECT_FALSE(controlsOf(form()).itmList->menuAction()->isVisible());

    SeenBox folder;
    answerNextBox(folder);
    // A folder exists but cannot be read as a puzzle, so the same message must end with a
    // different reason.
    load(m_files.path());
    ASSERT_TRUE(folder.seen);
    EXPECT_EQ(
        folder.text, "Cannot open file \"" + QDir::toNativeSeparators(m_files.path()) + "\". Is a directory");
}

TEST_F(MainWindow, resetOfAVanishedFileDoesNothing)
{
    const QString name = fixture("r.sud", "7\r\n");
    load(name);
    // The file held 7, so a 9 that is still there afterwards proves that nothing was reloaded or
    // cleared.
    controlsOf(form()).Feld->board().SetCellText(0, 0, "9");
    ASSERT_TRUE(QFile::remove(name));
    controlsOf(form()).itmReset->trigger();
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellText(0, 0), "9");
}

TEST_F(MainWindow, saveOfANewPuzzleAsksForTheComment)
{
    controlsOf(form()).Feld->board().SetCellText(0, 0, "5");
    controlsOf(form()).Feld->board().SetCellText(1, 0, "3");
    controlsOf(form()).Feld->board().SetCellText(4, 0, "7");
    const QString name = m_files.filePath("new.sud");
    // Save asks twice, first for the file and then for the comment, and both answers must be ready
    // before the command is triggered.
    m_window.dialogs->answers.append(name);
    SeenInput seen;
    answerNextInput(seen, "  First one");
    controlsOf(form()).itmSave->trigger();
    ASSERT_EQ(m_window.dialogs->requests.size(), 1);
    EXPECT_EQ(m_window.dialogs->requests[0].title, "Save Sudoku puzzle");
    EXPECT_TRUE(m_window.dialogs->requests[0].fileName.isEmpty());
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, "Sudoku puzzle");
    EXPECT_EQ(seen.label, "Comment:");
    // Save writes a semicolon and a blank before the comment, which together with the comment's
    // own two blanks makes three. The digits' row replaces the first of the nine empty rows, cut
    // off by mid(10).
    EXPECT_EQ(readBytes(name), ";   First one\r\n5,3,,,7,,,,\r\n" + emptyRows().mid(10));
    EXPECT_EQ(stateOf(form()).TextName, name);
    EXPECT_EQ(stateOf(form()).Comment, "  First one");
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "  First one");
    EXPECT_TRUE(stateOf(form()).DataLoaded);
    EXPECT_TRUE(controlsOf(form()).btnReset->isEnabled());
    EXPECT_EQ(controlsOf(form()).itmList->actions().size(), 1);

    // Loaded again: the same cells and the comment trimmed.
    controlsOf(form()).itmNew->trigger();
    load(name);
    EXPECT_EQ(boardLine(form()).left(9), "53..7....");
    // The leading blanks reach the file but not the comment of a later load, because reading trims
    // them.
    EXPECT_EQ(stateOf(form()).Comment, "First one");
}

TEST_F(MainWindow, commentPromptShowsAnOrdinaryTitleWholeAndStaysOnTheScreen)
{
    const QString ordinary = "Weekend paper, Saturday 21 December, puzzle 4 of 6 (hard)";
    const QString longTitle = QString(2000, QLatin1Char('W'));
    for (const QString &title : {ordinary, longTitle}) {
        stateOf(form()).Comment = title;
        // The title's length goes into the name, as in prompt2000.sud, so each pass saves under a
        // name different from the current file's and the comment prompt appears although a comment
        // is set.
        m_window.dialogs->answers.append(m_files.filePath(QString("prompt%1.sud").arg(title.size())));
        // Stays -1 if no prompt appears or the text does not fit, and so cannot be mistaken for a
        // measured width.
        int shown = -1;
        int width = 0;
        onNextModal([&shown, &width](QWidget *modal) {
            auto *input = qobject_cast<QInputDialog *>(modal);
            if (!input)
                return;
            auto *entry = input->findChild<QLineEdit *>();
            // The caret at the end stands as far from the start as the text
            // is wide when the entry did not scroll; it scrolls as it paints.
            const auto caret = [entry] {
                entry->repaint();
                return entry->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            };
            entry->home(false);
            const int start = caret().x();
            entry->end(false);
            // Counts only if the caret at the end still lies inside the entry; its distance from
            // the start is then the width of the visible text.
            shown = caret().right() <= entry->width() ? caret().x() - start : -1;
            // Taken with the window frame, since the whole dialog has to fit on the screen.
            width = input->frameGeometry().width();
            input->accept();
        });
        controlsOf(form()).itmSave->trigger();
        const QFontMetrics metrics(QApplication::font("QLineEdit"));
        // Only the ordinary title has to be visible in full. The one of 2000 characters cannot be,
        // and for it the test asks just that the dialog does not grow beyond the screen.
        if (title == ordinary) {
            EXPECT_EQ(shown, metrics.horizontalAdvance(title));
        }
        EXPECT_LE(width, form().screen()->availableGeometry().width()) << title.size();
    }
}

TEST_F(MainWindow, aLongTitleInTheFileLabelEndsInAnEllipsis)
{
    const QString title
        = "A title far too long for the label above the board of the window, as read from a puzzle file";
    load(fixture("title.sud", "; " + title.toLatin1() + "\r\n"));
    // Only the label is shortened; the comment keeps its full length, so a later save does not
    // lose the end of the title.
    EXPECT_EQ(stateOf(form()).Comment, title);
    const QString shown = controlsOf(form()).lblFile->text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // Without its last character, the ellipsis, the label must be an unchanged beginning of the
    // title.
    EXPECT_TRUE(title.startsWith(shown.chopped(1)));
    EXPECT_LE(controlsOf(form()).lblFile->geometry().right(), form().centralWidget()->width() - 5);
    // A comment line of a million characters lays out only what shows.
    stateOf(form()).setFileLabel(QString(1000000, QLatin1Char('x')));
    // The client area is 359 pixels wide, so fewer than 400 characters is a generous bound that
    // still tells a cut text from one of a million characters.
    EXPECT_LT(controlsOf(form()).lblFile->text().size(), 400);
    EXPECT_TRUE(controlsOf(form()).lblFile->text().endsWith(QChar(0x2026)));
    controlsOf(form()).itmNew->trigger();
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "New puzzle");
}

TEST_F(MainWindow, saveOfAnEmptyGridWithoutCommentWritesNineEmptyRows)
{
    const QString name = m_files.filePath("empty.sud");
    m_window.dialogs->answers.append(name);
    SeenInput seen;
    answerNextInput(seen, "");
    controlsOf(form()).itmSave->trigger();
    // With an empty comment the file begins directly with the data: no line with a lone semicolon
    // is written.
    EXPECT_EQ(readBytes(name), emptyRows());
}

TEST_F(MainWindow, saveToTheCurrentFileWithACommentAsksNothing)
{
    const QString name = fixture("cur.sud", "; Kept\r\n1\r\n");
    load(name);
    controlsOf(form()).Feld->board().SetCellText(8, 8, "4");
    m_window.dialogs->answers.append(name);
    controlsOf(form()).itmSave->trigger();
    // The dialog proposes the current file's name, given without its path, and the folder
    // separately.
    EXPECT_EQ(m_window.dialogs->requests.last().fileName, "cur.sud");
    EXPECT_EQ(m_window.dialogs->requests.last().folder, m_files.path() + "/");
    EXPECT_TRUE(readBytes(name).startsWith("; Kept\r\n1,,,,,,,,\r\n"));
    // Eight commas come before the digit of the last column, and nothing may follow it but the
    // line end.
    EXPECT_TRUE(readBytes(name).endsWith(",,,,,,,,4\r\n"));
}

TEST_F(MainWindow, saveUnderAnotherNameShowsThePromptAndCancelStillSaves)
{
    const QString name = fixture("one.sud", "; Original\r\n2\r\n");
    load(name);
    const QString other = m_files.filePath("two.sud");
    m_window.dialogs->answers.append(other);
    SeenInput seen;
    // Cancel here refuses only a new comment, not the save: the file is written with the comment
    // it had.
    answerNextInput(seen, "ignored", false);
    controlsOf(form()).itmSave->trigger();
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.initial, "Original");
    EXPECT_TRUE(readBytes(other).startsWith("; Original\r\n2,,,,,,,,\r\n"));
    EXPECT_EQ(stateOf(form()).TextName, other);
}

TEST_F(MainWindow, saveWithAnEmptyCommentToTheSameFileShowsThePrompt)
{
    const QString name = fixture("nocomment.sud", "3\r\n");
    load(name);
    m_window.dialogs->answers.append(name);
    SeenInput seen;
    // The file is the current one, so the empty comment alone is what brings up the prompt.
    answerNextInput(seen, "Named now");
    controlsOf(form()).itmSave->trigger();
    EXPECT_TRUE(seen.seen);
    EXPECT_TRUE(readBytes(name).startsWith("; Named now\r\n3,"));
}

TEST_F(MainWindow, saveOnAFullDiskLeavesTheEarlierFileIntact)
{
    const QString name = fixture("keep.sud", "; Earlier\r\n1\r\n");
    // The loaded comment and the unchanged name keep the prompt away, so the error box is the
    // first modal dialog to appear.
    load(name);
    controlsOf(form()).Feld->board().SetCellText(0, 0, "9");
    m_window.dialogs->answers.append(name);
    SeenBox seen;
    answerNextBox(seen);
    {
        // A file size limit makes every longer write fail, as a full disk
        // does, also for root.
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Writing beyond the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write fails with EFBIG instead, the error the message is compared
        // with below.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Only the soft limit is lowered; a process without privileges may raise it again up to
        // the hard limit, but could not restore a lowered hard one. The save needs 11 bytes for
        // the comment line and 91 for the rows, well over 16.
        small.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        controlsOf(form()).itmSave->trigger();
        // The limit is lifted before anything is checked, because it holds for the whole process
        // and would also cut off files written by the test program itself.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.text,
        "Cannot create file \"" + QDir::toNativeSeparators(name) + "\". "
            + QString::fromLocal8Bit(strerror(EFBIG)));
    EXPECT_EQ(readBytes(name), "; Earlier\r\n1\r\n");
    // The failed attempt must not leave a second, half-written file behind in the folder.
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files), QStringList({"keep.sud"}));
}

TEST_F(MainWindow, saveIntoAMissingFolderReportsTheFile)
{
    const QString name = m_files.filePath("no/such/folder/x.sud");
    m_window.dialogs->answers.append(name);
    SeenInput input;
    // The comment is asked for before the file is created, so two dialogs follow each other and
    // the handlers are registered in that order.
    answerNextInput(input, "");
    SeenBox seen;
    answerNextBox(seen);
    controlsOf(form()).itmSave->trigger();
    ASSERT_TRUE(seen.seen);
    EXPECT_TRUE(seen.text.startsWith("Cannot create file \"" + QDir::toNativeSeparators(name) + "\". "))
        << seen.text.toStdString();
    EXPECT_FALSE(stateOf(form()).DataLoaded);
    // The new name is already taken over when the write fails, while the loaded state and the
    // recent-file list change only after a successful save.
    EXPECT_EQ(stateOf(form()).TextName, name);
    EXPECT_TRUE(controlsOf(form()).itmList->actions().isEmpty());
}

// ---- solving in the window ----

TEST_F(MainWindow, conflictingGivensEndInTheErrorDialog)
{
    // Two equal digits in one row, columns 0 and 5, contradict each other before any solving
    // begins.
    controlsOf(form()).Feld->board().SetCellText(0, 0, "4");
    controlsOf(form()).Feld->board().SetCellText(5, 0, "4");
    SeenBox seen;
    answerNextBox(seen);
    controlsOf(form()).btnStart->click();
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, "Gridvane");
    EXPECT_EQ(seen.text, "The puzzle has errors!");
    EXPECT_EQ(statusOf(form()), " Puzzle is erroneous!");
    EXPECT_FALSE(stateOf(form()).run.isRunning());
    // Closing is refused during a run, so an accepted close shows that the run state was left
    // properly after the error.
    EXPECT_TRUE(form().close());
}

TEST_F(MainWindow, singleStepRunShowsItsColoursAndStops)
{
    putBoardLine(form(), EasyPuzzle);
    controlsOf(form()).cbStep->setChecked(true);
    bool checked = false;
    // Set before the start because the click on Solve below does not return until the run is over.
    // The paused run keeps handling events, and that is how this callback gets its turn.
    QTimer::singleShot(300, &form(), [&] {
        checked = true;
        BoardView *feld = controlsOf(form()).Feld;
        EXPECT_TRUE(stateOf(form()).run.isRunning());
        EXPECT_TRUE(stateOf(form()).run.isSingleStep());
        EXPECT_EQ(statusOf(form()), " Solving puzzle - Round: 1");
        EXPECT_FALSE(feld->editorState());
        EXPECT_TRUE(controlsOf(form()).btnStop->isEnabled());
        EXPECT_FALSE(controlsOf(form()).btnLoad->isEnabled());
        EXPECT_FALSE(controlsOf(form()).cbStep->isEnabled());
        EXPECT_TRUE(controlsOf(form()).btnInfo->isEnabled());
        const QImage image = feld->grab().toImage();
        int recent = 0;
        for (int col = 0; col < 9; ++col) {
            for (int row = 0; row < 9; ++row) {
                const int mark = feld->board().GetCellMark(col, row);
                const QRect cell = feld->cellRect(col, row);
                // Near the lower left corner of the cell the background is free of the digit, and
                // two pixels up from the bottom it is clear of a box line, which takes the lowest
                // one.
                const QColor shown(image.pixel(cell.left() + 2, cell.bottom() - 2));
                EXPECT_EQ(shown, cellBackground(false, true, true, mark)) << col << "," << row;
                recent += (mark & CellMark::Recent) ? 1 : 0;
                // Givens are yellow here because they are sure from the beginning;
                // cellBackground() gives no yellow for the Given mark alone.
                if (mark & CellMark::Given) {
                    EXPECT_EQ(shown, QColor(255, 255, 149));
                }
            }
        }
        EXPECT_GT(recent, 0);
        // A close request is refused while the run is paused.
        EXPECT_FALSE(form().close());
        EXPECT_TRUE(form().isVisible());
        // Without this click the paused run would wait for ever and the Solve click below would
        // never return.
        controlsOf(form()).btnStop->click();
    });
    controlsOf(form()).btnStart->click();
    // Guards against a run that ended before the timer fired, in which case none of the checks
    // above would have been made.
    EXPECT_TRUE(checked);
    EXPECT_EQ(statusOf(form()), " Solving cancelled by user");
    EXPECT_FALSE(stateOf(form()).run.isRunning());
    EXPECT_TRUE(controlsOf(form()).Feld->editorState());
    EXPECT_FALSE(controlsOf(form()).btnStop->isEnabled());
    // Leaving the run state enables Reset even though no file was loaded in this test.
    EXPECT_TRUE(controlsOf(form()).btnReset->isEnabled());
}

TEST_F(MainWindow, eachSolveOfAPausedRunRunsOneMoreRound)
{
    putBoardLine(form(), EasyPuzzle);
    controlsOf(form()).cbStep->setChecked(true);
    QStringList seen;
    auto *timer = new QTimer(&form());
    // Each tick meets a paused run. The first two note the status and click Solve for one more
    // round, the third notes it and clicks Stop, which gives three rounds in all.
    QObject::connect(timer, &QTimer::timeout, &form(), [&] {
        // Ticks that come while no run is going on must neither count nor click, since a click on
        // Solve would start a new run.
        if (!stateOf(form()).run.isRunning())
            return;
        seen << statusOf(form());
        if (seen.size() < 3)
            controlsOf(form()).btnStart->click();
        else
            controlsOf(form()).btnStop->click();
    });
    timer->start(150);
    controlsOf(form()).btnStart->click();
    // The timer belongs to the window, which outlives this function's local variables, so it is
    // stopped before the list its handler refers to goes away.
    timer->stop();
    EXPECT_EQ(seen,
        QStringList(
            {" Solving puzzle - Round: 1", " Solving puzzle - Round: 2", " Solving puzzle - Round: 3"}));
    EXPECT_EQ(statusOf(form()), " Solving cancelled by user");
    EXPECT_EQ(stateOf(form()).run.CCount, 3u);
}

TEST_F(MainWindow, stopEndsARunAtItsNextDisplayAndTheCloseBoxIsRefused)
{
    putBoardLine(form(), LongPuzzle);
    bool refused = false;
    // The puzzle needs so many rounds that the run is still going on after 20 ms; an easy one
    // could be finished by then.
    QTimer::singleShot(20, &form(), [&] {
        EXPECT_TRUE(stateOf(form()).run.isRunning());
        // Takes a pixel close to the cell's lower left corner. The red background is that of a run
        // outside single-step mode.
        EXPECT_EQ(QColor(pixelOf(controlsOf(form()).Feld,
                      controlsOf(form()).Feld->cellRect(0, 0).bottomLeft() + QPoint(1, -1))),
            QColor(255, 200, 200));
        refused = !form().close();
        EXPECT_TRUE(form().isVisible());
        controlsOf(form()).btnStop->click();
    });
    controlsOf(form()).btnStart->click();
    EXPECT_TRUE(refused);
    EXPECT_EQ(statusOf(form()), " Solving cancelled by user");
    EXPECT_FALSE(stateOf(form()).run.isRunning());
    EXPECT_GT(stateOf(form()).run.CCount, 0u);
    // The board of the stopped run is written back: more than the givens.
    EXPECT_LT(boardLine(form()).count('.'), 81 - 17);
    EXPECT_TRUE(form().close());
}

TEST_F(MainWindow, pumpsOfASingleStepRunAndOfARunsEndHandleEveryPendingEvent)
{
    // Run cleared: the pump at the end of a run. Run and Step: a single-step
    // run. Only a run going on outside single-step mode may skip a pump.
    for (const bool step : {false, true}) {
        // The flags are set directly, without a solver, so that each state can be held still while
        // the pump is tried.
        SolverRunTestAccess::setFlags(stateOf(form()).run, step, step, false);
        // This first pump clears away what was already waiting, so the second one is judged by the
        // one event queued between them.
        hostOf(form()).ProcessMessages();
        bool delivered = false;
        // A queued call runs only when events are handled, never inside invokeMethod() itself, so
        // delivered can become true only through the pump.
        QMetaObject::invokeMethod(
            &form(), [&delivered] { delivered = true; }, Qt::QueuedConnection);
        hostOf(form()).ProcessMessages();
        EXPECT_TRUE(delivered) << "step " << step;
    }
    // Takes the run flags back so that the window is not left believing that a run is going on
    // when the fixture closes it.
    SolverRunTestAccess::setFlags(stateOf(form()).run, false, false, false);
}

TEST_F(MainWindow, quitDuringARunEndsItAndASecondQuitCloses)
{
    putBoardLine(form(), EasyPuzzle);
    controlsOf(form()).cbStep->setChecked(true);
    // The first Quit arrives during the paused run and only ends it; the window must still be
    // there when the Solve click returns.
    QTimer::singleShot(300, &form(), [&] { controlsOf(form()).itmQuit->trigger(); });
    controlsOf(form()).btnStart->click();
    EXPECT_EQ(statusOf(form()), " Solving cancelled by user");
    EXPECT_TRUE(form().isVisible());
    controlsOf(form()).itmQuit->trigger();
    EXPECT_FALSE(form().isVisible());
}

TEST_F(MainWindow, loadDuringARunEndsItAndKeepsTheLoadedPuzzle)
{
    const QString name = fixture("during.sud", "; During\r\n9,8,7\r\n");
    putBoardLine(form(), EasyPuzzle);
    controlsOf(form()).cbStep->setChecked(true);
    // The nested load puts its puzzle on the board while the solver is paused, and thereby asks
    // the run to stop.
    QTimer::singleShot(300, &form(), [&] { load(name); });
    controlsOf(form()).btnStart->click();
    // A stopped run otherwise writes its own board back, as after Stop. Here that would overwrite
    // the loaded 9, 8, 7, so the load has to win.
    EXPECT_EQ(boardLine(form()).left(9), "987......");
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "During");
    EXPECT_EQ(statusOf(form()), " Solving cancelled by user");
    EXPECT_FALSE(stateOf(form()).run.isRunning());
    EXPECT_TRUE(controlsOf(form()).Feld->editorState());
}

TEST_F(MainWindow, resetOfACommentOnlyFileDuringARunEndsItAsCancelled)
{
    // The file brings a name for Reset but no digits, so the puzzle placed on the board next does
    // not come from it.
    load(fixture("title.sud", "; Only a title\r\n"));
    putBoardLine(form(), LongPuzzle);
    QTimer::singleShot(20, &form(), [&] {
        EXPECT_TRUE(stateOf(form()).run.isRunning());
        controlsOf(form()).itmReset->trigger();
    });
    controlsOf(form()).btnStart->click();
    // Reset changes no cell here, yet it must still stop the long run, and the run must report
    // itself as cancelled, not as solved.
    EXPECT_EQ(statusOf(form()), " Solving cancelled by user");
    EXPECT_FALSE(stateOf(form()).run.isRunning());
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "Only a title");
}

TEST_F(MainWindow, newDuringARunEndsItWithAnEmptyBoard)
{
    putBoardLine(form(), EasyPuzzle);
    controlsOf(form()).cbStep->setChecked(true);
    QTimer::singleShot(300, &form(), [&] { controlsOf(form()).itmNew->trigger(); });
    controlsOf(form()).btnStart->click();
    // As with a load during a run, the cancelled solver must not write its digits back over the
    // board that New has just emptied.
    EXPECT_EQ(boardLine(form()), QString(81, '.'));
    EXPECT_FALSE(stateOf(form()).run.isRunning());
}

} // namespace
