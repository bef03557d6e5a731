/*
 * Checks that readWholeFile either delivers a file's bytes unchanged or fails with an exact reason
 * and an empty buffer. The fixture gives each test its own temporary folder, and its write()
 * helper places ordinary input files there. Unusual inputs come from mkfifo, /dev/zero and /proc,
 * so the tests need a Linux system. Reasons are compared word for word, which makes the message
 * texts part of the tested behaviour.
 */
#include "common/ReadFile.h"

#include "common/FileNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ReadFileTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test builds paths in a
    // folder that could not be made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString write(const QString &name, const QByteArray &bytes)
    {
        // The local QFile flushes and closes when it goes out of scope, so the returned path can
        // be read at once.
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir m_dir;
};

TEST_F(ReadFileTest, regularFileIsReadWhole)
{
    // 18 bytes repeated 1000 times make 18000 bytes. The CR LF pairs would expose any line-end
    // translation.
    const QByteArray bytes = QByteArray("; a title\r\n1,2,3\r\n").repeated(1000);
    QByteArray read;
    QString reason;
    ASSERT_TRUE(readWholeFile(write("a.sud", bytes), read, reason)) << reason.toStdString();
    EXPECT_EQ(read, bytes);
}

TEST_F(ReadFileTest, fileWithoutSizeIsReadToItsEnd)
{
    // /proc files report a size of 0.
    QByteArray read;
    QString reason;
    ASSERT_TRUE(readWholeFile(QStringLiteral("/proc/self/status"), read, reason));
    EXPECT_TRUE(read.contains("Name:"));
}

TEST_F(ReadFileTest, whatIsNoRegularFileIsRefusedWithoutWaiting)
{
    const QString fifo = m_dir.filePath("fifo.sud");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir(m_dir.path()).mkdir("folder.sud");
    struct Case
    {
        QString name;
        const char *reason;
    };
    // Opening the FIFO would wait for a writer that never comes.
    for (const Case &c : {Case{fifo, "Not a regular file"}, Case{"/dev/zero", "Not a regular file"},
             Case{m_dir.filePath("folder.sud"), "Is a directory"},
             Case{m_dir.filePath("missing.sud"), "No such file or directory"}}) {
        // The buffer starts filled to show that a refusal also clears what an earlier read left in
        // it.
        QByteArray read = "stale";
        QString reason;
        EXPECT_FALSE(readWholeFile(c.name, read, reason)) << c.name.toStdString();
        EXPECT_EQ(reason, QString::fromLatin1(c.reason)) << c.name.toStdString();
        EXPECT_TRUE(read.isEmpty());
    }
}

TEST_F(ReadFileTest, fileBeyondTheLimitIsRefused)
{
    const QString name = write("big.sud", QByteArray(11, 'x'));
    QByteArray read;
    QString reason;
    // The limit is inclusive: 11 bytes fail against 10 and pass against 11.
    EXPECT_FALSE(readWholeFile(name, read, reason, 10));
    EXPECT_EQ(reason, "File too large");
    EXPECT_TRUE(read.isEmpty());
    EXPECT_TRUE(readWholeFile(name, read, reason, 11));
    EXPECT_EQ(read.size(), 11);
}

TEST_F(ReadFileTest, growingFileIsCutOffAtTheLimit)
{
    // A /proc file of unknown size stands for a file that grows while it is
    // read: the limit holds all the same.
    QByteArray read;
    QString reason;
    EXPECT_FALSE(readWholeFile(QStringLiteral("/proc/self/status"), read, reason, 16));
    EXPECT_EQ(reason, "File too large");
}

TEST_F(ReadFileTest, nameThatIsNoUtf8IsOpenedByItsBytes)
{
    // A lone byte E9 followed by a dot is not valid UTF-8. The file is made with POSIX calls so
    // that this exact byte lands in the name; decodeFileName must then give a QString that still
    // leads back to it.
    const QByteArray name = QFile::encodeName(m_dir.path()) + "/caf\xe9.sud";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "1,2", 3), 3);
    ::close(fd);
    QByteArray read;
    QString reason;
    ASSERT_TRUE(readWholeFile(decodeFileName(name), read, reason)) << reason.toStdString();
    EXPECT_EQ(read, "1,2");
}

} // namespace
