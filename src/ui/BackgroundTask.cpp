#include "ui/BackgroundTask.h"

#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <mutex>

// What a worker and the task share: whether the work still counts, and
// whether the worker has ended. The task may be gone when the worker ends.
struct BackgroundTask::Shared
{
    std::mutex mutex;
    BackgroundTask *receiver = nullptr; // null once cancelled
    std::atomic<bool> finished{false};
};

BackgroundTask::BackgroundTask(QObject *parent) : QObject(parent)
{ }

BackgroundTask::~BackgroundTask()
{
    // The workers see their stop tokens soon; the jthreads join them.
    cancel();
}

void BackgroundTask::start(Work work)
{
    cancel();
    joinFinished();
    auto shared = std::make_shared<Shared>();
    shared->receiver = this;
    m_current = shared;
    m_busy = true;
    std::jthread thread([shared, work = std::move(work)](std::stop_token stop) {
        Delivery delivery;
        std::exception_ptr failure;
        try {
            delivery = work(stop);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(shared->mutex);
            // Under the lock the task cannot go away: it cancels under it.
            if (shared->receiver) {
                QMetaObject::invokeMethod(
                    shared->receiver,
                    [receiver = shared->receiver, shared, delivery = std::move(delivery), failure] {
                        if (receiver->m_current != shared)
                            return;
                        receiver->m_current.reset();
                        receiver->m_busy = false;
                        if (failure) {
                            if (receiver->m_failed)
                                receiver->m_failed(failure);
                        } else if (delivery) {
                            delivery();
                        }
                    },
                    Qt::QueuedConnection);
            }
        }
        shared->finished = true;
    });
    m_workers.push_back({shared, std::move(thread)});
}

void BackgroundTask::cancel()
{
    m_busy = false;
    if (!m_current)
        return;
    {
        const std::lock_guard lock(m_current->mutex);
        m_current->receiver = nullptr;
    }
    for (Worker &worker : m_workers) {
        if (worker.shared == m_current)
            worker.thread.request_stop();
    }
    m_current.reset();
}

void BackgroundTask::joinFinished()
{
    const auto finished = [](const Worker &worker) { return worker.shared->finished.load(); };
    for (Worker &worker : m_workers) {
        if (finished(worker))
            worker.thread.join();
    }
    m_workers.erase(std::remove_if(m_workers.begin(), m_workers.end(), finished), m_workers.end());
}
