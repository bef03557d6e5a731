// Copying and pasting the board, random puzzles and the file given on the
// command line.
#include "UiTestSupport.h"
#include "analysis/LogicalSolver.h"
#include "analysis/SolutionCounter.h"
#include "analysis/Step.h"
#include "engine/CellMark.h"
#include "files/PastedPuzzle.h"
#include "puzzle/Puzzle.h"
#include "ui/BoardView.h"
#include "ui/PuzzleFileArgument.h"
#include "ui/RandomPrintDialog.h"
#include "ui/StatusBarPanel.h"
#include "ui/SuMain.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Eighty-one characters, row by row, so the cell in column c of row r stands at r * 9 + c. Empty
// cells are dots because boardLine() gives them as dots; the tests compare its result with this
// string directly.
const QString Puzzle1
    = QStringLiteral("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");

QAction *item(const TSuForm &form, const char *name)
{
    return WindowControls::find<QAction>(form, name);
}

void setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

// Answers the next message box and keeps its text; empty when none came.
void answerNextBox(QString &text)
{
    // Has to be called before the action that opens the box, since that action does not return
    // while a modal box is up. The caller's string is held by reference and must live until the
    // box has come. A modal that is not a QMessageBox leaves the text empty and gets no click.
    onNextModal([&text](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
}

// One window and one folder for files per test. The helpers work on that window, and loadAFile()
// gives a test the "file loaded before" that a new puzzle has to push aside.
class PuzzleCommands : public ::testing::Test
{
protected:
    // A fatal failure in SetUp() keeps the test body from running, so no test sends keys to a
    // window that never became active.
    void SetUp() override { ASSERT_TRUE(m_window.active); }

    TSuForm &form() { return *m_window.form; }
    // Loads a file of Puzzle1 titled "Loaded", so that a paste has a
    // loaded puzzle to replace.
    void loadAFile()
    {
        // The file gives the title "Loaded" and a 1 in the first cell, which differs from the 5
        // that Puzzle1 has there. Writing the same name again on a later call simply replaces the
        // file.
        QFile file(m_files.filePath("loaded.sud"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("; Loaded\r\n1\r\n");
        // Closed before the load, so that the buffered bytes are on the disk when the window reads
        // them.
        file.close();
        // The answer is queued before the trigger, because the load item asks for its file name
        // while trigger() is still running.
        m_window.dialogs->answers.append(file.fileName());
        controlsOf(form()).itmLoad->trigger();
        // A fatal check in a helper leaves only the helper; the calling test goes on with its next
        // line.
        ASSERT_TRUE(stateOf(form()).DataLoaded);
    }
    // The state a new puzzle with title shows: no file behind it, and Reset
    // takes it back to how it came.
    void expectNewPuzzle(const QString &title, const QString &label)
    {
        // Title and label are passed separately because they differ for an untitled puzzle: the
        // title is then empty while the label reads "New puzzle".
        EXPECT_EQ(stateOf(form()).Comment, title);
        EXPECT_EQ(controlsOf(form()).lblFile->text(), label);
        EXPECT_TRUE(controlsOf(form()).lblFile->toolTip().isEmpty());
        // DataLoaded off together with an enabled Reset is what marks a made puzzle: Reset has
        // something to go back to, but it is not a file.
        EXPECT_FALSE(stateOf(form()).DataLoaded);
        EXPECT_TRUE(controlsOf(form()).btnReset->isEnabled());
        EXPECT_TRUE(controlsOf(form()).btnLoad->isEnabled());
        EXPECT_TRUE(statusOf(form()).isEmpty());
    }

    // Members are destroyed in reverse order, so the folder and its files are already gone when
    // the window closes.
    TestWindow m_window;
    QTemporaryDir m_files;
};

TEST_F(PuzzleCommands, newItemsHaveShortcutsThatNoOtherItemHas)
{
    EXPECT_EQ(item(form(), "copyPuzzleItem")->shortcut(), QKeySequence("Ctrl+Shift+C"));
    EXPECT_EQ(item(form(), "pastePuzzleItem")->shortcut(), QKeySequence("Ctrl+Shift+V"));
    // emplace() does not overwrite: for a shortcut already in the map it returns added as false
    // and place at the first holder, so the failure message can name both items.
    std::map<QKeySequence, QString> shortcuts;
    for (QAction *action : form().findChildren<QAction *>()) {
        // Items without a shortcut would all share the empty key and be reported as clashes.
        if (action->shortcut().isEmpty())
            continue;
        const auto [place, added] = shortcuts.emplace(action->shortcut(), action->objectName());
        EXPECT_TRUE(added) << action->objectName().toStdString() << " and " << place->second.toStdString();
    }
}

TEST_F(PuzzleCommands, copyPutsTheLineAndTheFileTextOnTheClipboard)
{
    putBoardLine(form(), Puzzle1);
    stateOf(form()).Comment = QStringLiteral("Morning");
    item(form(), "copyPuzzleItem")->trigger();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The plain text is the line of 81 characters plus one newline, without the title.
    EXPECT_EQ(data->text(), Puzzle1 + u'\n');
    // The second format on the clipboard carries the text of a puzzle file. Reading it back with
    // readPastedFile() shows that the title, which the plain line has no place for, is kept.
    const std::optional<PastedPuzzle> file = readPastedFile(data->data(QLatin1String(PuzzleMimeType)));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->comment, "Morning");
    EXPECT_EQ(puzzleLineOf(file->cells), Puzzle1);
}

TEST_F(PuzzleCommands, copySaysWhichCellsTheTextLineCannotHold)
{
    putBoardLine(form(), Puzzle1);
    // "12" is no single digit, so the text line shows a dot in its place: the line starts ".3"
    // where Puzzle1 starts "53". Board indices count from 0, the names in the message from 1.
    controlsOf(form()).Feld->board().SetCellText(0, 0, QStringLiteral("12"));
    item(form(), "copyPuzzleItem")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().left(2), ".3");
    EXPECT_EQ(statusOf(form()), "Copied; the text line has r1c1 (12) as an empty cell.");
    // The second copy must list both cells in board order and change its wording to the plural.
    controlsOf(form()).Feld->board().SetCellText(8, 8, QStringLiteral("0x7"));
    item(form(), "copyPuzzleItem")->trigger();
    EXPECT_EQ(statusOf(form()), "Copied; the text line has r1c1 (12), r9c9 (0x7) as empty cells.");
    // Digits alone say nothing.
    putBoardLine(form(), Puzzle1);
    // The message of the copy before must be cleared, not left standing.
    item(form(), "copyPuzzleItem")->trigger();
    EXPECT_EQ(statusOf(form()), "");
}

TEST_F(PuzzleCommands, pasteTakesNineRowsBetweenTabs)
{
    QStringList rows;
    // Row 1, for example, is the nine characters from index 9, "6..195...".
    for (int row = 0; row < 9; ++row)
        rows << Puzzle1.mid(row * 9, 9);
    setClipboardText(rows.join(u'\t'));
    item(form(), "pastePuzzleItem")->trigger();
    EXPECT_EQ(boardLine(form()), Puzzle1);
}

TEST_F(PuzzleCommands, pasteOfCopiedPuzzleGivesItsCellsAndTitleAsANewPuzzle)
{
    // The clipboard is filled first and a file loaded afterwards, so the cells and the title found
    // at the end can only have come from the paste.
    putBoardLine(form(), Puzzle1);
    stateOf(form()).Comment = QStringLiteral("Morning");
    item(form(), "copyPuzzleItem")->trigger();
    loadAFile();
    // The mark and the status text are put there for the paste to remove: the mark is checked
    // below, the empty status in expectNewPuzzle().
    controlsOf(form()).Feld->board().SetCellMark(0, 0, CellMark::Given);
    hostOf(form()).SetStatusText(StatusText{StatusText::Kind::Cancelled});
    const QString textName = stateOf(form()).TextName;
    item(form(), "pastePuzzleItem")->trigger();
    EXPECT_EQ(boardLine(form()), Puzzle1);
    EXPECT_EQ(controlsOf(form()).Feld->board().GetCellMark(0, 0), 0);
    expectNewPuzzle("Morning", "Morning");
    EXPECT_EQ(stateOf(form()).TextName, textName); // for the dialogs' folder
}

TEST_F(PuzzleCommands, pasteOfALineFromElsewhereGivesAnUntitledNewPuzzle)
{
    loadAFile();
    // replace() changes its string in place, so it works on a copy of the constant. The zeros must
    // come back as dots in the board line. A bare line has no title, hence the empty comment and
    // the label "New puzzle".
    setClipboardText(QString(Puzzle1).replace(u'.', u'0'));
    item(form(), "pastePuzzleItem")->trigger();
    EXPECT_EQ(boardLine(form()), Puzzle1);
    expectNewPuzzle(QString(), "New puzzle");
}

// How a puzzle that no file holds came to the board, and how Reset was
// given.
struct MadeCase
{
    const char *name;
    // Both steps take the form as a parameter because the cases are built before any test has a
    // window.
    std::function<void(TSuForm &)> make;
    std::function<void(TSuForm &)> reset;
};

class ResetOfAMadePuzzleTest : public PuzzleCommands, public ::testing::WithParamInterface<MadeCase>
{ };

TEST_P(ResetOfAMadePuzzleTest, takesItBackToHowItCameAndNeverToTheFileLoadedBefore)
{
    loadAFile();
    const QString loaded = boardLine(form());
    GetParam().make(form());
    const QString made = boardLine(form());
    const QString title = stateOf(form()).Comment;
    // If both puzzles were equal, a Reset that went back to the file would pass unnoticed.
    ASSERT_NE(made, loaded);
    // A whole run, then Reset: the end of the run leaves Reset enabled,
    // for the made puzzle.
    controlsOf(form()).btnStart->click();
    // No dot left means that the run filled every empty cell, so the Reset below has real changes
    // to undo.
    ASSERT_FALSE(boardLine(form()).contains(u'.'));
    EXPECT_TRUE(controlsOf(form()).btnReset->isEnabled());
    GetParam().reset(form());
    EXPECT_EQ(boardLine(form()), made);
    // The title is the one read before the run, so this also shows that neither the run nor Reset
    // changed it.
    expectNewPuzzle(title, title.isEmpty() ? QStringLiteral("New puzzle") : title);
    // Counts through the board as column and row: cell 12 is column 3, row 1, and cell 80 is
    // column 8, row 8.
    for (int cell = 0; cell < 81; ++cell)
        EXPECT_EQ(controlsOf(form()).Feld->board().GetCellMark(cell % 9, cell / 9), 0);
    // After New, Reset is the file's again.
    controlsOf(form()).itmNew->trigger();
    // The file loaded at the start was kept all along: once New has put the made puzzle aside, the
    // same Reset brings back the file with its title.
    controlsOf(form()).itmReset->trigger();
    EXPECT_EQ(boardLine(form()), loaded);
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "Loaded");
}

INSTANTIATE_TEST_SUITE_P(Cases, ResetOfAMadePuzzleTest,
    ::testing::Values(MadeCase{"pastedThenTheButton",
                          [](TSuForm &form) {
                              setClipboardText(Puzzle1);
                              item(form, "pastePuzzleItem")->trigger();
                          },
                          [](TSuForm &form) { controlsOf(form).btnReset->click(); }},
        MadeCase{"pastedThenCtrlR",
            [](TSuForm &form) {
                setClipboardText(Puzzle1);
                item(form, "pastePuzzleItem")->trigger();
            },
            [](TSuForm &form) {
                // The key goes to the cell editor, so Ctrl+R has to reach Reset from there too.
                QTest::keyClick(controlsOf(form).Feld->editor(), Qt::Key_R, Qt::ControlModifier);
            }},
        MadeCase{"randomThenTheMenuItem",
            [](TSuForm &form) {
                item(form, "randomEasyItem")->trigger();
                // The puzzle is made while the event loop runs, so the board is ready only after
                // this wait. A failure here leaves just the lambda; the test then stops at its
                // check that the made puzzle differs from the loaded one.
                ASSERT_TRUE(waitUntil([&] { return !stateOf(form).makingPuzzles(); }));
            },
            [](TSuForm &form) { controlsOf(form).itmReset->trigger(); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PuzzleCommands, pasteOfOtherTextSaysSoAndLeavesTheBoard)
{
    loadAFile();
    // The board is made to differ from the loaded file, so that a reload of the file would show as
    // well as a wrong paste.
    putBoardLine(form(), Puzzle1);
    setClipboardText(QStringLiteral("see you at nine"));
    QString message;
    answerNextBox(message);
    item(form(), "pastePuzzleItem")->trigger();
    EXPECT_EQ(message,
        "The clipboard holds no Sudoku puzzle. Paste puzzle takes a line of 81 digits (. or 0 for an empty "
        "cell), nine lines of nine, or the text of a puzzle file.");
    EXPECT_EQ(boardLine(form()), Puzzle1);
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "Loaded");
    EXPECT_TRUE(stateOf(form()).DataLoaded);
}

TEST_F(PuzzleCommands, newRandomPuzzleOfEachLevelIsUniqueAndTitledByTheGenerator)
{
    QMenu *levels = WindowControls::find<QMenu>(form(), "randomPuzzleMenu");
    // The five levels, then the techniques.
    ASSERT_EQ(levels->actions().size(), 7);
    EXPECT_TRUE(levels->actions()[5]->isSeparator());
    EXPECT_EQ(
        levels->actions()[6]->menu<QMenu *>(), WindowControls::find<QMenu>(form(), "randomTechniqueMenu"));
    const char *names[] = {"Easy", "Medium", "Hard", "Expert", "Extreme"};
    for (int i = 0; i < 5; ++i) {
        // Loading again in each round means that every level has to push aside a loaded file, not
        // the random puzzle of the round before.
        loadAFile();
        levels->actions()[i]->trigger();
        ASSERT_TRUE(waitUntil([&] { return !stateOf(form()).makingPuzzles(); }));
        // The board is read back as a line and judged by the counter, so uniqueness is tested on
        // what the user sees. An unreadable line gives no value and ends the test before the
        // dereference.
        const std::optional<::Puzzle> puzzle = parsePuzzleLine(boardLine(form()).toStdString());
        ASSERT_TRUE(puzzle.has_value());
        EXPECT_EQ(checkUniqueness(*puzzle), Uniqueness::Unique) << names[i];
        // Matches a title such as "Hard 3.2 · 1": the level's name, a number with exactly one
        // decimal, a middle dot and a 1. The anchors allow nothing before or after it.
        const QRegularExpression title(
            QStringLiteral("^%1 \\d+\\.\\d \u00b7 1$").arg(QLatin1String(names[i])));
        EXPECT_TRUE(title.match(stateOf(form()).Comment).hasMatch()) << stateOf(form()).Comment.toStdString();
        expectNewPuzzle(stateOf(form()).Comment, stateOf(form()).Comment);
        // Making a puzzle uses the status bar and the Stop button, and both must be back in their
        // idle state afterwards.
        EXPECT_TRUE(controlsOf(form()).statusPanel->isVisible());
        EXPECT_FALSE(controlsOf(form()).btnStop->isEnabled());
    }
}

// The item of technique under By technique, and the menu that holds it.
QAction *techniqueItem(const TSuForm &form, Technique technique, QMenu **holder = nullptr)
{
    // findChildren() also looks below direct children, so the level menus are found however deep
    // they hang. holder is written only on a match and keeps its old value when nullptr is
    // returned.
    for (QMenu *levelMenu :
        WindowControls::find<QMenu>(form, "randomTechniqueMenu")->findChildren<QMenu *>()) {
        for (QAction *action : levelMenu->actions()) {
            // The items carry their technique as an int in their data, which makes the search
            // independent of the language of the menu texts.
            if (action->data().toInt() == static_cast<int>(technique)) {
                if (holder)
                    *holder = levelMenu;
                return action;
            }
        }
    }
    return nullptr;
}

// By technique holds a menu for each level with the techniques that can be
// the hardest step of its puzzles (in German: LanguageTest).
TEST_F(PuzzleCommands, byTechniqueOffersTheTechniquesOfEachLevel)
{
    QMenu *techniques = WindowControls::find<QMenu>(form(), "randomTechniqueMenu");
    EXPECT_EQ(techniques->title(), "&By technique");
    QStringList levels;
    for (const QAction *action : techniques->actions())
        levels << action->text();
    // The ampersand sits on a different letter in each title, E, M, H, X and T, so that every
    // level has an access key of its own although three start with E.
    EXPECT_EQ(levels, QStringList({"&Easy", "&Medium", "&Hard", "E&xpert", "Ex&treme"}));
    QMenu *holder = nullptr;
    ASSERT_TRUE(techniqueItem(form(), Technique::XWing, &holder));
    EXPECT_EQ(holder, WindowControls::find<QMenu>(form(), "randomHardTechniquesMenu"));
    EXPECT_EQ(techniqueItem(form(), Technique::XWing)->text(), "&X-Wing");
    ASSERT_TRUE(techniqueItem(form(), Technique::Skyscraper, &holder));
    EXPECT_EQ(holder, WindowControls::find<QMenu>(form(), "randomExtremeTechniquesMenu"));
    // Pointing comes after the direct techniques and the naked single of
    // medium, in the order of the technique table.
    QMenu *hard = WindowControls::find<QMenu>(form(), "randomHardTechniquesMenu");
    EXPECT_EQ(hard->actions().first()->text(), "&Pointing");
    // The one technique that is never a step is not offered.
    EXPECT_EQ(techniqueItem(form(), Technique::DirectClaiming), nullptr);
}

TEST_F(PuzzleCommands, aTechniqueMakesAPuzzleWhoseHardestStepIsOfIt)
{
    loadAFile();
    techniqueItem(form(), Technique::XWing)->trigger();
    ASSERT_TRUE(waitUntil([&] { return !stateOf(form()).makingPuzzles(); }));
    const std::optional<::Puzzle> puzzle = parsePuzzleLine(boardLine(form()).toStdString());
    ASSERT_TRUE(puzzle.has_value());
    ASSERT_EQ(checkUniqueness(*puzzle), Uniqueness::Unique);
    // Rated afresh from the board line, so the test does not rely on what the generator says about
    // its puzzle.
    const Rating rating = ratePuzzle(*puzzle);
    EXPECT_EQ(rating.hardest, Technique::XWing);
    // For X-Wing the number is expected to be exactly 3.2, whereas the test of the levels accepts
    // any number with one decimal.
    EXPECT_EQ(stateOf(form()).Comment, QString::fromUtf8("Hard 3.2 \u00b7 1"));
    expectNewPuzzle(stateOf(form()).Comment, stateOf(form()).Comment);
}

TEST_F(PuzzleCommands, aTechniqueTooRareSaysSoAndLeavesTheBoard)
{
    loadAFile();
    putBoardLine(form(), Puzzle1);
    QString message;
    answerNextBox(message);
    techniqueItem(form(), Technique::FullHouse)->trigger();
    // Waits for both: the end of the making and the answer to the box need not come in the same
    // turn of the event loop. The text is filled by the handler set above.
    ASSERT_TRUE(waitUntil([&] { return !stateOf(form()).makingPuzzles() && !message.isEmpty(); }));
    EXPECT_EQ(message,
        "No puzzle whose hardest step is Full House was found in 12000 attempts: the technique is too rare.");
    EXPECT_EQ(boardLine(form()), Puzzle1);
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "Loaded");
}

TEST_F(PuzzleCommands, anExtremePuzzleShowsItsProgressAndStopCancelsIt)
{
    loadAFile();
    putBoardLine(form(), Puzzle1);
    item(form(), "randomExtremeItem")->trigger();
    // The window goes on while the puzzle is made.
    ASSERT_TRUE(stateOf(form()).makingPuzzles());
    // The label is looked up by its object name because it exists only while a puzzle is being
    // made. The null check inside the expectation turns a missing label into a failure, not a
    // crash.
    auto *progress = form().findChild<QLabel *>(QStringLiteral("generatorProgress"));
    EXPECT_TRUE(progress && progress->isVisible() && progress->text().startsWith(" Making random puzzles: "));
    EXPECT_TRUE(controlsOf(form()).btnStop->isEnabled());
    // close() returns false when the window refuses; closing has to wait until the making has
    // ended.
    EXPECT_FALSE(form().close());
    // Stop only asks for the end, so the test waits for it before it looks at the board.
    controlsOf(form()).btnStop->click();
    ASSERT_TRUE(waitUntil([&] { return !stateOf(form()).makingPuzzles(); }));
    EXPECT_EQ(boardLine(form()), Puzzle1);
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "Loaded");
    // findChild() also finds hidden labels, so nullptr means that the progress label has been
    // removed, not just hidden.
    EXPECT_EQ(form().findChild<QLabel *>(QStringLiteral("generatorProgress")), nullptr);
    EXPECT_TRUE(controlsOf(form()).statusPanel->isVisible());
    EXPECT_FALSE(controlsOf(form()).btnStop->isEnabled());
    EXPECT_TRUE(controlsOf(form()).btnReset->isEnabled());
    EXPECT_TRUE(controlsOf(form()).Feld->isEnabled());
}

TEST_F(PuzzleCommands, escCancelsTheMakingOfARandomPuzzleOfEveryLevel)
{
    loadAFile();
    putBoardLine(form(), Puzzle1);
    // The easiest and the hardest level stand for the rest. An easy puzzle that was finished in
    // spite of Esc would have replaced Puzzle1 on the board.
    for (const char *level : {"randomEasyItem", "randomExtremeItem"}) {
        // Esc as soon as the window goes on while the puzzle is made, before
        // the easier levels show their progress.
        item(form(), level)->trigger();
        QTest::keyClick(controlsOf(form()).Feld->editor(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !stateOf(form()).makingPuzzles(); })) << level;
        EXPECT_EQ(boardLine(form()), Puzzle1) << level;
        EXPECT_EQ(controlsOf(form()).lblFile->text(), "Loaded") << level;
    }
}

