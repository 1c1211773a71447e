#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "Support/Clock.h"
#include "Support/Dispatch.h"

namespace palmora::fuzz {

// A clock for fuzz targets whose inputs leave commands unanswered: waiting out the link's real
// time-outs would make each input last seconds. While it warps, time stands still as long as a
// wake-up may still come, and once none has come for a short real slice it jumps to the earliest
// deadline that anything waits for, in order, as on a quiet machine that is infinitely fast.
// Otherwise it runs at the real pace. Its own thread moves it; due delayed work runs on the
// shared pool, as on the monotonic clock. Made once for the process and never destroyed, so no
// thread of the link outlives it.
class WarpClock final : public Clock {
public:
    static std::shared_ptr<WarpClock> shared() {
        static auto* clock = new std::shared_ptr<WarpClock>(new WarpClock);
        return *clock;
    }

    // Changing it is safe at any time, with work under way.
    void setWarping(bool warping) {
        std::lock_guard lock(_mutex);
        _warping = warping;
    }

    TimePoint now() const override {
        std::lock_guard lock(_mutex);
        return _now;
    }

    bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, TimePoint deadline,
                   const std::function<bool()>& done) const override {
        const Waiter waiter(*this, deadline);
        while (!done()) {
            if (now() >= deadline) return false;
            cv.wait_for(lock, kSlice);
        }
        return true;
    }

    void sleepUntil(TimePoint deadline) const override {
        const Waiter waiter(*this, deadline);
        std::unique_lock lock(_mutex);
        _moved.wait(lock, [&] { return _now >= deadline; });
    }

    std::shared_ptr<DelayedWork> after(double seconds, std::function<void()> task) const override {
        auto work = std::make_shared<DelayedWork>(std::move(task));
        if (isNever(seconds)) return work;
        std::lock_guard lock(_mutex);
        _due.push_back({_now + duration(seconds), work});
        return work;
    }

private:
    // How long no wake-up must come before a warping clock jumps; also the real pace's step.
    static constexpr std::chrono::microseconds kSlice{200};
    // Deadlines this far ahead are waits for work, not time-outs: time never jumps to them.
    static constexpr std::chrono::hours kHorizon{24};

    struct Due {
        TimePoint at;
        std::shared_ptr<DelayedWork> work;
    };

    // Makes a thread's deadline known for as long as it waits.
    class Waiter {
    public:
        Waiter(const WarpClock& clock, TimePoint deadline) : _clock(clock) {
            std::lock_guard lock(_clock._mutex);
            _at = _clock._deadlines.insert(deadline);
        }
        ~Waiter() {
            std::lock_guard lock(_clock._mutex);
            _clock._deadlines.erase(_at);
        }
        Waiter(const Waiter&) = delete;
        Waiter& operator=(const Waiter&) = delete;

    private:
        const WarpClock& _clock;
        std::multiset<TimePoint>::iterator _at;
    };

    WarpClock() : _thread([this] { run(); }) { _thread.detach(); }

    void run() {
        auto last = std::chrono::steady_clock::now();
        for (;;) {
            std::this_thread::sleep_for(kSlice);
            const auto real = std::chrono::steady_clock::now();
            std::vector<std::shared_ptr<DelayedWork>> ready;
            {
                std::lock_guard lock(_mutex);
                if (_warping) {
                    TimePoint next = _now + kHorizon;
                    if (!_deadlines.empty()) next = std::min(next, *_deadlines.begin());
                    for (const auto& due : _due) next = std::min(next, due.at);
                    if (next < _now + kHorizon) _now = std::max(_now, next);
                } else {
                    _now += real - last;
                }
                const auto split =
                    std::stable_partition(_due.begin(), _due.end(), [&](const Due& due) { return due.at > _now; });
                for (auto it = split; it != _due.end(); ++it) ready.push_back(std::move(it->work));
                _due.erase(split, _due.end());
            }
            last = real;
            _moved.notify_all();
            for (auto& work : ready)
                if (auto task = work->takeTask()) ThreadPool::shared().async(std::move(task));
        }
    }

    mutable std::mutex _mutex;
    mutable std::condition_variable _moved;
    mutable std::multiset<TimePoint> _deadlines;
    mutable std::vector<Due> _due;
    TimePoint _now{};
    bool _warping = true;
    std::thread _thread;
};

}  // namespace palmora::fuzz
