/*
 * Runs Qt's file dialogs for loading, printing and saving puzzles. Each method builds its dialog
 * on the stack, lets one helper set what they share, then adds its own accept and file modes. A
 * cancelled dialog gives an empty result, so callers need to test for emptiness only.
 */
#include "ui/FileDialogs.h"

#include "i18n/Translate.h"

#include <QFileDialog>

namespace {

// name is the window's name for the dialog: Load and Print share the
// OpenDialog, Save has the SaveDialog.
void preparePuzzleDialog(QFileDialog &dialog, const char *name, const QString &title, const QString &folder)
{
    dialog.setObjectName(QLatin1String(name));
    dialog.setWindowTitle(title);
    dialog.setDirectory(folder);
    dialog.setNameFilter(puzzleFileFilter());
    // Qt appends this to a typed name without a suffix: "first" becomes "first.sud".
    dialog.setDefaultSuffix(QStringLiteral("sud"));
}

} // namespace

QString puzzleFileFilter()
{
    // "*", not "*.*": on Linux many files have no dot in their names.
    return translate("Sudoku puzzles") + QStringLiteral(" (*.sud);;") + translate("all")
        + QStringLiteral(" (*)");
}

QString FileDialogs::openPuzzle(QWidget *parent, const QString &title, const QString &folder)
{
    QFileDialog dialog(parent);
    preparePuzzleDialog(dialog, "OpenDialog", title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Accepting with nothing selected counts as a cancel, which also keeps constFirst() below off
    // an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QStringList FileDialogs::openPuzzles(QWidget *parent, const QString &title, const QString &folder)
{
    QFileDialog dialog(parent);
    preparePuzzleDialog(dialog, "OpenDialog", title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString FileDialogs::savePuzzle(
    QWidget *parent, const QString &title, const QString &folder, const QString &fileName)
{
    QFileDialog dialog(parent);
    preparePuzzleDialog(dialog, "SaveDialog", title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user enter a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