TEST(RandomPrintDialog, offersTheGivenChoiceAndHasRoomForItsWholeTitle)
{
    for (const bool solutions : {false, true}) {
        // Both values are tried, so a dialog that ignored the argument and always opened with the
        // same tick would fail in one round.
        RandomPrintDialog dialog(nullptr, Level::Hard, 12, solutions);
        EXPECT_EQ(dialog.level(), Level::Hard);
        EXPECT_EQ(dialog.count(), 12);
        auto *box = dialog.findChild<QCheckBox *>("solutionsChoice");
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), "Print the &solutions at the end");
        EXPECT_EQ(box->isChecked(), solutions);
        EXPECT_EQ(dialog.solutions(), solutions);
    }
    RandomPrintDialog dialog(nullptr, Level::Hard, 12, false);
    // Its access key ticks the box, and a click takes the tick away.
    dialog.show();
    // An access key works only in the active window and needs a widget with the focus to receive
    // it, hence the two waits before the key is sent.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.focusWidget() != nullptr; }));
    QTest::keyClick(dialog.focusWidget(), Qt::Key_S, Qt::AltModifier);
    // A button pressed by its key shows itself down for a moment first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.solutions(); }));
    QTest::mouseClick(dialog.findChild<QCheckBox *>("solutionsChoice"), Qt::LeftButton);
    EXPECT_FALSE(dialog.solutions());
    // The title is measured in bold, with 100 pixels added: a title 160 pixels wide asks for a
    // dialog of at least 260.
    QFont bold = dialog.font();
    bold.setBold(true);
    EXPECT_GE(dialog.width(), QFontMetrics(bold).horizontalAdvance("Print random puzzles") + 100);
}

