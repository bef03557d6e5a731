// The real file dialogs of the window, answered from the test.
#include "ui/FileDialogs.h"
#include "UiTestSupport.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Keeps what a file dialog showed when it came up, so a test can check it once the call that
// opened the dialog has returned. If no file dialog comes, the name stays empty and the checks of
// it fail.
struct Seen
{
    QString name;
    QString title;
    QString directory;
    QStringList filters;
    QString suffix;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen;
    bool confirmsOverwrite = false;
    QStringList selected;
};

// Records the next file dialog, then picks fileName in it (or cancels it
// when fileName is empty).
void answerNextFileDialog(Seen &seen, const QString &fileName)
{
    // The handler runs later, when the program opens the dialog: fileName is copied into it, but
    // seen is a reference and must outlive the dialog.
    onNextModal([&seen, fileName](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        seen.name = dialog->objectName();
        seen.title = dialog->windowTitle();
        seen.directory = dialog->directory().absolutePath();
        seen.filters = dialog->nameFilters();
        seen.suffix = dialog->defaultSuffix();
        seen.mode = dialog->fileMode();
        seen.accept = dialog->acceptMode();
        seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // Read before selectFile() below, so this is the name the program offered and not the
        // test's answer.
        seen.selected = dialog->selectedFiles();
        if (fileName.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(fileName);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// The order counts: allListsFilesWithoutADot takes the second filter by its index.
const QStringList PuzzleFilters{"Sudoku puzzles (*.sud)", "all (*)"};

class RealFileDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty file will do, since the tests compare names and not contents. It has to exist
        // because a dialog in ExistingFile mode accepts no other name.
        QFile file(m_folder.filePath("one.sud"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir m_folder;
    FileDialogs m_dialogs;
};

TEST_F(RealFileDialogs, loadDialogTakesOneExistingPuzzle)
{
    Seen seen;
    answerNextFileDialog(seen, m_folder.filePath("one.sud"));
    // The folder goes in with a trailing slash, but absolutePath() reports it without one.
    const QString chosen = m_dialogs.openPuzzle(nullptr, "Load Sudoku puzzle", m_folder.path() + "/");
    EXPECT_EQ(chosen, m_folder.filePath("one.sud"));
    EXPECT_EQ(seen.name, "OpenDialog");
    EXPECT_EQ(seen.title, "Load Sudoku puzzle");
    EXPECT_EQ(seen.directory, m_folder.path());
    EXPECT_EQ(seen.filters, PuzzleFilters);
    EXPECT_EQ(seen.suffix, "sud");
    EXPECT_EQ(seen.mode, QFileDialog::ExistingFile);
    EXPECT_EQ(seen.accept, QFileDialog::AcceptOpen);
}

TEST_F(RealFileDialogs, cancelGivesNoName)
{
    Seen seen;
    answerNextFileDialog(seen, QString());
    EXPECT_TRUE(m_dialogs.openPuzzle(nullptr, "Load Sudoku puzzle", m_folder.path()).isEmpty());
    Seen saving;
    answerNextFileDialog(saving, QString());
    EXPECT_TRUE(m_dialogs.savePuzzle(nullptr, "Save Sudoku puzzle", m_folder.path(), "one.sud").isEmpty());
}

// One file is picked here; that several could be is shown by the mode ExistingFiles.
TEST_F(RealFileDialogs, printDialogTakesSeveralPuzzles)
{
    Seen seen;
    answerNextFileDialog(seen, m_folder.filePath("one.sud"));
    const QStringList chosen = m_dialogs.openPuzzles(nullptr, "Print", m_folder.path());
    EXPECT_EQ(chosen, QStringList{m_folder.filePath("one.sud")});
    EXPECT_EQ(seen.name, "OpenDialog");
    EXPECT_EQ(seen.mode, QFileDialog::ExistingFiles);
    EXPECT_EQ(seen.filters, PuzzleFilters);
}

TEST_F(RealFileDialogs, saveDialogOffersTheNameAndAddsTheSuffix)
{
    Seen seen;
    // A bare name without folder or suffix: the dialog puts it in its own directory and adds
    // "sud", which gives fresh.sud. No such file exists, so no question about overwriting comes
    // up.
    answerNextFileDialog(seen, "fresh");
    const QString chosen = m_dialogs.savePuzzle(nullptr, "Save Sudoku puzzle", m_folder.path(), "one.sud");
    EXPECT_EQ(chosen, m_folder.filePath("fresh.sud"));
    EXPECT_EQ(seen.name, "SaveDialog");
    EXPECT_EQ(seen.title, "Save Sudoku puzzle");
    EXPECT_EQ(seen.accept, QFileDialog::AcceptSave);
    EXPECT_EQ(seen.suffix, "sud");
    EXPECT_TRUE(seen.confirmsOverwrite);
    EXPECT_EQ(seen.selected, QStringList{m_folder.filePath("one.sud")});
}

TEST_F(RealFileDialogs, allListsFilesWithoutADot)
{
    // The name README matches "*" but would be hidden by a pattern that asks for a dot.
    QFile plain(m_folder.filePath("README"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QStringList listed;
    onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        dialog->selectNameFilter(dialog->nameFilters().value(1));
        // Without a model the list stays empty and the comparison at the end fails.
        auto *model = dialog->findChild<QFileSystemModel *>();
        if (model) {
            const QModelIndex dir = model->index(m_folder.path());
            // The folder is read in the background; both files come or the
            // wait runs out.
            static_cast<void>(QTest::qWaitFor([&] { return model->rowCount(dir) >= 2; }, 3000));
            for (int row = 0; row < model->rowCount(dir); ++row)
                listed << model->index(row, 0, dir).data().toString();
        }
        // Rejecting the dialog lets openPuzzle() return; the list is already filled by then.
        dialog->reject();
    });
    m_dialogs.openPuzzle(nullptr, "Load Sudoku puzzle", m_folder.path());
    listed.sort();
    EXPECT_EQ(listed, QStringList({"README", "one.sud"}));
}

} // namespace
