#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Support/Clock.h"
#include "Support/Dispatch.h"
#include "Support/Timing.h"

namespace palmora::test {

// A clock that stands still until the test advances it. Delayed work that falls due runs on the
// advancing thread, in order of its deadlines, before advance() returns.
class FakeClock final : public Clock {
public:
    static std::shared_ptr<FakeClock> create() { return std::make_shared<FakeClock>(); }

    TimePoint now() const override {
        std::lock_guard lock(_mutex);
        return _now;
    }

    // Waits on the caller's condition variable in short real slices: a wake-up from the caller's
    // side comes at once, a deadline passes only when the test advances the clock.
    bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, TimePoint deadline,
                   const std::function<bool()>& done) const override {
        Waiting waiting(*this);
        while (!done()) {
            const uint64_t epoch = _epoch;
            if (now() >= deadline) return false;
            waiting.slot->observed = epoch;
            cv.wait_for(lock, std::chrono::milliseconds(1));
        }
        return true;
    }

    void sleepUntil(TimePoint deadline) const override {
        Waiting waiting(*this);
        std::unique_lock lock(_mutex);
        _advanced.wait(lock, [&] {
            waiting.slot->observed = _epoch.load();
            return _now >= deadline;
        });
    }

    std::shared_ptr<DelayedWork> after(double seconds, std::function<void()> task) const override {
        auto work = std::make_shared<DelayedWork>(std::move(task));
        if (isNever(seconds)) return work;
        std::lock_guard lock(_mutex);
        _due.push_back({_now + duration(seconds), _sequence++, work});
        return work;
    }

    // Moves the clock on by `seconds`, running every item of delayed work that falls due.
    void advance(double seconds) {
        TimePoint target;
        {
            std::lock_guard lock(_mutex);
            target = _now + duration(seconds);
        }
        for (;;) {
            std::shared_ptr<DelayedWork> work;
            {
                std::lock_guard lock(_mutex);
                auto next = std::min_element(_due.begin(), _due.end(), [](const Due& a, const Due& b) {
                    return a.at != b.at ? a.at < b.at : a.sequence < b.sequence;
                });
                if (next == _due.end() || next->at > target) break;
                _now = std::max(_now, next->at);
                work = std::move(next->work);
                _due.erase(next);
            }
            _advanced.notify_all();
            if (auto task = work->takeTask()) task();
        }
        {
            std::lock_guard lock(_mutex);
            _now = std::max(_now, target);
        }
        ++_epoch;
        _advanced.notify_all();
    }

    // Blocks (in real time, at most `seconds`) until every thread that waits on the clock has
    // looked at it since the last advance(): what the new time makes due has begun by then.
    bool settle(double seconds = 5.0) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            bool settled = true;
            {
                std::lock_guard lock(_slotsMutex);
                for (const auto& slot : _slots) settled = settled && slot->observed >= _epoch;
            }
            if (settled) return true;
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // Seconds since the clock was made.
    double elapsed() const { return std::chrono::duration<double>(now() - TimePoint{}).count(); }

    // How many threads wait on this clock right now.
    int waiters() const { return _waiters; }
    // Blocks (in real time, at most `seconds`) until at least `count` threads wait on the clock.
    bool waitForWaiters(int count, double seconds = 5.0) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (_waiters < count) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // Whether `thread` waits on the clock right now.
    bool isWaiting(std::thread::id thread) const {
        std::lock_guard lock(_slotsMutex);
        return std::any_of(_slots.begin(), _slots.end(), [&](const auto& slot) { return slot->thread == thread; });
    }

    // Pending delayed work, for tests of what was scheduled.
    size_t pendingWork() const {
        std::lock_guard lock(_mutex);
        return static_cast<size_t>(
            std::count_if(_due.begin(), _due.end(), [](const Due& d) { return !d.work->isCancelled(); }));
    }

private:
    struct Due {
        TimePoint at;
        uint64_t sequence;
        std::shared_ptr<DelayedWork> work;
    };
    struct Slot {
        std::atomic<uint64_t> observed{0};
        std::thread::id thread = std::this_thread::get_id();
    };
    struct Waiting {
        explicit Waiting(const FakeClock& c) : clock(c), slot(std::make_shared<Slot>()) {
            slot->observed = clock._epoch.load();
            std::lock_guard lock(clock._slotsMutex);
            clock._slots.push_back(slot);
            ++clock._waiters;
        }
        ~Waiting() {
            std::lock_guard lock(clock._slotsMutex);
            clock._slots.erase(std::find(clock._slots.begin(), clock._slots.end(), slot));
            --clock._waiters;
        }
        const FakeClock& clock;
        std::shared_ptr<Slot> slot;
    };

    mutable std::mutex _mutex;
    mutable std::condition_variable _advanced;
    mutable std::vector<Due> _due;
    mutable uint64_t _sequence = 0;
    mutable std::atomic<int> _waiters{0};
    mutable std::mutex _slotsMutex;
    mutable std::vector<std::shared_ptr<Slot>> _slots;
    std::atomic<uint64_t> _epoch{1};
    TimePoint _now{};
};

// For a call on another thread that waits on `clock` for a unit that stays silent (the silent
// command has reached the unit): once `waiters` threads wait on the clock, moves it to just short
// of `seconds`, where `ended` must not hold yet, and then past it.
inline void letTheWaitPass(FakeClock& clock, double seconds, const std::function<bool()>& ended, int waiters = 2) {
    ASSERT_TRUE(clock.waitForWaiters(waiters));
    clock.advance(seconds - 0.01);
    ASSERT_TRUE(clock.settle());
    // NOLINTNEXTLINE(bugprone-narrowing-conversions): inside gtest's macro, not this line's code
    EXPECT_FALSE(ended()) << "the wait ended before its " << seconds << " s";
    clock.advance(0.01);
}

// The link's limits at their real values, measured on `clock`.
inline TimingPtr timingOn(const std::shared_ptr<FakeClock>& clock, double pauseAfterAck = 0.0) {
    auto timing = std::make_shared<Timing>();
    timing->clock = clock;
    timing->pauseAfterAck = pauseAfterAck;
    return timing;
}

// The real waits and time-outs on `clock`, for a unit that leaves a command unanswered, without a
// resend within them: the clock jumps, and a resend because the unit's ACK was still on its way
// would reach the unit as a command of its own.
inline TimingPtr waitsOn(const std::shared_ptr<FakeClock>& clock) {
    auto timing = std::make_shared<Timing>();
    timing->clock = clock;
    timing->pauseAfterAck = 0.0;
    timing->resendInterval = 600.0;
    return timing;
}

}  // namespace palmora::test
