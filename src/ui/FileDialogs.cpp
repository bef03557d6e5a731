#include "FileDialogs.h"

#include "Translate.h"

#include <QFileDialog>

namespace {

void preparePuzzleDialog(QFileDialog &dialog, const QString &title, const QString &folder)
{
    dialog.setWindowTitle(title);
    dialog.setDirectory(folder);
    dialog.setNameFilter(PuzzleFileFilter());
    dialog.setDefaultSuffix(QStringLiteral("sud"));
}

} // namespace

QString PuzzleFileFilter()
{
    // "*", not "*.*": on Linux many files have no dot in their names.
    return Translate("Sudoku puzzles") + QStringLiteral(" (*.sud);;") + Translate("all")
        + QStringLiteral(" (*)");
}

QString FileDialogs::OpenPuzzle(QWidget *parent, const QString &title, const QString &folder)
{
    QFileDialog dialog(parent);
    preparePuzzleDialog(dialog, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QStringList FileDialogs::OpenPuzzles(QWidget *parent, const QString &title, const QString &folder)
{
    QFileDialog dialog(parent);
    preparePuzzleDialog(dialog, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString FileDialogs::SavePuzzle(
    QWidget *parent, const QString &title, const QString &folder, const QString &fileName)
{
    QFileDialog dialog(parent);
    preparePuzzleDialog(dialog, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
