#pragma once

#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

// One piece of work at a time on a worker thread, so that the window's own
// thread never waits for it. The work gets a stop token and returns what
// is to be done with its result, which runs on the window's thread, from
// its event loop, unless the work was cancelled first.
class BackgroundTask : public QObject
{
public:
    // What the work hands back to the window's thread.
    using Delivery = std::function<void()>;
    using Work = std::function<Delivery(std::stop_token)>;

    explicit BackgroundTask(QObject *parent = nullptr);
    // Cancels the work under way and waits for every worker to end: the
    // work must heed its stop token.
    ~BackgroundTask() override;

    // Starts work, cancelling any still under way.
    void start(Work work);
    // Asks the work under way to stop and drops its result; nothing of it
    // reaches the window's thread any more. Nothing happens when none is.
    void cancel();
    // From start until the delivery has run or the work was cancelled.
    bool busy() const { return m_busy; }
    // Called on the window's thread, in place of the delivery, with what
    // the work threw.
    void setFailureHandler(std::function<void(std::exception_ptr)> handler) { m_failed = std::move(handler); }

private:
    struct Shared;
    struct Worker
    {
        std::shared_ptr<Shared> shared;
        std::jthread thread;
    };

    // Joins the workers that have finished; a cancelled one may still run.
    void joinFinished();

    std::shared_ptr<Shared> m_current;
    std::vector<Worker> m_workers;
    bool m_busy = false;
    std::function<void(std::exception_ptr)> m_failed;
};
