#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// What a run of gridvane-cli left: its exit status (-1 when it crashed) and
// everything it wrote.
struct CliResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The tests of gridvane-cli: the built program run in a temporary folder, so
// that relative file names reach it unchanged.
class CliFixture : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray read(const QString &name)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    // childSetup, when given, runs in the child before the program starts
    // (to set its limits).
    CliResult Run(const QStringList &args, const QByteArray &input = QByteArray(),
        const std::function<void()> &childSetup = {})
    {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        if (childSetup)
            process.setChildProcessModifier(childSetup);
        process.start(QStringLiteral(GRIDVANE_CLI), args);
        EXPECT_TRUE(process.waitForStarted());
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120000));
        CliResult result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    QTemporaryDir m_dir;
};
