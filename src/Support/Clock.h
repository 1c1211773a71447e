#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace palmora {

class DelayedWork;

// The time the link and the command layer live by. The program runs on the monotonic clock;
// tests hand in a clock they advance by hand, so no outcome depends on how busy the machine is.
class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    // Delays beyond this (about 31 years), infinite ones and NaN mean "never": the clock cannot
    // represent them, and a wrapped deadline would fire at once.
    static constexpr double kNever = 1e9;

    virtual ~Clock() = default;

    virtual TimePoint now() const = 0;
    // Waits on `cv` with `lock` held until `done` holds (true) or the clock reaches `deadline`
    // (false). `done` is checked under the lock, as with std::condition_variable.
    virtual bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, TimePoint deadline,
                           const std::function<bool()>& done) const = 0;
    // Blocks the calling thread until the clock reaches `deadline` (an absolute point, so work done
    // since the deadline was taken is not added to the pause).
    virtual void sleepUntil(TimePoint deadline) const = 0;
    // As sleepUntil, but for a deadline that must be met to the microsecond and never before: the
    // monotonic clock sleeps on an absolute timer to just short of it and spins the rest.
    virtual void holdUntil(TimePoint deadline) const { sleepUntil(deadline); }
    // Runs `task` on the shared pool `seconds` from now unless the returned item is cancelled
    // first. A delay of kNever or more, infinite or NaN never runs; a negative one runs at once.
    virtual std::shared_ptr<DelayedWork> after(double seconds, std::function<void()> task) const = 0;

    // now + seconds, saturated as for after(): never earlier than now, at most kNever ahead.
    TimePoint deadlineAfter(double seconds) const { return now() + duration(seconds); }
    static Duration duration(double seconds);
    // True for the delays that never come (see kNever).
    static bool isNever(double seconds) { return !(seconds < kNever); }

    // The monotonic clock of the process, shared.
    static std::shared_ptr<const Clock> steady();
};

using ClockPtr = std::shared_ptr<const Clock>;

}  // namespace palmora
