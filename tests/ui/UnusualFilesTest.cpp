// The window with files that are not what they seem: FIFOs and devices in
// the place of puzzle files, titles of megabytes, commands that run out of
// memory.
#include "UiTestSupport.h"
#include "ui/SuMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <new>
#include <sys/stat.h>

namespace {

// Answers the next message box and keeps its text.
void answerNextBox(QString &text)
{
    onNextModal([&text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
}

class UnusualFiles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_window.active); }

    TSuForm &form() { return *m_window.form; }

    QString fifo(const char *name)
    {
        const QString fileName = m_files.filePath(QLatin1String(name));
        EXPECT_EQ(::mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
        return fileName;
    }

    TestWindow m_window;
    QTemporaryDir m_files;
};

TEST_F(UnusualFiles, loadRefusesFifosAndDevicesWithoutWaiting)
{
    // Nobody writes into the FIFO: opening it for reading would hang.
    for (const QString &name : {fifo("pipe.sud"), QStringLiteral("/dev/zero")}) {
        QString message;
        answerNextBox(message);
        m_window.dialogs->answers.append(name);
        controlsOf(form()).itmLoad->trigger();
        EXPECT_EQ(message, "Cannot open file \"" + name + "\". Not a regular file");
        EXPECT_TRUE(stateOf(form()).TextName.isEmpty());
    }
}

TEST_F(UnusualFiles, saveNeverReplacesAFifo)
{
    const QString name = fifo("pipe.sud");
    // Saving under a new name asks for the comment first; the file error
    // follows.
    QString error;
    onNextModal([&error](QWidget *modal) {
        if (auto *input = qobject_cast<QInputDialog *>(modal))
            input->accept();
        answerNextBox(error);
    });
    m_window.dialogs->answers.append(name);
    controlsOf(form()).itmSave->trigger();
    EXPECT_EQ(error, "Cannot create file \"" + name + "\". Not a regular file");
    struct stat info
    { };
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_FALSE(stateOf(form()).DataLoaded);
}

TEST_F(UnusualFiles, hugeTitleIsKeptWholeButOnlyItsStartIsLaidOut)
{
    const QByteArray title(50 * 1000 * 1000, 'T');
    const QString name = m_files.filePath("long.sud");
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("; " + title + "\r\n1,2,3\r\n");
    }
    m_window.dialogs->answers.append(name);
    controlsOf(form()).itmLoad->trigger();
    EXPECT_EQ(stateOf(form()).Comment.size(), title.size());
    EXPECT_LE(controlsOf(form()).lblFile->text().size(), 1000);
    EXPECT_TRUE(controlsOf(form()).lblFile->text().startsWith("TTTT"));
}

TEST_F(UnusualFiles, commandThatRunsOutOfMemoryEndsWithAMessage)
{
    QString message;
    answerNextBox(message);
    stateOf(form()).runGuarded([] { throw std::bad_alloc(); });
    EXPECT_EQ(message, "There is not enough memory for this command.");
}

} // namespace
