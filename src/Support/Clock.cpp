#include "Support/Clock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#include <time.h>
#endif

#include "Support/Dispatch.h"

namespace palmora {

namespace {

// How much of a hold is spun rather than slept: the spin covers how late the timer's wake-ups
// land, which depends on the machine and its load (a few microseconds on a quiet one, a hundred
// and more on a busy one). Each thread learns it from its own recent holds, so a quiet machine
// does not burn a tenth of a millisecond per round trip and a busy one still holds on time.
constexpr auto kHoldSpinMin = std::chrono::microseconds(15);
constexpr auto kHoldSpinMax = std::chrono::microseconds(150);
constexpr auto kHoldSpinStart = std::chrono::microseconds(120);
// Added to the lateness seen: the spin starts a little before the wake-up aimed at.
constexpr auto kHoldSpinGuard = std::chrono::microseconds(5);

// The lateness of a thread's last wake-ups from the hold's sleep; the spin is set from the ninth
// largest of 32. On a busy machine the latest wake-ups are preemptions of a millisecond and more
// that no spin of this size covers; aiming at them would only keep the spin long (measured at load
// 4 on a virtual machine: 70 us spun per hold aiming at the second largest, 30 us at the fifth,
// with as many late frames, nearly all of them preempted). Replaying 2,000 wake-ups of a quiet
// virtual machine (median 70 us late): aiming at the fifth with 10 us to spare spins 24 us per
// hold past the wake-up and leaves a frame 4.9 us late on average; the ninth with 5 us, 14 us and
// 6.4 us.
class HoldSpin {
public:
    std::chrono::nanoseconds current() const { return _spin; }
    void observe(std::chrono::nanoseconds late) {
        _late[_next] = late;
        _next = (_next + 1) % kSamples;
        if (_count < kSamples) ++_count;
        std::array<std::chrono::nanoseconds, kSamples> sorted = _late;
        const size_t rank = std::min(kRank, _count - 1);
        std::nth_element(sorted.begin(), sorted.begin() + rank, sorted.begin() + _count, std::greater<>());
        const auto chosen = sorted[rank];
        _spin = std::clamp<std::chrono::nanoseconds>(chosen + kHoldSpinGuard, kHoldSpinMin, kHoldSpinMax);
    }

private:
    static constexpr size_t kSamples = 32;
    static constexpr size_t kRank = 8;
    std::array<std::chrono::nanoseconds, kSamples> _late{};
    size_t _next = 0;
    size_t _count = 0;
    std::chrono::nanoseconds _spin = kHoldSpinStart;
};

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
        static thread_local HoldSpin spin;
        // steady_clock is CLOCK_MONOTONIC here, so its time points are that clock's readings.
        const auto early = deadline - spin.current();
        if (std::chrono::steady_clock::now() < early) {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(early.time_since_epoch()).count();
            timespec at{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
            }
            spin.observe(std::chrono::steady_clock::now() - early);
        }
#else
        std::this_thread::sleep_until(deadline - kHoldSpinStart);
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
    // Never destroyed: detached pool workers may still be waiting on it while static destructors run.
    static const auto* clock = new std::shared_ptr<const Clock>(std::make_shared<const SteadyClock>());
    return *clock;
}

}  // namespace palmora
