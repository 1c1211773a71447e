#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Support/Cancellation.h"
#include "USB/Device/Api/ProcessInterface.h"

namespace palmora {

// One task on each of several units at once. Every unit's process runs on its own queue with its
// own stop token; a failure, an unplugged cable or a stop of one unit never touches the others.
// The callbacks come from the processes' own threads, each with the unit's index.
class UnitsRun {
public:
    struct Listener {
        std::function<void(size_t unit, double fraction)> progress{};
        std::function<void(size_t unit, const std::string& text)> state{};
        std::function<void(size_t unit, const ErrorPtr& error)> ended{};
        // After the unit's outcome is recorded (allEnded() already counts it).
        std::function<void(size_t unit)> recorded{};
    };
    struct Outcome {
        bool ended = false;
        ErrorPtr error;  // none on success
        double seconds = 0;
        bool stopAsked = false;
        // The last phase the unit's run began: what a stop interrupted.
        ProcessStep step = ProcessStep::Working;
    };

    explicit UnitsRun(std::vector<ProcessPtr> processes);
    // Waits (bounded) for the completions of the processes it started: they still touch the run
    // after a waiter has heard that every unit ended.
    ~UnitsRun();
    UnitsRun(const UnitsRun&) = delete;
    UnitsRun& operator=(const UnitsRun&) = delete;

    size_t size() const { return _processes.size(); }
    // Starts every process; returns at once.
    void start(Listener listener);
    // Waits until every unit has ended or `timeout` has passed; true when all have ended.
    bool waitFor(std::chrono::milliseconds timeout);
    // Asks the unit to stop at its next command boundary.
    void stop(size_t unit);
    Outcome outcome(size_t unit) const;
    bool allEnded() const;
    // After allEnded(): waits until every unit's `recorded` callback has returned, so that what it
    // uses may go.
    void waitForCallbacks();

private:
    std::vector<ProcessPtr> _processes;
    std::vector<CancellationTokenSource> _stops;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<Outcome> _outcomes;
    std::vector<std::chrono::steady_clock::time_point> _started;
    size_t _callbacksDone = 0;
    size_t _startedCount = 0;
};

}  // namespace palmora
