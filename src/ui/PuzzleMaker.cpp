/*
 * Runs the generator on a worker thread and brings its results back to the window's thread through
 * queued calls. Each request has its own Job, shared by the worker and the queued calls, and m_job
 * names the current one until finish() clears it. Signals are therefore raised only on the
 * window's thread.
 */
#include "ui/PuzzleMaker.h"

#include <QMetaObject>

// What the worker and the window's thread share about one request.
struct PuzzleMaker::Job
{
    int count = 0;
    std::atomic<bool> cancel{false};
    std::atomic<std::uint64_t> attempts{0};
    std::atomic<int> found{0};
    // A progress report waits for the event loop.
    std::atomic<bool> reportPending{false};
};

PuzzleMaker::PuzzleMaker(QObject *parent) : QObject(parent)
{ }

PuzzleMaker::~PuzzleMaker()
{
    stop();
    // The jthread joins the worker; what it posted goes with this object.
}

bool PuzzleMaker::start(GeneratorRequest request)
{
    if (busy())
        return false;
    // The worker of the request before has told its end already.
    if (m_worker.joinable())
        m_worker.join();
    auto job = std::make_shared<Job>();
    job->count = request.count;
    // A bare pointer into the job; the worker's shared_ptr keeps the flag alive while the
    // generator reads it.
    request.cancel = &job->cancel;
    m_job = job;
    m_worker = std::jthread([this, job, request] {
        std::vector<GeneratedPuzzle> made;
        std::exception_ptr failure;
        try {
            generate(
                request,
                [&made](const GeneratedPuzzle &puzzle) {
                    made.push_back(puzzle);
                    return true;
                },
                [this, &job](std::uint64_t attempts, int found) {
                    job->attempts = attempts;
                    job->found = found;
                    // The numbers are stored first, so a report already waiting will pick up the
                    // newest ones.
                    if (job->reportPending.exchange(true))
                        return;
                    QMetaObject::invokeMethod(
                        this,
                        [this, job] {
                            // Cleared before the numbers are read, so that a later change posts a
                            // new report.
                            job->reportPending = false;
                            if (m_job == job)
                                progress(job->attempts.load(), job->found.load());
                        },
                        Qt::QueuedConnection);
                });
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this, [this, job, made = std::move(made), failure] { finish(job, made, failure); },
            Qt::QueuedConnection);
    });
    return true;
}

void PuzzleMaker::stop()
{
    if (m_job)
        m_job->cancel = true;
}

void PuzzleMaker::finish(
    const std::shared_ptr<Job> &job, const std::vector<GeneratedPuzzle> &made, std::exception_ptr failure)
{
    if (m_job != job)
        return;
    // Cleared before finished is told, so that a handler can call start() again.
    m_job.reset();
    Outcome outcome = Outcome::Made;
    // Stopping wins even if all the puzzles were made; otherwise 3 made of 5 gives TooFew.
    if (job->cancel)
        outcome = Outcome::Stopped;
    else if (static_cast<int>(made.size()) < job->count)
        outcome = Outcome::TooFew;
    finished(outcome, made, failure);
}
