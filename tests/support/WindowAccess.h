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
    template <typename T> static T *find(const QObject &form, const char *name)
    {
        T *control = form.findChild<T *>(QLatin1String(name));
        if (!control)
            throw std::logic_error(std::string("the window has no control ") + name);
        return control;
    }

    explicit WindowControls(const QObject &form) : m_form(form) { }

    const QObject &m_form;
    QLabel *lblFile = find<QLabel>(m_form, "lblFile");
    QFrame *pnlFeld = find<QFrame>(m_form, "pnlFeld");
    BoardView *Feld = find<BoardView>(m_form, "Feld");
    QFrame *paButtons = find<QFrame>(m_form, "paButtons");
    QPushButton *btnClear = find<QPushButton>(m_form, "btnClear");
    QPushButton *btnLoad = find<QPushButton>(m_form, "btnLoad");
    QPushButton *btnSave = find<QPushButton>(m_form, "btnSave");
    QPushButton *btnPrint = find<QPushButton>(m_form, "btnPrint");
    QPushButton *btnInfo = find<QPushButton>(m_form, "btnInfo");
    QPushButton *btnQuit = find<QPushButton>(m_form, "btnQuit");
    QPushButton *btnReset = find<QPushButton>(m_form, "btnReset");
    QPushButton *btnStop = find<QPushButton>(m_form, "btnStop");
    QCheckBox *cbStep = find<QCheckBox>(m_form, "cbStep");
    QPushButton *btnStart = find<QPushButton>(m_form, "btnStart");
    QWidget *StatusBar = find<QWidget>(m_form, "StatusBar");
    StatusBarPanel *StatusPanel = find<StatusBarPanel>(m_form, "StatusPanel");
    QMenuBar *MainMenu = find<QMenuBar>(m_form, "MainMenu");
    QMenu *itmPuzzle = find<QMenu>(m_form, "itmPuzzle");
    QAction *itmNew = find<QAction>(m_form, "itmNew");
    QAction *itmLoad = find<QAction>(m_form, "itmLoad");
    QMenu *itmList = find<QMenu>(m_form, "itmList");
    QAction *itmSave = find<QAction>(m_form, "itmSave");
    QAction *itmTitel = find<QAction>(m_form, "itmTitel");
    QAction *irmPrint = find<QAction>(m_form, "irmPrint");
    QAction *itmQuit = find<QAction>(m_form, "itmQuit");
    QMenu *itmSolve = find<QMenu>(m_form, "itmSolve");
    QAction *itmStart = find<QAction>(m_form, "itmStart");
    QAction *itmReset = find<QAction>(m_form, "itmReset");
    QMenu *itmPrefs = find<QMenu>(m_form, "itmPrefs");
    QAction *itmPrinterSet = find<QAction>(m_form, "itmPrinterSet");
    QMenu *itmLanguage = find<QMenu>(m_form, "itmLanguage");
    QAction *itmEnglish = find<QAction>(m_form, "itmEnglish");
    QAction *itmGerman = find<QAction>(m_form, "itmGerman");
    QAction *itmInfo = find<QAction>(m_form, "itmInfo");
};

inline WindowControls controlsOf(const TSuForm &form)
{
    return WindowControls(form);
}

// The board model the window shows.
inline BoardModel &boardOf(const TSuForm &form)
{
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

inline TSuFormTestAccess stateOf(TSuForm &form)
{
    return TSuFormTestAccess(form);
}
