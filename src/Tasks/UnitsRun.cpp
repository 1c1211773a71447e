/*
 * Starts a set of processes and gathers how each one went in a slot of its own. The process
 * callbacks fill the slots and the waiting methods read them, under one mutex and one condition
 * variable. A completion is signalled twice: when the outcome is recorded, which waitFor() and
 * allEnded() look at, and when the listener has returned, which waitForCallbacks() and the
 * destructor count.
 */
#include "Tasks/UnitsRun.h"

#include <algorithm>

#include "Support/AppLogger.h"
#include "Support/NamedThread.h"

namespace palmora {

UnitsRun::UnitsRun(std::vector<ProcessPtr> processes)
    : _processes(std::move(processes)),
      _stops(_processes.size()),
      _outcomes(_processes.size()),
      _started(_processes.size()) {}

UnitsRun::~UnitsRun() {
    std::unique_lock lock(_mutex);
    // Measured against the processes started, not those held, so a run destroyed before start()
    // passes at once with 0 >= 0.
    if (!_changed.wait_for(lock, NamedThread::kJoinBound, [this] { return _callbacksDone >= _startedCount; }))
        LOG_WARNING("A unit's task did not end in time; its run is let go");
}

void UnitsRun::start(Listener listener) {
    for (size_t i = 0; i < _processes.size(); ++i) {
        _processes[i]->setStopToken(_stops[i].token);
        {
            std::lock_guard lock(_mutex);
            _started[i] = std::chrono::steady_clock::now();
            // Counted before startAsync, since a quick process may call back before that call
            // returns.
            ++_startedCount;
        }
        _processes[i]->startAsync(
            [listener, i](double fraction) {
                if (listener.progress) listener.progress(i, fraction);
            },
            [this, listener, i](const ProcessState& state) {
                if (state.step != ProcessStep::Working) {
                    std::lock_guard lock(_mutex);
                    _outcomes[i].step = state.step;
                }
                if (listener.state) listener.state(i, state.text.value_or(""));
            },
            [this, listener, i](const ErrorPtr& error) {
                // The unit's line says how it ended before the run hears that it has.
                if (listener.ended) listener.ended(i, error);
                {
                    std::lock_guard lock(_mutex);
                    auto& outcome = _outcomes[i];
                    outcome.ended = true;
                    outcome.error = error;
                    outcome.seconds =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - _started[i]).count();
                    _changed.notify_all();
                }
                if (listener.recorded) listener.recorded(i);
                // Notifying under the mutex keeps a waiting destructor from taking the condition
                // variable away before notify_all has returned.
                std::lock_guard lock(_mutex);
                ++_callbacksDone;
                _changed.notify_all();
            });
    }
}

bool UnitsRun::waitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout, [this] {
        return std::all_of(_outcomes.begin(), _outcomes.end(), [](const Outcome& o) { return o.ended; });
    });
}

bool UnitsRun::allEnded() const {
    std::lock_guard lock(_mutex);
    return std::all_of(_outcomes.begin(), _outcomes.end(), [](const Outcome& o) { return o.ended; });
}

void UnitsRun::waitForCallbacks() {
    std::unique_lock lock(_mutex);
    // Needs start() first unless the run is empty: with two processes held and none started, the
    // count stays at 0.
    _changed.wait(lock, [this] { return _callbacksDone == _processes.size(); });
}

void UnitsRun::stop(size_t unit) {
    {
        std::lock_guard lock(_mutex);
        // A stop that comes after the end leaves stopAsked false, so it is not taken for the
        // cause.
        if (_outcomes[unit].ended) return;
        _outcomes[unit].stopAsked = true;
    }
    (void)_stops[unit].cancel();
}

UnitsRun::Outcome UnitsRun::outcome(size_t unit) const {
    std::lock_guard lock(_mutex);
    return _outcomes[unit];
}

}  // namespace palmora
