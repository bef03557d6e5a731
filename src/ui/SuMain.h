#pragma once

#include "engine/SolverHost.h"
#include "engine/SolverRun.h"
#include "ui/BackgroundTask.h"
#include "ui/BoardModel.h"
#include "ui/FileDialogs.h"
#include "ui/PuzzleDocument.h"

#include <QMainWindow>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BoardView;
enum class Level : std::uint8_t;
struct GeneratedPuzzle;
struct Hint;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPrinter;
class QPushButton;
class QShortcut;
class SizeCommands;
class StatusBarPanel;
struct DesignScale;
struct FileError;

// The program's one window: the board view, the file label, the command
// buttons, the status bar and the menu. It owns the program's state, the
// puzzle document and the solver run, and provides the run with what it
// needs (SolverHost). Its controls carry their names as object names, so
// that they can be found with findChild.
//
// The bodies are spread over files by subject: SuMain.cpp (controls,
// commands, solver host), SuMainSettings.cpp (settings file and recent-files
// menu), SuMainPrint.cpp (printing and printer choice), SuMainLanguage.cpp
// (the language switch), SuMainAnalysis.cpp (Check, Hint and Esc for Stop).
class TSuForm : public QMainWindow, public SolverHost
{
public:
    // Creates the window (FormCreate). dialogs answers the file dialogs;
    // null means the real ones.
    explicit TSuForm(std::unique_ptr<FileDialogs> dialogs = nullptr);
    // Writes the settings back (FormDestroy).
    ~TSuForm() override;

    // The commands, as the menu and the buttons give them (SuMain.cpp unless
    // noted). A file error or other failure inside one ends with an error
    // dialog only when it comes through a control.
    void btnClearClick();
    void btnLoadClick();
    void btnSaveClick();
    void btnResetClick();
    void itmTitelClick();
    void itmQuitClick();
    void btnStartClick();
    void btnStopClick();
    void itmInfoClick();
    void btnPrintClick(); // SuMainPrint.cpp
    void itmPrinterSetClick(); // SuMainPrint.cpp
    void itmEnuClick(); // SuMainLanguage.cpp
    void itmGerClick(); // SuMainLanguage.cpp
    void itmCheckClick(); // SuMainAnalysis.cpp
    void itmHintClick(); // SuMainAnalysis.cpp

    // The commands around the board's puzzle (SuMainPuzzles.cpp). A pasted
    // or generated puzzle fills the board as a new puzzle with its title.
    // Loads fileName as Load does; for the file given on the command line.
    void openPuzzleFile(const QString &fileName);
    // The board's cells as an 81-character line and as puzzle file text.
    void copyPuzzle();
    // A puzzle from the clipboard, or a message that it holds none.
    void pastePuzzle();
    // A new puzzle of level; for the hardest level with progress and Stop.
    void newRandomPuzzle(Level level);
    // Asks for a level and a count, then prints that many new puzzles.
    void printRandomPuzzles();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // A key that reaches the window while no control has the focus, as
    // when it comes right after a dialog closed, before the window gave the
    // focus back, goes to the board.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The tests read and set the state that no control shows.
    friend struct TSuFormTestAccess;

    // SolverHost, for the run.
    std::string GetCellText(int col, int row) override;
    void SetCellText(int col, int row, std::string_view text) override;
    int GetCellMark(int col, int row) override;
    void SetCellMark(int col, int row, int mark) override;
    void SetStatusText(const StatusText &text) override;
    void ErrorDialog(const char *messageId) override;
    void ProcessMessages() override;
    void Sleep(int milliseconds) override;
    bool SingleStepChecked() override;
    // Switches between the editing state (true) and the run state (false).
    void EnableControls(bool on) override;

    // A click on an item of the recent-files menu (SuMainSettings.cpp).
    void HistItemClick(QAction *Sender);

    // Reads FileName into the board view and reports a bad field itself.
    void LoadPuzzle(const QString &FileName);

    // Gives every caption, hint and menu text of the window its design text,
    // the untranslated English that window translation starts from.
    void setDesignTexts();

    // The window's lifetime steps.
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormDestroy();

    // The reading steps of the settings file at creation, from the folders
    // to the recent-files list (SuMainSettings.cpp).
    void readSettings();
    // The writing steps of the settings file at destruction, from the window
    // position to the write-back of the whole file (SuMainSettings.cpp).
    void writeSettings();
    // Loads a file chosen by Load or from the recent-files list.
    void loadChosenPuzzle(const QString &fileName);
    // Moves fileName to the front of the recent-files list and rebuilds its
    // menu (SuMainSettings.cpp).
    void addToHistoryMenu(const QString &fileName);
    // Rebuilds the items of itmList from the recent-files list
    // (SuMainSettings.cpp).
    void BuildHistoryMenu();
    // The printer selection when the window is shown (SuMainPrint.cpp).
    void selectPrinter();
    // Whether a printer is selected for this run (SuMainPrint.cpp).
    bool hasPrinter() const;
    // ChangeLanguage and the refresh of what the window sets at run time
    // (SuMainLanguage.cpp).
    void switchLanguage(const char *code);

    // The one handler of file errors: an error dialog that names the file and
    // the system's reason.
    void showFileError(const FileError &error);

    // The dialogs that ask for puzzle file names.
    FileDialogs &dialogs() { return *m_dialogs; }
    // The folder the file dialogs open in: the current file's, or the last
    // one used.
    QString dialogFolder() const;
    // The cell texts of the board view.
    CellTexts boardTexts() const;

