/*
 * Runs a handler after a delay, and again at a period if one is given, by queuing work on a clock.
 * resume() queues the first event through schedule(), whose callback enters fire(), which queues
 * the next and calls the handler. _mutex guards the state, the handler and the pending work;
 * cancelling and calling the handler happen after it is released. StopWatch is separate and only
 * reads the steady clock.
 */
#include "Support/Timer.h"

#include <chrono>
#include <cmath>

#include "Support/Dispatch.h"

namespace palmora {

std::shared_ptr<Timer> Timer::create(double interval, std::optional<double> repeatingInterval, ClockPtr clock) {
    return std::shared_ptr<Timer>(new Timer(interval, repeatingInterval, clock ? std::move(clock) : Clock::steady()));
}

Timer::Timer(double interval_, std::optional<double> repeatingInterval_, ClockPtr clock)
    : interval(interval_), repeatingInterval(repeatingInterval_), _clock(std::move(clock)) {}

Timer::~Timer() {
    std::shared_ptr<DelayedWork> pending;
    {
        std::lock_guard lock(_mutex);
        pending = std::move(_pending);
        _eventHandler = nullptr;
    }
    if (pending) pending->cancel();
}

void Timer::setEventHandler(std::function<void()> handler) {
    std::lock_guard lock(_mutex);
    _eventHandler = std::move(handler);
}

void Timer::resume() {
    {
        std::lock_guard lock(_mutex);
        if (_state == State::resumed) return;
        _state = State::resumed;
    }
    schedule(interval);
}

void Timer::suspend() {
    std::shared_ptr<DelayedWork> pending;
    {
        std::lock_guard lock(_mutex);
        _state = State::suspended;
        pending = std::move(_pending);
    }
    if (pending) pending->cancel();
}

Timer::State Timer::state() const {
    std::lock_guard lock(_mutex);
    return _state;
}

void Timer::schedule(double delay) {
    std::weak_ptr<Timer> weakSelf = weak_from_this();
    auto work = _clock->after(delay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->fire();
    });
    std::shared_ptr<DelayedWork> replaced;
    {
        std::lock_guard lock(_mutex);
        replaced = std::move(_pending);
        _pending = work;
    }
    if (replaced) replaced->cancel();
}

void Timer::fire() {
    std::function<void()> handler;
    std::optional<double> period;
    {
        std::lock_guard lock(_mutex);
        // Stops an event that was already on its way when suspend() ran.
        if (_state != State::resumed) return;
        handler = _eventHandler;
        // 2.7 becomes a period of 2 seconds; 0.5 becomes 0, so the timer fires once and stays in
        // the resumed state.
        if (repeatingInterval) period = std::trunc(*repeatingInterval);
    }
    // Queued before the handler runs, so the handler's own time does not lengthen the period and a
    // suspend() from inside it cancels the next event.
    if (period && *period > 0) schedule(*period);
    if (handler) handler();
}

double StopWatch::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void StopWatch::start() { startTime = now(); }

double StopWatch::elapsed() const {
    if (!startTime) return 0.0;
    return (stopTime ? *stopTime : now()) - *startTime;
}

}  // namespace palmora
