/*
 * Gives UI tests typed pointers to the controls of a TSuForm and direct references to its internal
 * state. WindowControls looks up its whole set of controls by object name when it is built, while
 * boardOf and statusOf look up just the one they need. TSuFormTestAccess copies nothing: what a
 * test writes through it changes the window itself. Both structs refer to a window they do not
 * own, so they must not be used after it is destroyed.
 */
#pragma once

#include "ui/BoardModel.h"
#include "ui/BoardView.h"
#include "ui/RandomPuzzleCommands.h"
#include "ui/StatusBarPanel.h"
#include "ui/SuMain.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <stdexcept>
#include <string>

// The controls of a window, found by their object names as the window
// names them.
struct WindowControls
{
    // findChild searches all descendants and matches type and name together, so a control with the
    // right name but another class counts as not found. Throwing names the culprit at once, where
    // a null pointer would crash later in the test.
    template <typename T> static T *find(const QObject &form, const char *name)
    {
        T *control = form.findChild<T *>(QLatin1String(name));
        if (!control)
            throw std::logic_error(std::string("the window has no control ") + name);
        return control;
    }

    explicit WindowControls(const QObject &window) : form(window) { }

    // Must stay declared ahead of the pointers: members are initialised in declaration order, and
    // each initialiser below reads it.
    const QObject &form;
    QLabel *lblFile = find<QLabel>(form, "lblFile");
    QFrame *pnlFeld = find<QFrame>(form, "pnlFeld");
    BoardView *Feld = find<BoardView>(form, "Feld");
    QFrame *paButtons = find<QFrame>(form, "paButtons");
    QPushButton *btnClear = find<QPushButton>(form, "btnClear");
    QPushButton *btnLoad = find<QPushButton>(form, "btnLoad");
    QPushButton *btnSave = find<QPushButton>(form, "btnSave");
    QPushButton *btnPrint = find<QPushButton>(form, "btnPrint");
    QPushButton *btnInfo = find<QPushButton>(form, "btnInfo");
    QPushButton *btnQuit = find<QPushButton>(form, "btnQuit");
    QPushButton *btnReset = find<QPushButton>(form, "btnReset");
    QPushButton *btnStop = find<QPushButton>(form, "btnStop");
    QCheckBox *cbStep = find<QCheckBox>(form, "cbStep");
    QPushButton *btnStart = find<QPushButton>(form, "btnStart");
    QWidget *StatusBar = find<QWidget>(form, "StatusBar");
    // The object name has a capital S, unlike the member; findChild compares names
    // case-sensitively.
    StatusBarPanel *statusPanel = find<StatusBarPanel>(form, "StatusPanel");
    QMenuBar *MainMenu = find<QMenuBar>(form, "MainMenu");
    QMenu *itmPuzzle = find<QMenu>(form, "itmPuzzle");
    QAction *itmNew = find<QAction>(form, "itmNew");
    QAction *itmLoad = find<QAction>(form, "itmLoad");
    QMenu *itmList = find<QMenu>(form, "itmList");
    QAction *itmSave = find<QAction>(form, "itmSave");
    QAction *itmTitel = find<QAction>(form, "itmTitel");
    QAction *irmPrint = find<QAction>(form, "irmPrint");
    QAction *itmQuit = find<QAction>(form, "itmQuit");
    QMenu *itmSolve = find<QMenu>(form, "itmSolve");
    QAction *itmStart = find<QAction>(form, "itmStart");
    QAction *itmReset = find<QAction>(form, "itmReset");
    QMenu *itmPrefs = find<QMenu>(form, "itmPrefs");
    QAction *itmPrinterSet = find<QAction>(form, "itmPrinterSet");
    QMenu *itmLanguage = find<QMenu>(form, "itmLanguage");
    QAction *itmEnglish = find<QAction>(form, "itmEnglish");
    QAction *itmGerman = find<QAction>(form, "itmGerman");
    QAction *itmInfo = find<QAction>(form, "itmInfo");
};

inline WindowControls controlsOf(const TSuForm &form)
{
    return WindowControls(form);
}

// The board model the window shows.
inline BoardModel &boardOf(const TSuForm &form)
{
    // A single lookup, so a control missing elsewhere in the window does not make this throw as
    // controlsOf would.
    return WindowControls::find<BoardView>(form, "Feld")->board();
}

// The status bar's text as it is shown.
inline QString statusOf(const TSuForm &form)
{
    return WindowControls::find<StatusBarPanel>(form, "StatusPanel")->text();
}

// The window as the solver run sees it.
inline SolverHost &hostOf(TSuForm &form)
{
    return form;
}

// The state of a window that no control shows, and the steps of its
// commands, for the tests to read and set.
struct TSuFormTestAccess
{
    // Binds references straight to the form's fields and to those of the object behind
    // m_randomPuzzles, which must therefore exist already. Replacing that object later would leave
    // the four print references dangling.
    explicit TSuFormTestAccess(TSuForm &form)
        : run(form.m_run)
        , document(form.m_document)
        , TextName(form.m_document.TextName)
        , Comment(form.m_document.Comment)
        , DataLoaded(form.m_document.DataLoaded)
        , HistList(form.m_document.HistList)
        , UserPath(form.UserPath)
        , IniName(form.IniName)
        , LastPath(form.LastPath)
        , PrtName(form.PrtName)
        , printLevel(form.m_randomPuzzles->m_printLevel)
        , printCount(form.m_randomPuzzles->m_printCount)
        , printSolutions(form.m_randomPuzzles->m_printSolutions)
        , printChoiceMade(form.m_randomPuzzles->m_printChoiceMade)
        , m_form(form)
    { }

    SolverRun &run;
    PuzzleDocument &document;
    QString &TextName;
    QString &Comment;
    bool &DataLoaded;
    QStringList &HistList;
    QString &UserPath;
    QString &IniName;
    QString &LastPath;
    QString &PrtName;
    // What Print random puzzles offers, and whether the user chose it.
    Level &printLevel;
    int &printCount;
    bool &printSolutions;
    bool &printChoiceMade;

    FileDialogs &dialogs() { return m_form.dialogs(); }
    void setFileLabel(const QString &caption) { m_form.setFileLabel(caption); }
    void runGuarded(const std::function<void()> &command) { m_form.runGuarded(command); }
    // Random puzzles are being made.
    bool makingPuzzles() const { return m_form.m_randomPuzzles->busy(); }

private:
    TSuForm &m_form;
};

// The returned object may be a temporary: a reference taken from it, as in stateOf(form).IniName,
// is bound to the window's own field and stays valid as long as that does.
inline TSuFormTestAccess stateOf(TSuForm &form)
{
    return TSuFormTestAccess(form);
}
