#include "bytes/FileSave.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

namespace {

// What the handler saw: how often it was called, and how often it went on
// to end the program (here: only counted).
std::atomic<int> calls{0};
std::atomic<int> ended{0};

extern "C" void countingHandler(int signal)
{
    ++calls;
    if (endingSignalWaits(signal))
        return;
    ++ended;
}

class FileCreationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        calls = 0;
        ended = 0;
        struct sigaction action
        { };
        action.sa_handler = countingHandler;
        ASSERT_EQ(::sigaction(SIGUSR1, &action, &m_before), 0);
    }
    void TearDown() override { ::sigaction(SIGUSR1, &m_before, nullptr); }

    struct sigaction m_before
    { };
};

TEST_F(FileCreationTest, aSignalDuringTheCreationOfAFileWaitsForItsEndAndComesAgain)
{
    {
        const FileCreation outer;
        {
            const FileCreation inner;
            ::raise(SIGUSR1);
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(ended, 0);
        }
        // Another file is still being created.
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ended, 1);
}

TEST_F(FileCreationTest, aSignalWhileNoFileIsCreatedEndsAtOnceAndOnlyOnce)
{
    ::raise(SIGUSR1);
    EXPECT_EQ(ended, 1);
    {
        const FileCreation creation;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ended, 1);
}

} // namespace
