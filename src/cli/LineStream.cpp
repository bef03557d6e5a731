#include "cli/LineStream.h"

#include "bytes/WholeFile.h"
#include "cli/FileInput.h"
#include "cli/JobsOption.h"
#include "cli/LineSplitter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Lines are read in batches, and the threads share out the lines of the
// oldest batches one by one, so that a few hard puzzles spread over all
// threads while the hand-over costs little beside the work.
constexpr std::size_t BatchLines = 256;
constexpr std::size_t BatchBytes = 64 * 1024;
constexpr std::size_t ReadBlock = 64 * 1024;
constexpr std::size_t FlushSize = 64 * 1024;

struct Batch
{
    struct Line
    {
        std::size_t offset = 0;
        std::size_t length = 0;
        std::size_t number = 0;
        std::string out;
        std::string messages;
        int status = 0;
    };
    std::string text; // the lines' bytes, one after the other
    std::vector<Line> lines;
    std::atomic<std::size_t> next{0}; // the next line to hand out
    std::atomic<std::size_t> left{0}; // lines not finished
    // Guarded by the pool's mutex when threads work: the threads that may
    // still hand out lines of it, and whether it may go.
    int holders = 0;
    bool done = false;

    void add(std::string_view line, std::size_t number)
    {
        lines.push_back(Line{text.size(), line.size(), number, {}, {}, 0});
        text.append(line);
    }

    void workOn(Line &line, const LineWork &work)
    {
        line.status = work(
            std::string_view(text).substr(line.offset, line.length), line.number, line.out, line.messages);
    }
};

// Threads that share out the lines of the batches handed in, oldest first;
// the caller waits for each batch in turn.
class WorkerPool
{
public:
    // Up to threads threads, started as lines are handed in: one fewer than
    // the lines so far, since the caller works on lines too, so that a
    // short input costs no thread it does not need.
    WorkerPool(int threads, const LineWork &work)
        : m_work(work)
        , m_maxThreads(static_cast<std::size_t>(threads))
        , m_shareDivisor(2 * static_cast<std::size_t>(threads) + 2)
    { }

    ~WorkerPool() { close(); }

    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    // Throws std::system_error when a thread cannot be started, once the
    // threads already started have ended.
    void submit(Batch &batch)
    {
        m_linesHandedIn += batch.lines.size();
        try {
            while (m_threads.size() < std::min(m_maxThreads, m_linesHandedIn - 1))
                m_threads.emplace_back([this] { run(); });
        } catch (...) {
            close();
            throw;
        }
        batch.left.store(batch.lines.size());
        {
            const std::lock_guard lock(m_mutex);
            m_open.push_back(&batch);
        }
        // One thread at a time: each wakes the next while lines are left,
        // so that quick lines do not wake every thread for nothing.
        m_workAvailable.notify_one();
    }

    // Whether the batch is done. With wait set, returns only once it is,
    // and meanwhile works on open lines rather than sleep. Throws what the
    // work threw on any thread.
    bool done(const Batch &batch, bool wait)
    {
        for (;;) {
            Batch *open = nullptr;
            {
                std::unique_lock lock(m_mutex);
                if (m_failure)
                    std::rethrow_exception(m_failure);
                if (batch.done || !wait)
                    return batch.done;
                if (m_open.empty()) {
                    m_batchDone.wait(lock, [&] { return batch.done || m_failure || !m_open.empty(); });
                    continue;
                }
                open = take();
            }
            // Should this thread's line throw, the failure is rethrown at
            // the next turn.
            drain(*open);
            release(*open);
        }
    }

private:
    // Ends every thread once it has finished its line, and waits for that.
    void close()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_workAvailable.notify_all();
        m_threads.clear(); // joins
    }

    void run()
    {
        for (;;) {
            Batch *batch = nullptr;
            {
                std::unique_lock lock(m_mutex);
                m_workAvailable.wait(lock, [&] { return m_closing || m_failed || !m_open.empty(); });
                if (m_closing || m_failed)
                    return;
                batch = take();
            }
            const bool worked = drain(*batch);
            release(*batch);
            // A thread whose line threw may hold broken state (a failed
            // allocation half-way through a change): it takes no other.
            if (!worked)
                return;
        }
    }

    // The oldest open batch, held until release; the mutex is locked.
    Batch *take()
    {
        Batch *batch = m_open.front();
        ++batch->holders;
        if (batch->next.load() + 1 < batch->lines.size())
            m_workAvailable.notify_one();
        return batch;
    }

    // Works on lines of the batch until it has none left to hand out, or
    // until a line has thrown; false when it was one of this thread's. The
    // lines are taken a few at a time, fewer as the batch runs out, so that
    // quick lines cost few hand-overs and the last slow ones still spread.
    bool drain(Batch &batch)
    {
        const std::size_t size = batch.lines.size();
        for (;;) {
            const std::size_t seen = batch.next.load(std::memory_order_relaxed);
            const std::size_t share
                = seen < size ? std::max<std::size_t>(1, (size - seen) / m_shareDivisor) : 1;
            const std::size_t first = batch.next.fetch_add(share);
            if (first >= size)
                return true;
            const std::size_t end = std::min(first + share, size);
            for (std::size_t i = first; i < end; ++i) {
                if (m_failed.load(std::memory_order_relaxed))
                    return true;
                if (!work(batch.lines[i], batch))
                    return false;
            }
        }
    }

    // The batch is done once no thread holds it and every line is finished.
    void release(Batch &batch)
    {
        bool done = false;
        {
            const std::lock_guard lock(m_mutex);
            if (!m_open.empty() && m_open.front() == &batch)
                m_open.pop_front();
            done = --batch.holders == 0 && batch.left.load() == 0;
            batch.done = done;
        }
        if (done)
            m_batchDone.notify_all();
    }

    // Works on one line; false after recording what it threw. Once a line
    // has thrown no thread starts another: the caller rethrows, and the
    // lines not done are never written.
    bool work(Batch::Line &line, Batch &batch)
    {
        bool worked = true;
        try {
            batch.workOn(line, m_work);
        } catch (...) {
            worked = false;
            {
                const std::lock_guard lock(m_mutex);
                if (!m_failure)
                    m_failure = std::current_exception();
                m_failed.store(true, std::memory_order_relaxed);
            }
            m_batchDone.notify_all();
            m_workAvailable.notify_all();
        }
        batch.left.fetch_sub(1);
        return worked;
    }

    const LineWork &m_work;
    const std::size_t m_maxThreads;
    const std::size_t m_shareDivisor;
    std::size_t m_linesHandedIn = 0;
    std::mutex m_mutex;
    std::condition_variable m_workAvailable;
    std::condition_variable m_batchDone;
    std::deque<Batch *> m_open; // batches with lines not yet handed out
    bool m_closing = false;
    std::exception_ptr m_failure;
    // Set with m_failure, read by the threads without the mutex between lines.
    std::atomic<bool> m_failed{false};
    std::vector<std::jthread> m_threads; // last: joined before the rest goes
};

