#include "LineStream.h"

#include "FileInput.h"
#include "FileNames.h"
#include "ReadFile.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Lines go to the threads a few at a time: enough to make the hand-over
// cheap, few enough that one hard puzzle does not hold up its neighbours.
constexpr std::size_t BatchLines = 16;
// Batches in flight per thread: room for the others to go on while the
// oldest batch (whose output must come first) is still being worked on.
constexpr std::size_t BatchesPerThread = 32;
constexpr std::size_t ReadBlock = 64 * 1024;
constexpr std::size_t FlushSize = 64 * 1024;
// More threads than a machine could run at once would only cost their
// creation.
constexpr int MaxThreads = 256;

struct Batch
{
    struct Span
    {
        std::size_t offset = 0;
        std::size_t length = 0;
        std::size_t number = 0;
    };
    std::string text; // the lines' bytes, one after the other
    std::vector<Span> lines;
    std::string out;
    std::string messages;
    int status = 0;
    bool done = false; // guarded by the pool's mutex when threads work

    void Add(std::string_view line, std::size_t number)
    {
        lines.push_back(Span{text.size(), line.size(), number});
        text.append(line);
    }

    void Work(LineWorker &worker)
    {
        const std::string_view all(text);
        for (const Span &span : lines)
            status = std::max(
                status, worker.Work(all.substr(span.offset, span.length), span.number, out, messages));
    }
};

// Cuts a stream of bytes into lines at LF, CR LF and lone CR, counting
// every line and passing on those that are neither empty nor comments.
class LineSplitter
{
public:
    template <typename OnLine> void Feed(std::string_view bytes, OnLine &&onLine)
    {
        std::size_t at = 0;
        if (m_afterCr && !bytes.empty() && bytes.front() == '\n')
            at = 1;
        m_afterCr = false;
        while (at < bytes.size()) {
            const std::size_t end = bytes.find_first_of("\r\n", at);
            if (end == std::string_view::npos) {
                keep(bytes.substr(at));
                return;
            }
            keep(bytes.substr(at, end - at));
            endLine(onLine);
            at = end + 1;
            if (bytes[end] == '\r') {
                if (at == bytes.size())
                    m_afterCr = true;
                else if (bytes[at] == '\n')
                    ++at;
            }
        }
    }

    // The last line, when the input does not end with a line end.
    template <typename OnLine> void Finish(OnLine &&onLine)
    {
        if (!m_line.empty())
            endLine(onLine);
    }

private:
    void keep(std::string_view part)
    {
        const std::size_t room = MaxLineLength - m_line.size();
        m_line.append(part.substr(0, std::min(room, part.size())));
    }

    template <typename OnLine> void endLine(OnLine &&onLine)
    {
        ++m_number;
        if (!m_line.empty() && m_line.front() != '#')
            onLine(std::string_view(m_line), m_number);
        m_line.clear();
    }

    std::string m_line;
    std::size_t m_number = 0;
    bool m_afterCr = false; // the last block ended with CR: a LF next is its line end
};

// Threads that work on batches in the order they are handed in; the
// caller waits for each batch in turn.
class WorkerPool
{
public:
    WorkerPool(int threads, const LineWorkerFactory &makeWorker)
    {
        for (int i = 0; i < threads; ++i)
            m_threads.emplace_back([this, worker = makeWorker()] { run(*worker); });
    }

    ~WorkerPool()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_workAvailable.notify_all();
        m_threads.clear(); // joins
    }

    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    void Submit(Batch &batch)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_queue.push_back(&batch);
        }
        m_workAvailable.notify_one();
    }

    // Whether the batch is done, waiting for it when wait is set. Throws
    // what a worker threw.
    bool Done(const Batch &batch, bool wait)
    {
        std::unique_lock lock(m_mutex);
        if (wait)
            m_batchDone.wait(lock, [&] { return batch.done || m_failure; });
        if (m_failure)
            std::rethrow_exception(m_failure);
        return batch.done;
    }

