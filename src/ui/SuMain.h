#pragma once

#include "engine/SolverHost.h"
#include "engine/SolverRun.h"
#include "ui/BoardHistory.h"
#include "ui/BoardModel.h"
#include "ui/BoardWindow.h"
#include "ui/FileDialogs.h"
#include "ui/MenuPlaces.h"
#include "ui/PuzzleDocument.h"

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AnalysisCommands;
class BoardFeature;
class BoardView;
class ClipboardCommands;
enum class Level : std::uint8_t;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPrinter;
class QPushButton;
class QShortcut;
class QStatusBar;
class RandomPuzzleCommands;
class SizeCommands;
class StatusBarPanel;
struct DesignScale;
struct FileError;

// The program's one window: the board view, the file label, the command
// buttons, the status bar and the menu. It owns the program's state, the
// puzzle document, the board model and the solver run, and provides the run
// with what it needs (SolverHost). The commands and features around the
// board are objects of their own (BoardFeature), made by makeBoardFeatures,
// which the window lends its parts (BoardWindow). Its controls carry their
// names as object names, so that they can be found with findChild.
//
// The bodies are spread over files by subject: SuMain.cpp (controls,
// commands, solver host, what the features get), SuMainSettings.cpp
// (settings file and recent-files menu), SuMainPrint.cpp (printing and
// printer choice), SuMainLanguage.cpp (the language switch).
class TSuForm : public QMainWindow, public SolverHost, public BoardWindow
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
    // Check and Hint (AnalysisCommands).
    void itmCheckClick();
    void itmHintClick();

    // Loads fileName as Load does; for the file given on the command line.
    void openPuzzleFile(const QString &fileName);
    // The board's cells on the clipboard, and a puzzle from it
    // (ClipboardCommands).
    void copyPuzzle();
    void pastePuzzle();
    // A new puzzle of level once it is made, and random puzzles printed
    // (RandomPuzzleCommands).
    void newRandomPuzzle(Level level);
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

    // BoardWindow, for the features.
    QWidget &widget() override { return *this; }
    BoardModel &board() override { return m_board; }
    BoardView &boardView() override { return *Feld; }
    StatusBarPanel &statusPanel() override { return *m_statusPanel; }
    QStatusBar &statusBar() override;
    MenuPlaces &menus() override { return m_menuPlaces; }
    BoardHistory &history() override { return m_history; }
    const PuzzleDocument &document() const override { return m_document; }
    const SolverRun &run() const override { return m_run; }
    bool editing() const override;
    QPrinter *printer() override { return hasPrinter() ? m_printer.get() : nullptr; }
    void showNewPuzzle(const QString &comment, const CellTexts &cells,
        const std::optional<CandidateMasks> &candidates) override;
    void connectCommand(QAction *action, std::function<void()> command) override;
    void updateControls() override;
    void showProgress(const QString &text) override;
    void endProgress() override;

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

    // Shows a puzzle's title in the file label; a title too long for the
    // window ends in "…".
    void setFileLabel(const QString &caption);
    // Shows the label's caption again in the label's room and font.
    void fitFileLabel();
    // Shows "New puzzle" there, in the language of the moment.
    void setNewPuzzleLabel();
    // What a step of the board changes beside it, and its return on undo.
    StepContext stepContext() const;
    void restoreStepContext(const StepContext &context);

    // Runs command so that a file error or any other failure inside it ends
    // the command with an error dialog instead of leaving the event handler.
    void runGuarded(const std::function<void()> &command) override;

    void createControls();
    // Sets every control's place, font and picture size for the window's
    // size: the design's measures at 100 %, scaled.
    void layOutControls(const DesignScale &scale);
    // Scales the window, its menus and dialogs to the chosen size on the
    // window's screen.
    void applyWindowSize();
    void createMenu();
    // Esc, which stops a run as Stop does, and what works beside the window.
    void createEscape();
    // Stop, Esc, Quit and closing the window end what the features do.
    void stopFeatures();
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
    // Its steps, with what goes with them, for undo and redo.
    BoardHistory m_history;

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
    StatusBarPanel *m_statusPanel = nullptr;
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
    QMenu *itmPrefs = nullptr;
    QAction *itmPrinterSet = nullptr;
    QMenu *itmLanguage = nullptr;
    QAction *itmEnglish = nullptr;
    QAction *itmGerman = nullptr;
    QAction *itmInfo = nullptr;

    // What the file label shows.
    QString m_labelCaption;
    bool m_newPuzzleLabel = true;
    // Where the features put their menu items.
    MenuPlaces m_menuPlaces;
    // Esc, which stops a run as Stop does; enabled only in the run state
    // and while a feature works.
    QShortcut *m_escapeStop = nullptr;
    // The status bar's text while a feature shows its progress, and the
    // state of the Reset button from before.
    QLabel *m_progress = nullptr;
    bool m_progressTookControls = false;
    bool m_resetEnabledBefore = false;

    // The features, and those whose commands the window's handlers give.
    std::vector<std::unique_ptr<BoardFeature>> m_features;
    AnalysisCommands *m_analysis = nullptr;
    ClipboardCommands *m_clipboard = nullptr;
    RandomPuzzleCommands *m_randomPuzzles = nullptr;
    SizeCommands *m_sizeCommands = nullptr;

    std::unique_ptr<FileDialogs> m_dialogs;
    bool m_shown = false;
    bool m_destroyed = false;
    qint64 m_lastPump = 0;
};