void writeMessages(const std::string &messages)
{
    const char *data = messages.data();
    std::size_t left = messages.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Standard output and standard error, each gathered into larger writes.
class Output
{
public:
    void append(const Batch &batch)
    {
        for (const Batch::Line &line : batch.lines) {
            m_out += line.out;
            m_messages += line.messages;
        }
        if (m_out.size() >= FlushSize || m_messages.size() >= FlushSize)
            flush();
    }

    // False after a message when standard output cannot be written.
    bool flush()
    {
        writeMessages(m_messages);
        m_messages.clear();
        if (m_failed)
            return false;
        const bool written = writeStandardOutput(m_out);
        m_out.clear();
        if (!written) {
            outputFailure();
            m_failed = true;
        }
        return written;
    }

    bool failed() const { return m_failed; }

private:
    std::string m_out;
    std::string m_messages;
    bool m_failed = false;
};

// Whether a read of fd would return at once.
bool inputReady(int fd)
{
    pollfd input{fd, POLLIN, 0};
    return ::poll(&input, 1, 0) != 0;
}

} // namespace

int openLineInput(const std::string &fileName, std::string &errorText)
{
    if (fileName.empty() || fileName == "-")
        return STDIN_FILENO;
    struct stat info
    { };
    std::string reason;
    if (::stat(fileName.c_str(), &info) != 0)
        reason = reasonText(errno);
    else if (S_ISDIR(info.st_mode))
        reason = reasonText(EISDIR);
    else if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode))
        reason = NotRegularFileReason;
    int fd = -1;
    if (reason.empty()) {
        fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            reason = reasonText(errno);
    }
    if (fd < 0)
        errorText = "cannot read " + fileName + ": " + reason;
    return fd;
}

int streamLines(int fd, const std::string &inputName, int jobs, const LineWork &work)
{
    const int threads = std::clamp(jobs, 1, MaxJobs);
    // Room for the other threads to go on while the oldest batch, whose
    // output comes first, is still being worked on.
    const std::size_t maxInFlight = 2 * static_cast<std::size_t>(threads) + 2;
    Output output;
    int status = 0;
    // Before the pool, so that its threads have ended before the batches
    // go, also when an exception of the work leaves here.
    std::deque<std::unique_ptr<Batch>> inFlight;
    auto current = std::make_unique<Batch>();
    // This thread works on lines too: alone between reads, or with the
    // others while it waits for the oldest batch.
    WorkerPool pool(threads - 1, work);

    const auto emitFront = [&] {
        const Batch &batch = *inFlight.front();
        for (const Batch::Line &line : batch.lines)
            status = std::max(status, line.status);
        output.append(batch);
        inFlight.pop_front();
    };
    // Writes every finished batch at the front, and waits for the oldest
    // ones until fewer than limit batches are in flight.
    const auto emitDone = [&](std::size_t limit) {
        while (!inFlight.empty() && pool.done(*inFlight.front(), inFlight.size() >= limit))
            emitFront();
    };
    const auto dispatch = [&] {
        if (current->lines.empty())
            return;
        if (threads == 1) {
            for (Batch::Line &line : current->lines)
                current->workOn(line, work);
            current->done = true;
            inFlight.push_back(std::move(current));
            emitFront();
        } else {
            pool.submit(*current);
            inFlight.push_back(std::move(current));
            emitDone(maxInFlight);
        }
        current = std::make_unique<Batch>();
    };
    const auto onLine = [&](std::string_view line, std::size_t number) {
        current->add(line, number);
        if (current->lines.size() >= BatchLines || current->text.size() >= BatchBytes)
            dispatch();
    };

    LineSplitter splitter;
    std::vector<char> block(ReadBlock);
    bool readFailed = false;
    while (!output.failed()) {
        // The input has nothing more for now (a pipe, a terminal): what is
        // in flight is finished and shown before the read waits.
        if (!inputReady(fd)) {
            dispatch();
            emitDone(1);
            output.flush();
        }
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const std::string reason = reasonText(errno);
            readFailed = true;
            dispatch();
            emitDone(1);
            output.flush();
            writeMessages("gridvane-cli: cannot read " + inputName + ": " + reason + "\n");
            break;
        }
        if (got == 0) {
            splitter.finish(onLine);
            dispatch();
            break;
        }
        splitter.feed(std::string_view(block.data(), static_cast<std::size_t>(got)), onLine);
    }
    emitDone(1);
    if (!output.flush() || readFailed)
        return 2;
    return status;
}