private:
    void run(LineWorker &worker)
    {
        for (;;) {
            Batch *batch = nullptr;
            {
                std::unique_lock lock(m_mutex);
                m_workAvailable.wait(lock, [&] { return m_closing || !m_queue.empty(); });
                if (m_closing)
                    return;
                batch = m_queue.front();
                m_queue.pop_front();
            }
            std::exception_ptr failure;
            try {
                batch->Work(worker);
            } catch (...) {
                failure = std::current_exception();
            }
            {
                const std::lock_guard lock(m_mutex);
                batch->done = true;
                if (failure && !m_failure)
                    m_failure = failure;
            }
            m_batchDone.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_workAvailable;
    std::condition_variable m_batchDone;
    std::deque<Batch *> m_queue;
    bool m_closing = false;
    std::exception_ptr m_failure;
    std::vector<std::jthread> m_threads; // last: joined before the rest goes
};

void WriteMessages(const std::string &messages)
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
    void Append(const Batch &batch)
    {
        m_out += batch.out;
        m_messages += batch.messages;
        if (m_out.size() >= FlushSize || m_messages.size() >= FlushSize)
            Flush();
    }

    // False after a message when standard output cannot be written.
    bool Flush()
    {
        WriteMessages(m_messages);
        m_messages.clear();
        if (m_failed)
            return false;
        const bool written = WriteStandardOutput(
            QByteArray::fromRawData(m_out.data(), static_cast<qsizetype>(m_out.size())));
        m_out.clear();
        if (!written) {
            std::perror("gridvane-cli: cannot write to standard output");
            m_failed = true;
        }
        return written;
    }

    bool Failed() const { return m_failed; }

private:
    std::string m_out;
    std::string m_messages;
    bool m_failed = false;
};

} // namespace

int OpenLineInput(const QString &fileName, QByteArray &errorText)
{
    if (fileName.isEmpty() || fileName == u"-")
        return STDIN_FILENO;
    const QByteArray name = NativeFileName(fileName);
    struct stat info
    { };
    QString reason;
    if (::stat(name.constData(), &info) != 0)
        reason = SystemReason(errno);
    else if (S_ISDIR(info.st_mode))
        reason = SystemReason(EISDIR);
    else if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode))
        reason = QString::fromLatin1(NotRegularFileReason);
    int fd = -1;
    if (reason.isEmpty()) {
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            reason = SystemReason(errno);
    }
    if (fd < 0)
        errorText = "cannot read " + name + ": " + reason.toLocal8Bit();
    return fd;
}

int StreamLines(int fd, const QByteArray &inputName, int jobs, const LineWorkerFactory &makeWorker)
{
    const int threads = std::clamp(jobs, 1, MaxThreads);
    const std::size_t maxInFlight = BatchesPerThread * static_cast<std::size_t>(threads);
    Output output;
    int status = 0;
    // Before the pool, so that its threads have ended before the batches
    // go, also when a worker's exception leaves here.
    std::deque<std::unique_ptr<Batch>> inFlight;
    auto current = std::make_unique<Batch>();
    // One thread works on the lines itself, between reads.
    const std::unique_ptr<LineWorker> ownWorker = threads == 1 ? makeWorker() : nullptr;
    WorkerPool pool(threads == 1 ? 0 : threads, makeWorker);

    const auto emitFront = [&] {
        status = std::max(status, inFlight.front()->status);
        output.Append(*inFlight.front());
        inFlight.pop_front();
    };
    // Writes every finished batch at the front, and waits for the oldest
    // ones until fewer than limit batches are in flight.
    const auto emitDone = [&](std::size_t limit) {
        while (!inFlight.empty() && pool.Done(*inFlight.front(), inFlight.size() >= limit))
            emitFront();
    };
    const auto dispatch = [&] {
        if (current->lines.empty())
            return;
        if (ownWorker) {
            current->Work(*ownWorker);
            current->done = true;
            inFlight.push_back(std::move(current));
            emitFront();
        } else {
            pool.Submit(*current);
            inFlight.push_back(std::move(current));
            emitDone(maxInFlight);
        }
        current = std::make_unique<Batch>();
    };
    const auto onLine = [&](std::string_view line, std::size_t number) {
        current->Add(line, number);
        if (current->lines.size() >= BatchLines)
            dispatch();
    };

    LineSplitter splitter;
    std::vector<char> block(ReadBlock);
    bool readFailed = false;
    while (!output.Failed()) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const QByteArray reason = SystemReason(errno).toLocal8Bit();
            readFailed = true;
            dispatch();
            emitDone(1);
            output.Flush();
            WriteMessages(
                "gridvane-cli: cannot read " + inputName.toStdString() + ": " + reason.toStdString() + "\n");
            break;
        }
        if (got == 0) {
            splitter.Finish(onLine);
            dispatch();
            break;
        }
        splitter.Feed(std::string_view(block.data(), static_cast<std::size_t>(got)), onLine);
        // The input has nothing more for now (a pipe, a terminal): what is
        // ready is shown before the next read waits.
        if (static_cast<std::size_t>(got) < block.size()) {
            dispatch();
            emitDone(maxInFlight);
            output.Flush();
        }
    }
    emitDone(1);
    if (!output.Flush() || readFailed)
        return 2;
    return status;
}
