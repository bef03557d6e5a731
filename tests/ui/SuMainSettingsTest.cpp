/*
 * Checks what the main window keeps in its settings file from one run to the next, and the menu of
 * recent files fed from it. A TestWindow reads the settings when it is built on a folder and
 * writes them when it is destroyed, so the tests close a window by ending its block and only then
 * look at the bytes. Some tests go the other way: they write the file first and then see what a
 * new window makes of it. The last ones put something in the file's place that is no regular file
 * and expect an error box both on opening and on closing.
 */
#include "UiTestSupport.h"
#include "ui/BoardView.h"
#include "ui/MsgDialogs.h"
#include "ui/SuMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

bool writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    // A short write counts as a failure too. The file is closed as the function returns, so a
    // window opened next sees all the bytes.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened gives the same empty result as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList itemNames(const QMenu *menu)
{
    QStringList names;
    for (const QAction *item : menu->actions())
        names << item->objectName() + "=" + item->text();
    return names;
}

class WindowSettings : public ::testing::Test
{
protected:
    QString puzzle(const QString &name, const QByteArray &bytes = "1\r\n")
    {
        const QString fileName = m_files.filePath(name);
        // EXPECT and not ASSERT, because a fatal check can only stand in a function that returns
        // void.
        EXPECT_TRUE(writeBytes(fileName, bytes));
        return fileName;
    }
    static void load(TestWindow &window, const QString &fileName)
    {
        // Queued first, since the load item asks for the name during trigger().
        window.dialogs->answers.append(fileName);
        controlsOf(*window.form).itmLoad->trigger();
    }

    // The windows are local to the test bodies, so both folders are still there when a window
    // closes and writes its settings.
    QTemporaryDir m_config;
    QTemporaryDir m_files;
};

TEST_F(WindowSettings, positionFolderAndRecentFilesSurviveARestart)
{
    const QString a = puzzle("a.sud");
    const QString b = puzzle("b.sud");
    QString iniName;
    {
        TestWindow window(m_config.path());
        ASSERT_TRUE(window.active);
        window.form->move(40, 50);
        load(window, a);
        load(window, b);
        stateOf(*window.form).PrtName = "Office";
        iniName = stateOf(*window.form).IniName;
    }
    const QByteArray ini = readBytes(iniName);
    // Compared as one piece, so the order of the keys and the CRLF line ends count too. Path is
    // the folder of the last loaded file with a slash at the end.
    EXPECT_TRUE(ini.contains(
        "[Config]\r\nLeft=40\r\nTop=50\r\nPath=" + m_files.path().toUtf8() + "/\r\nPrinter=Office\r\n"))
        << ini.toStdString();
    // The newest file comes first: b was loaded after a and becomes File0.
    EXPECT_TRUE(ini.contains("[History]\r\nFile0=" + b.toUtf8() + "\r\nFile1=" + a.toUtf8() + "\r\n"));

    TestWindow again(m_config.path());
    ASSERT_TRUE(again.active);
    EXPECT_EQ(again.form->pos(), QPoint(40, 50));
    EXPECT_EQ(stateOf(*again.form).LastPath, m_files.path() + "/");
    EXPECT_EQ(stateOf(*again.form).HistList, QStringList({b, a}));
    EXPECT_TRUE(controlsOf(*again.form).itmList->menuAction()->isVisible());
    EXPECT_EQ(itemNames(controlsOf(*again.form).itmList), QStringList({"itmFile00=" + b, "itmFile01=" + a}));
}

TEST_F(WindowSettings, recentFileItemLoadsItAndMovesItToTheFront)
{
    TestWindow window(m_config.path());
    ASSERT_TRUE(window.active);
    const QString a = puzzle("a.sud", "; Alpha\r\n1\r\n");
    const QString b = puzzle("b.sud", "; Beta\r\n2\r\n");
    load(window, a);
    load(window, b);
    controlsOf(*window.form).itmNew->trigger();
    // A 9 is typed where the file has a 1, so the check below can tell a real load from a board
    // left as it was.
    controlsOf(*window.form).Feld->board().SetCellText(0, 0, "9");

    // The file loaded last is at index 0, so index 1 is a.
    QAction *second = controlsOf(*window.form).itmList->actions().at(1);
    second->trigger();
    EXPECT_EQ(stateOf(*window.form).TextName, a);
    EXPECT_EQ(controlsOf(*window.form).lblFile->text(), "Alpha");
    EXPECT_EQ(controlsOf(*window.form).Feld->board().GetCellText(0, 0), "1");
    EXPECT_TRUE(controlsOf(*window.form).btnReset->isEnabled());
    EXPECT_TRUE(stateOf(*window.form).run.stopRequested());
    // The names follow the position, not the file: a moves to the front and becomes itmFile00.
    EXPECT_EQ(itemNames(controlsOf(*window.form).itmList), QStringList({"itmFile00=" + a, "itmFile01=" + b}));
    // The clicked item is freed once its click has been handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Two items after the deletion show that the rebuilt menu lost the old items and kept the new
    // ones.
    EXPECT_EQ(controlsOf(*window.form).itmList->actions().size(), 2);
}