TEST(RandomPrintChoice, isKeptInTheSettingsFileOnceChosen)
{
    // All the windows below share this folder. Each stands in a block of its own because the
    // settings are written when the window goes, and the file may be looked at only after that.
    QTemporaryDir config;
    QString ini;
    {
        TestWindow window(config.path());
        // Taken while the window lives; the name is needed after it has gone.
        ini = stateOf(*window.form).IniName;
        EXPECT_EQ(stateOf(*window.form).printLevel, Level::Medium);
        EXPECT_EQ(stateOf(*window.form).printCount, 6);
    }
    // A window whose user chose nothing writes no choice.
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Random"));
    file.close();
    {
        TestWindow window(config.path());
        stateOf(*window.form).printLevel = Level::Expert;
        stateOf(*window.form).printCount = 24;
        stateOf(*window.form).printSolutions = true;
        // This flag tells a choice from the defaults. The first window, where no choice was made,
        // left no Random key in the file.
        stateOf(*window.form).printChoiceMade = true;
    }
    {
        TestWindow window(config.path());
        EXPECT_EQ(stateOf(*window.form).printLevel, Level::Expert);
        EXPECT_EQ(stateOf(*window.form).printCount, 24);
        EXPECT_TRUE(stateOf(*window.form).printSolutions);
    }
    // The third window has closed by now as well, so the values have also outlived a window in
    // which nothing was chosen.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    EXPECT_TRUE(text.contains("RandomLevel=expert\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("RandomCount=24\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("RandomSolutions=1\r\n")) << text.toStdString();

    // Unchecked is kept as 0; a value the window does not know offers the
    // box unchecked and stays in the file until the next choice.
    struct Stored
    {
        const char *value;
        bool offered;
    };
    for (const Stored &stored :
        {Stored{"0", false}, Stored{"yes", false}, Stored{"2", false}, Stored{"1", true}}) {
        // Every round starts from the same saved text and changes one value, for example to
        // "RandomSolutions=yes", so no round depends on the one before.
        QByteArray changed = text;
        changed.replace("RandomSolutions=1", QByteArray("RandomSolutions=") + stored.value);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(changed);
        file.close();
        {
            // Opening reads the changed value and the end of the block writes the file again,
            // which is what the check of the stored text below is about.
            TestWindow window(config.path());
            EXPECT_EQ(stateOf(*window.form).printSolutions, stored.offered) << stored.value;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The value must come back as it was, so "2" stays "2" and is not turned into 0 although
        // the box was offered unchecked.
        EXPECT_TRUE(file.readAll().contains(QByteArray("RandomSolutions=") + stored.value + "\r\n"))
            << stored.value;
        file.close();
    }
}

TEST_F(PuzzleCommands, aFileGivenAtStartIsLoadedAsLoadLoadsIt)
{
    QFile file(m_files.filePath("given.sud"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The comma separates cells, so the first row starts with 5 and 3 and the board line with
    // "53.".
    file.write("; Given\r\n5,3\r\n");
    file.close();
    // No answer is queued for the file dialog: the name is passed in directly, and yet title,
    // Reset and the recent files must end up as after the load item.
    form().openPuzzleFile(file.fileName());
    EXPECT_EQ(boardLine(form()).left(3), "53.");
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "Given");
    EXPECT_EQ(stateOf(form()).TextName, file.fileName());
    EXPECT_TRUE(controlsOf(form()).btnReset->isEnabled());
    EXPECT_EQ(stateOf(form()).HistList, QStringList{file.fileName()});

    QString message;
    answerNextBox(message);
    // A name that cannot be opened ends in a message box that names the file.
    form().openPuzzleFile(m_files.filePath("gone.sud"));
    EXPECT_TRUE(message.contains(m_files.filePath("gone.sud"))) << message.toStdString();
}

TEST(PuzzleFileArgument, takesTheLastArgumentNamingAFileThatIsNoOption)
{
    QTemporaryDir folder;
    const QString puzzle = folder.filePath("a.sud");
    const QString other = folder.filePath("b.sud");
    for (const QString &name : {puzzle, other}) {
        QFile file(name);
        // Opening for writing creates an empty file, which is enough because the cases turn on the
        // name and what it points to, not on the contents.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir("p"));
    // A relative name has to come back as the absolute path, so the expected value of its case is
    // puzzle itself.
    const QString relative = QDir::current().relativeFilePath(puzzle);
    struct Case
    {
        QStringList arguments;
        QString file;
    };
    // An empty second value means that no file is taken. With two files the last one wins, but a
    // missing file is passed over and the one before it is used. "/dev/null" starts with a slash
    // like an option and is still returned.
    const Case cases[] = {
        {{}, {}},
        {{puzzle}, puzzle},
        {{"/lang:de", puzzle, "-portable"}, puzzle},
        {{relative}, puzzle},
        {{puzzle, other}, other},
        {{puzzle, folder.filePath("missing.sud")}, puzzle},
        {{folder.filePath("p")}, {}}, // a folder
        {{"/dev/null"}, "/dev/null"}, // for Load to refuse
        {{"/ini:" + puzzle}, {}}, // the option's value
        {{"/p", "-LANG:en", "/i:x"}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(puzzleFileArgument(c.arguments), c.file) << c.arguments.join(' ').toStdString();
}

} // namespace
