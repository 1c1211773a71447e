#include "Support/Clock.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#include <time.h>
#endif

#include "Support/Dispatch.h"

namespace palmora {

namespace {

// How much of a hold is spun rather than slept.
constexpr auto kHoldSpin = std::chrono::microseconds(120);

class SteadyClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }

    bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, TimePoint deadline,
                   const std::function<bool()>& done) const override {
        return cv.wait_until(lock, deadline, done);
    }

    void sleepUntil(TimePoint deadline) const override { std::this_thread::sleep_until(deadline); }

    void holdUntil(TimePoint deadline) const override {
#ifdef __linux__
        // The kernel's default 50 us of timer slack would be added to every hold.
        static thread_local bool slackSet = (prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0), true);
        (void)slackSet;
        // steady_clock is CLOCK_MONOTONIC here, so its time points are that clock's readings.
        const auto early = deadline - kHoldSpin;
        if (std::chrono::steady_clock::now() < early) {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(early.time_since_epoch()).count();
            timespec at{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
            }
        }
#else
        std::this_thread::sleep_until(deadline - kHoldSpin);
#endif
        // The last stretch is spun: a wake-up from a sleep lands tens of microseconds late.
        while (std::chrono::steady_clock::now() < deadline) {
        }
    }

    std::shared_ptr<DelayedWork> after(double seconds, std::function<void()> task) const override {
        return Scheduler::shared().after(seconds, std::move(task));
    }
};

}  // namespace

Clock::Duration Clock::duration(double seconds) {
    if (isNever(seconds)) seconds = kNever;
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(std::max(0.0, seconds)));
}

std::shared_ptr<const Clock> Clock::steady() {
    static const auto clock = std::make_shared<const SteadyClock>();
    return clock;
}

}  // namespace palmora
