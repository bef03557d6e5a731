#pragma once

#include "analysis/Generator.h"
#include "ui/Signal.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

// Random puzzles made on a worker thread while the window goes on, one
// request at a time. How far the making got and how it ended are told on
// the window's thread, from its event loop.
class PuzzleMaker : public QObject
{
public:
    enum class Outcome : std::uint8_t {
        Made, // all the puzzles asked for
        Stopped, // by stop()
        TooFew, // the attempts ran out first
    };

    explicit PuzzleMaker(QObject *parent = nullptr);
    // Stops the making and waits for the worker, which ends after the
    // attempts under way.
    ~PuzzleMaker() override;

    // Starts making the puzzles of request, whose cancel flag the maker
    // sets; false while it is busy.
    bool start(GeneratorRequest request);
    // Nothing more is made; finished tells Stopped soon.
    void stop();
    // From start until finished has been told.
    bool busy() const { return m_job != nullptr; }

    // The attempts made and the puzzles found so far; told at most once per
    // visit of the event loop.
    Signal<std::uint64_t, int> progress;
    // The end of the making, with the puzzles made; failure holds what the
    // generator threw (out of memory, a thread it could not start), else
    // null.
    Signal<Outcome, const std::vector<GeneratedPuzzle> &, std::exception_ptr> finished;

private:
    struct Job;
    void finish(const std::shared_ptr<Job> &job, const std::vector<GeneratedPuzzle> &made,
        std::exception_ptr failure);

    std::shared_ptr<Job> m_job;
    std::jthread m_worker;
};
