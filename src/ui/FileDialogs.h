#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Asks the user for the names of puzzle files. The window's tests put a
// scripted version in place of the real dialogs.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // One existing file to load, or "" when the user cancels.
    virtual QString openPuzzle(QWidget *parent, const QString &title, const QString &folder);
    // Existing files to print, in the order the dialog gives them; empty
    // when the user cancels.
    virtual QStringList openPuzzles(QWidget *parent, const QString &title, const QString &folder);
    // The file to save to, or "" when the user cancels; fileName is the
    // name offered at first.
    virtual QString savePuzzle(
        QWidget *parent, const QString &title, const QString &folder, const QString &fileName);
};

// The filter of the puzzle file dialogs: puzzle files, then all files.
QString puzzleFileFilter();
