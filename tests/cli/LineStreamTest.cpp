// The line stream of the line commands, with workers that fail on purpose.
#include "cli/LineStream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes lines into a pipe and hands its reading end to the stream.
class PipedLines
{
public:
    explicit PipedLines(int count)
    {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        m_read = fds[0];
        const std::string line = std::string(81, '.') + '\n';
        std::string text;
        for (int i = 0; i < count; ++i)
            text += line;
        // Written by a child process, so that a full pipe cannot block the test.
        m_writer = ::fork();
        if (m_writer == 0) {
            ::close(fds[0]);
            const char *data = text.data();
            std::size_t left = text.size();
            while (left > 0) {
                const ssize_t written = ::write(fds[1], data, left);
                if (written <= 0)
                    break;
                data += written;
                left -= static_cast<std::size_t>(written);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
    }
    ~PipedLines()
    {
        ::close(m_read);
        ::waitpid(m_writer, nullptr, 0);
    }
    int fd() const { return m_read; }

private:
    int m_read = -1;
    pid_t m_writer = -1;
};

// Throws std::bad_alloc at its failAt-th line, as a worker whose allocation
// failed half-way, and counts the lines it is given after that.
class FailingWorker final : public LineWorker
{
public:
    FailingWorker(int failAt, std::atomic<int> &usedAfterFailure)
        : m_failAt(failAt), m_usedAfterFailure(usedAfterFailure)
    { }

    int work(std::string_view, std::size_t, std::string &, std::string &) override
    {
        if (m_failed)
            ++m_usedAfterFailure;
        if (++m_lines == m_failAt) {
            m_failed = true;
            throw std::bad_alloc();
        }
        return 0;
    }

private:
    const int m_failAt;
    std::atomic<int> &m_usedAfterFailure;
    int m_lines = 0;
    bool m_failed = false;
};

TEST(LineStream, aWorkerThatThrewIsNeverUsedAgainAndTheFailureEndsTheStream)
{
    for (const int jobs : {1, 2, 8}) {
        PipedLines input(20000);
        std::atomic<int> usedAfterFailure{0};
        EXPECT_THROW(streamLines(input.fd(), "lines", jobs,
                         [&] { return std::make_unique<FailingWorker>(300, usedAfterFailure); }),
            std::bad_alloc)
            << jobs;
        EXPECT_EQ(usedAfterFailure.load(), 0) << jobs;
    }
}

} // namespace
