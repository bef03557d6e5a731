/*
 * Checks how saveWholeFile and SaveFile treat an existing target: a regular file is replaced, a
 * link is followed, and other kinds are refused unless the caller asks to write into them. The
 * fixture's helpers make files and FIFOs in a temporary folder, read results back and list the
 * folder to detect leftovers. A derived fixture mounts a small tmpfs and remounts it read-only to
 * provoke that error. Cases that depend on user rights skip themselves when run as the wrong user.
 */
#include "common/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

class SaveFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static QByteArray read(const QString &name)
    {
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Everything in the folder, hidden files included: no temporary file
    // may be left behind.
    QStringList entries() const
    {
        // Qt lists FIFOs only with QDir::System, which the FIFO tests rely on. Sorting by name
        // gives the result a fixed order for comparison.
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QString makeFifo(const QString &name) const
    {
        EXPECT_EQ(::mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0);
        return path(name);
    }

    QTemporaryDir m_dir;
};

TEST_F(SaveFileTest, regularFileIsReplacedAndKeepsItsPermissions)
{
    const QString name = write("a.ini", "old");
    // Under the common umask 022 a new file would get 0644, so 0640 shows that the mode was
    // carried over from the old file.
    ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0640), 0);
    QString reason;
    ASSERT_TRUE(saveWholeFile(name, "new", reason)) << reason.toStdString();
    EXPECT_EQ(read(name), "new");
    struct stat info
    { };
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &info), 0);
    // st_mode also holds the file type; the mask leaves just the permission and special bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), QStringList{"a.ini"});
}

TEST_F(SaveFileTest, cancelledFileLeavesTheEarlierOneAndNoTrace)
{
    const QString name = write("a.ini", "old");
    {
        // The inner scope ends before the checks, so the destructor has already run without a
        // commit when the folder is inspected.
        SaveFile file(name);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("new, but never committed"));
    }
    EXPECT_EQ(read(name), "old");
    EXPECT_EQ(entries(), QStringList{"a.ini"});
}

TEST_F(SaveFileTest, linkStaysALinkAndItsTargetIsWritten)
{
    const QString target = write("real.ini", "old");
    // The link text is relative and is resolved against the link's own folder, not the working
    // directory of the test.
    ASSERT_TRUE(QFile::link("real.ini", path("link.ini")));
    QString reason;
    ASSERT_TRUE(saveWholeFile(path("link.ini"), "new", reason)) << reason.toStdString();
    // Replacing the link itself would also make "new" readable under link.ini, so the link and its
    // target are checked separately.
    EXPECT_TRUE(QFileInfo(path("link.ini")).isSymLink());
    EXPECT_EQ(read(target), "new");
}

TEST_F(SaveFileTest, fifoIsNeverReplaced)
{
    const QString fifo = makeFifo("fifo.ini");
    QString reason;
    // Refused without opening it, which would wait for a reader.
    EXPECT_FALSE(saveWholeFile(fifo, "bytes", reason));
    EXPECT_EQ(reason, "Not a regular file");
    struct stat info
    { };
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(entries(), QStringList{"fifo.ini"});
}

TEST_F(SaveFileTest, fifoIsWrittenIntoWhenAsked)
{
    const QString fifo = makeFifo("out.pdf");
    QByteArray received;
    // Opening a FIFO for writing waits until a reader opens it too, so the reading end needs a
    // thread of its own. Its readAll ends once the writer has closed the FIFO.
    std::thread reader([&] {
        QFile file(fifo);
        if (file.open(QIODevice::ReadOnly))
            received = file.readAll();
    });
    QString reason;
    EXPECT_TRUE(saveWholeFile(fifo, "%PDF-1.4", reason, NonRegularTarget::WriteInto)) << reason.toStdString();
    // The join must come before received is read, because the thread fills it without a lock.
    reader.join();
    EXPECT_EQ(received, "%PDF-1.4");
    EXPECT_EQ(entries(), QStringList{"out.pdf"});
}

