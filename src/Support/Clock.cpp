#include "Support/Clock.h"

#include <algorithm>
#include <thread>

#include "Support/Dispatch.h"

namespace palmora {

namespace {

class SteadyClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }

    bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, TimePoint deadline,
                   const std::function<bool()>& done) const override {
        return cv.wait_until(lock, deadline, done);
    }

    void sleepUntil(TimePoint deadline) const override { std::this_thread::sleep_until(deadline); }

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