TEST_F(WindowSettings, recentFileThatHasGoneEndsInTheErrorDialogAndStaysListed)
{
    TestWindow window(m_config.path());
    ASSERT_TRUE(window.active);
    const QString a = puzzle("a.sud");
    const QString gone = puzzle("gone.sud");
    load(window, gone);
    load(window, a);
    // Removed only after both loads, so the list still holds it, at index 1 behind a.
    ASSERT_TRUE(QFile::remove(gone));
    QString text;
    onNextModal([&text](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            text = box->text();
            box->accept();
        }
    });
    controlsOf(*window.form).itmList->actions().at(1)->trigger();
    EXPECT_EQ(text, "Cannot open file \"" + QDir::toNativeSeparators(gone) + "\". No such file or directory");
    // The failed load changes nothing: the current file is still a, and the missing one neither
    // moves to the front nor leaves the list.
    EXPECT_EQ(stateOf(*window.form).TextName, a);
    EXPECT_EQ(stateOf(*window.form).HistList, QStringList({a, gone}));
}

TEST_F(WindowSettings, theTwentyFirstFileDropsTheOldest)
{
    TestWindow window(m_config.path());
    ASSERT_TRUE(window.active);
    // Loads p0 to p20. With room for 20, p0 falls out and the list runs from p20 down to p1, whose
    // item has index 19.
    for (int i = 0; i < 21; ++i)
        load(window, puzzle(QStringLiteral("p%1.sud").arg(i)));
    EXPECT_EQ(stateOf(*window.form).HistList.size(), 20);
    EXPECT_EQ(stateOf(*window.form).HistList.first(), m_files.filePath("p20.sud"));
    EXPECT_EQ(stateOf(*window.form).HistList.last(), m_files.filePath("p1.sud"));
    EXPECT_EQ(controlsOf(*window.form).itmList->actions().last()->objectName(), "itmFile19");
}

// The settings file name of a window that uses folder for its settings.
QString iniNameFor(const QString &folder)
{
    QString name;
    {
        TestWindow window(folder);
        name = stateOf(*window.form).IniName;
    }
    // The window writes its settings as the block ends, so the file can be removed only after it.
    // The caller then starts without one.
    QFile::remove(name);
    return name;
}

TEST_F(WindowSettings, firstStartWritesTheConfigSectionAndNoHistory)
{
    QString iniName;
    {
        TestWindow window(m_config.path());
        ASSERT_TRUE(window.active);
        EXPECT_EQ(window.form->pos(), QPoint(280, 108));
        EXPECT_EQ(stateOf(*window.form).LastPath, stateOf(*window.form).UserPath);
        iniName = stateOf(*window.form).IniName;
        // Opening a window creates no settings file; it appears when the window closes.
        EXPECT_FALSE(QFile::exists(iniName));
    }
    const QByteArray ini = readBytes(iniName);
    EXPECT_TRUE(ini.startsWith("[Config]\r\nLeft=280\r\nTop=108\r\nPath="));
    EXPECT_FALSE(ini.contains("[History]"));
}

struct StoredCase
{
    const char *name;
    QByteArray stored;
    QPoint position;
    // nullptr means that the path is not checked, while "" demands an empty path.
    const char *lastPath;
    int entries;
};

TEST_F(WindowSettings, storedValuesAreReadAsTheyStand)
{
    // 0x20 is read as 32. A left that is no number falls back to 280 without spoiling the top
    // beside it, and section and key names match in any case. An empty File0 is skipped, leaving
    // one entry.
    const StoredCase cases[] = {
        {"hexadecimal left", "[Config]\r\nLeft=0x20\r\n", {32, 108}, nullptr, 0},
        {"junk left", "[config]\r\nleft=abc\r\nTop=7\r\n", {280, 7}, nullptr, 0},
        {"empty path", "[Config]\r\nPath=\r\n", {280, 108}, "", 0},
        {"File0 empty, File1 set", "[History]\r\nFile0=\r\nFile1=/p/one.sud\r\n", {280, 108}, nullptr, 1},
    };
    const QString iniName = iniNameFor(m_config.path());
    for (const StoredCase &c : cases) {
        // Also overwrites what the window of the case before wrote when it closed.
        ASSERT_TRUE(writeBytes(iniName, c.stored)) << c.name;
        TestWindow window(m_config.path());
        EXPECT_EQ(window.form->pos(), c.position) << c.name;
        if (c.lastPath) {
            EXPECT_EQ(stateOf(*window.form).LastPath, c.lastPath) << c.name;
        }
        EXPECT_EQ(stateOf(*window.form).HistList.size(), c.entries) << c.name;
    }
    // The last case is written back under consecutive keys.
    EXPECT_TRUE(readBytes(iniName).contains("[History]\r\nFile0=/p/one.sud\r\n\r\n"));
}