TEST_F(SaveFileTest, folderIsReported)
{
    QDir(m_dir.path()).mkdir("folder.ini");
    QString reason;
    EXPECT_FALSE(saveWholeFile(path("folder.ini"), "x", reason));
    EXPECT_EQ(reason, "Is a directory");
}

TEST_F(SaveFileTest, readOnlyFileIsNotReplaced)
{
    // Permission bits do not stop root, so the expected refusal would not occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    const QString name = write("a.ini", "old");
    // The folder stays writable, so a rename over the file would still succeed. The refusal
    // therefore has to come from the file's own permissions.
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::ReadOwner));
    QString reason;
    EXPECT_FALSE(saveWholeFile(name, "new", reason));
    EXPECT_EQ(reason, "Permission denied");
    EXPECT_EQ(read(name), "old");
}

TEST_F(SaveFileTest, writableFileInReadOnlyFolderIsWrittenInPlace)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    QDir(m_dir.path()).mkdir("ro");
    // The old text is longer than the new one, so writing in place must also shorten the file.
    // Without that, "newonger earlier text" would remain.
    const QString name = write("ro/a.ini", "a longer earlier text");
    // Without write permission on the folder no entry can be created or renamed in it, but the
    // execute right still lets existing files be opened.
    const QFileDevice::Permissions folder = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(path("ro"), folder));
    QString reason;
    EXPECT_TRUE(saveWholeFile(name, "new", reason)) << reason.toStdString();
    // No new file can be made there.
    EXPECT_FALSE(saveWholeFile(path("ro/b.ini"), "new", reason));
    EXPECT_EQ(reason, "Permission denied");
    // Write permission is restored so that the temporary folder and its contents can be deleted
    // after the test.
    ASSERT_TRUE(QFile::setPermissions(path("ro"), folder | QFileDevice::WriteOwner));
    EXPECT_EQ(read(name), "new");
    EXPECT_EQ(
        QDir(path("ro")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{"a.ini"});
}

// A read-only file system, mounted for the test where the system lets us.
class ReadOnlyFileSystem : public SaveFileTest
{
protected:
    // Skipping or failing fatally here keeps the test body from running, but googletest still
    // calls TearDown. The base SetUp comes first because the mount point lies inside m_dir.
    void SetUp() override
    {
        SaveFileTest::SetUp();
        m_mount = path("mnt");
        QDir(m_dir.path()).mkdir("mnt");
        if (::geteuid() != 0 || !run({"-t", "tmpfs", "-o", "size=64k", "tmpfs", m_mount}))
            GTEST_SKIP() << "cannot mount a file system here";
        // Set directly after the mount, so TearDown unmounts even if a later step of this method
        // fails or skips.
        m_mounted = true;
        QFile file(m_mount + "/a.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
        // A file still open for writing would make the read-only remount fail as busy.
        file.close();
        if (!run({"-o", "remount,ro", m_mount}))
            GTEST_SKIP() << "cannot remount read-only";
    }

    void TearDown() override
    {
        // This has to happen before m_dir is destroyed, which then finds an ordinary empty folder
        // to remove. The lazy option detaches the mount even while something still uses it.
        if (m_mounted)
            QProcess::execute("umount", {"-l", m_mount});
    }

    static bool run(const QStringList &args) { return QProcess::execute("mount", args) == 0; }

    QString m_mount;
    bool m_mounted = false;
};

TEST_F(ReadOnlyFileSystem, reasonIsTheFileSystemNotPermission)
{
    // Root passes the permission checks, so what refuses here is the file system, both for an
    // existing file and for a new one.
    QString reason;
    EXPECT_FALSE(saveWholeFile(m_mount + "/a.ini", "new", reason));
    EXPECT_EQ(reason, "Read-only file system");
    EXPECT_FALSE(saveWholeFile(m_mount + "/b.ini", "new", reason));
    EXPECT_EQ(reason, "Read-only file system");
    EXPECT_EQ(read(m_mount + "/a.ini"), "old");
}

} // namespace
