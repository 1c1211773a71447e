#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "Support/Clock.h"

namespace palmora {

class DelayedWork;

// A one-shot or repeating timer on the shared scheduler. Created suspended: nothing fires until
// resume(). Its events hold the timer weakly, so a pending event never keeps it alive.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    enum class State { suspended, resumed };

    // Delays the clock cannot hold (huge, infinite, NaN) never fire.
    static std::shared_ptr<Timer> create(double interval, std::optional<double> repeatingInterval = std::nullopt,
                                         ClockPtr clock = nullptr);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void setEventHandler(std::function<void()> handler);
    // Starts counting: the first event comes `interval` seconds after resume(), then every
    // `repeatingInterval` seconds (whole seconds, truncated) when one is given.
    void resume();
    void suspend();
    State state() const;

    const double interval;
    const std::optional<double> repeatingInterval;

private:
    Timer(double interval, std::optional<double> repeatingInterval, ClockPtr clock);
    void schedule(double delay);
    void fire();

    const ClockPtr _clock;
    mutable std::mutex _mutex;
    std::function<void()> _eventHandler;
    State _state = State::suspended;
    std::shared_ptr<DelayedWork> _pending;
};

// Durations on the monotonic clock, in seconds.
class StopWatch {
public:
    void start();
    double elapsed() const;

    std::optional<double> startTime;
    std::optional<double> stopTime;

    static double now();
};

}  // namespace palmora