TEST_F(WindowSettings, keysBeyondFile19AreDroppedAtTheNextWrite)
{
    const QString iniName = iniNameFor(m_config.path());
    QByteArray stored = "[History]\r\n";
    // Writes File0 to File24. The window takes the first 20, so File19 is the last key it writes
    // back.
    for (int i = 0; i < 25; ++i)
        stored += "File" + QByteArray::number(i) + "=/p/f" + QByteArray::number(i) + ".sud\r\n";
    ASSERT_TRUE(writeBytes(iniName, stored));
    {
        TestWindow window(m_config.path());
        EXPECT_EQ(stateOf(*window.form).HistList.size(), 20);
        EXPECT_EQ(controlsOf(*window.form).itmList->actions().size(), 20);
    }
    const QByteArray written = readBytes(iniName);
    EXPECT_TRUE(written.contains("File19=/p/f19.sud\r\n"));
    EXPECT_FALSE(written.contains("File20"));
}

TEST_F(WindowSettings, aReloadUnderAnotherCaseKeepsOneEntryWithTheNewCase)
{
    TestWindow window(m_config.path());
    ASSERT_TRUE(window.active);
    const QString lower = puzzle("case.sud");
    // Two separate files where the file system tells case apart. The list still treats them as one
    // entry, which takes the newer spelling and moves to the front: three loads, two entries.
    const QString upper = puzzle("CASE.SUD");
    const QString other = puzzle("other.sud");
    load(window, lower);
    load(window, other);
    load(window, upper);
    EXPECT_EQ(stateOf(*window.form).HistList, QStringList({upper, other}));
}

void answerNextBox(QString &text)
{
    onNextModal([&text](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            text = box->text();
            box->accept();
        }
    });
}

TEST_F(WindowSettings, unreadableSettingsFileIsReportedAndTheWindowStillOpens)
{
    QString iniName;
    {
        TestWindow first(m_config.path());
        iniName = stateOf(*first.form).IniName;
    }
    // A folder in the place of the settings file can be neither read nor
    // written.
    ASSERT_TRUE(QFile::remove(iniName));
    // mkpath() cannot make a folder where a file of that name stands, hence the removal first.
    ASSERT_TRUE(QDir().mkpath(iniName));
    QString readError;
    answerNextBox(readError);
    // Held by pointer so that the test can pick the moment of closing: the handler for the write
    // error has to be in place before reset() destroys the window.
    auto window = std::make_unique<TestWindow>(m_config.path());
    EXPECT_TRUE(readError.contains(QDir::toNativeSeparators(iniName))) << readError.toStdString();
    // With nothing read, the window starts at the default position and hides the empty menu of
    // recent files.
    EXPECT_EQ(window->form->pos(), QPoint(280, 108));
    EXPECT_EQ(controlsOf(*window->form).lblFile->text(), "New puzzle");
    EXPECT_FALSE(controlsOf(*window->form).itmList->menuAction()->isVisible());

    QString writeError;
    answerNextBox(writeError);
    window.reset();
    EXPECT_TRUE(writeError.contains(QDir::toNativeSeparators(iniName))) << writeError.toStdString();
}

TEST_F(WindowSettings, fifoAsSettingsFileIsReportedAndNeverWaitedFor)
{
    QString iniName;
    {
        TestWindow first(m_config.path());
        iniName = stateOf(*first.form).IniName;
    }
    ASSERT_TRUE(QFile::remove(iniName));
    // Mode 0600 lets the owner read and write, so the refusal comes from the kind of file and not
    // from its permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(iniName).constData(), 0600), 0);
    // Opening the FIFO to read it would wait for a writer before the window
    // could appear.
    QString readError;
    answerNextBox(readError);
    auto window = std::make_unique<TestWindow>(m_config.path());
    EXPECT_EQ(readError, "Cannot open file \"" + iniName + "\". Not a regular file");
    QString writeError;
    answerNextBox(writeError);
    window.reset();
    EXPECT_EQ(writeError, "Cannot open file \"" + iniName + "\". Not a regular file");
    // isFile() would be true if closing the window had put a regular file in the place of the
    // FIFO.
    EXPECT_FALSE(QFileInfo(iniName).isFile());
}

} // namespace