    // Shows a puzzle's title, or "New puzzle", in the file label; a title
    // too long for the window ends in "…".
    void setFileLabel(const QString &caption);
    // Shows the label's caption again in the label's room and font.
    void fitFileLabel();

    // Runs command so that a file error or any other failure inside it ends
    // the command with an error dialog instead of leaving the event handler.
    void runGuarded(const std::function<void()> &command);

    void createControls();
    // Sets every control's place, font and picture size for the window's
    // size: the design's measures at 100 %, scaled.
    void layOutControls(const DesignScale &scale);
    // Scales the window, its menus and dialogs to the chosen size on the
    // window's screen.
    void applyWindowSize();
    void createMenu();
    // The menu items of SuMainPuzzles.cpp: made and placed in the Puzzle
    // menu, and given their design texts.
    void createPuzzleItems();
    void setPuzzleItemTexts();
    // Fills the board with cells as a new puzzle titled comment.
    void showNewPuzzle(const QString &comment, const CellTexts &cells);
    // Makes count puzzles of level on a worker thread while the window goes
    // on; false when Stop or Quit cancelled them, or too few were found.
    bool generatePuzzles(Level level, int count, std::vector<GeneratedPuzzle> &made);
    // Hint's own trigger, which keeps the hint it places, Esc for Stop, and
    // the status text that goes with a hint (SuMainAnalysis.cpp).
    void connectAnalysis();
    // Check and Hint on the worker: the status bar says what works, Check
    // and Hint wait, Stop and Esc cancel it, and so does any change of a
    // cell (SuMainAnalysis.cpp).
    void startAnalysis(const char *busyText, BackgroundTask::Work work);
    void analysisEnded();
    void cancelAnalysis();
    // Enables Check, Hint, Stop and Esc for the state of the window and of
    // the analysis.
    void updateAnalysisControls();
    // Marks a hint's cells and explains it.
    void showHint(const Hint &hint);
    void leaveMenuBarKeyboardMode();
    void keyboardToBoard();
    void connectCommand(QAction *action, void (TSuForm::*handler)());
    void connectCommand(QPushButton *button, void (TSuForm::*handler)());

    // The window's state, in the order the program declares it.
    QString ProgVersName;
    QString ProgVersDate;
    QString AppPath;
    QString UserPath;
    QString IniName;
    QString LastPath;
    QString PrtName;
    // TextName, Comment, DataLoaded and HistList.
    PuzzleDocument m_document;
    // Stop, Step, Run, TCount, BCount and CCount of the window.
    SolverRun m_run;
    // The cells of the board view Feld, their marks, and the hint on them.
    BoardModel m_board;

    // The printer chosen at start-up and in the printer setup; it lives for
    // the run of the program.
    std::unique_ptr<QPrinter> m_printer;

    // Controls, named as the window names them.
    QLabel *lblFile = nullptr;
    QFrame *pnlFeld = nullptr;
    BoardView *Feld = nullptr;
    QFrame *paButtons = nullptr;
    QPushButton *btnClear = nullptr;
    QPushButton *btnLoad = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnInfo = nullptr;
    QPushButton *btnQuit = nullptr;
    QPushButton *btnReset = nullptr;
    QPushButton *btnStop = nullptr;
    QCheckBox *cbStep = nullptr;
    QPushButton *btnStart = nullptr;
    QWidget *StatusBar = nullptr;
    StatusBarPanel *StatusPanel = nullptr;
    QMenuBar *MainMenu = nullptr;

    QMenu *itmPuzzle = nullptr;
    QAction *itmNew = nullptr;
    QAction *itmLoad = nullptr;
    QMenu *itmList = nullptr;
    QAction *itmSave = nullptr;
    QAction *itmTitel = nullptr;
    QAction *irmPrint = nullptr;
    QAction *itmQuit = nullptr;
    QMenu *itmSolve = nullptr;
    QAction *itmStart = nullptr;
    QAction *itmReset = nullptr;
    QAction *itmCheck = nullptr;
    QAction *itmHint = nullptr;
    QMenu *itmPrefs = nullptr;
    QAction *itmPrinterSet = nullptr;
    QMenu *itmLanguage = nullptr;
    QAction *itmEnglish = nullptr;
    QAction *itmGerman = nullptr;
    QAction *itmInfo = nullptr;

    // Preferences > Size.
    std::unique_ptr<SizeCommands> m_sizeCommands;
    // The caption of the file label, which the label may show shortened.
    QString m_labelCaption;

    QAction *m_copyPuzzleItem = nullptr;
    QAction *m_pastePuzzleItem = nullptr;
    QMenu *m_randomPuzzleMenu = nullptr;
    QAction *m_printRandomItem = nullptr;
    // What Copy puzzle told in the status bar about cells the text line
    // cannot hold.
    QString m_copyNote;
    // Set by Stop and Quit while random puzzles are being made.
    std::atomic<bool> m_stopGenerating{false};
    bool m_generating = false;
    // Esc, which stops a run as Stop does; enabled only in the run state.
    QShortcut *m_escapeStop = nullptr;
    // The digit the hint on the board places when Hint is given again.
    int m_hintDigit = 0;
    // Check and Hint at work.
    BackgroundTask *m_analysis = nullptr;
    // The level and count of random puzzles printed last, kept in the
    // settings file once chosen (SuMainSettings.cpp).
    Level m_printLevel;
    int m_printCount = 6;
    bool m_printSolutions = false;
    bool m_printChoiceMade = false;

    std::unique_ptr<FileDialogs> m_dialogs;
    bool m_shown = false;
    bool m_destroyed = false;
    qint64 m_lastPump = 0;
};
