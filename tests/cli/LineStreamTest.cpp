// The line stream of the line commands, with workers that fail on purpose.
#include "cli/LineStream.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <new>
#include <string>
#include <sys/wait.h>
#include <thread>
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

// A line job that throws std::bad_alloc at the failAt-th line of each
// thread, as a line whose allocation failed half-way, and counts the lines
// each thread is given after that.
class FailingLines
{
public:
    explicit FailingLines(int failAt) : m_failAt(failAt) { }

    int work()
    {
        const std::lock_guard lock(m_mutex);
        ThreadLines &lines = m_threads[std::this_thread::get_id()];
        if (lines.failed)
            ++m_usedAfterFailure;
        if (++lines.count == m_failAt) {
            lines.failed = true;
            throw std::bad_alloc();
        }
        return 0;
    }

    int usedAfterFailure() const { return m_usedAfterFailure; }

private:
    struct ThreadLines
    {
        int count = 0;
        bool failed = false;
    };
    const int m_failAt;
    std::mutex m_mutex;
    std::map<std::thread::id, ThreadLines> m_threads;
    int m_usedAfterFailure = 0;
};

TEST(LineStream, aThreadWhoseLineThrewTakesNoOtherAndTheFailureEndsTheStream)
{
    for (const int jobs : {1, 2, 8}) {
        PipedLines input(20000);
        FailingLines lines(300);
        EXPECT_THROW(
            streamLines(input.fd(), "lines", jobs,
                [&](std::string_view, std::size_t, std::string &, std::string &) { return lines.work(); }),
            std::bad_alloc)
            << jobs;
        EXPECT_EQ(lines.usedAfterFailure(), 0) << jobs;
    }
}

} // namespace
