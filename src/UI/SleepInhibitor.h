#pragma once

#include <memory>

namespace palmora {

// Keeps the system from sleeping or shutting down while held: a logind inhibitor lock
// ("sleep:shutdown", "block") whose descriptor is kept open until release. Where logind is not
// reachable nothing is held and nothing fails.
class SleepInhibitor {
public:
    SleepInhibitor() = default;
    ~SleepInhibitor();
    SleepInhibitor(const SleepInhibitor&) = delete;
    SleepInhibitor& operator=(const SleepInhibitor&) = delete;

    // Idempotent; `why` is shown by the system to who asks what blocks sleep.
    void acquire(const char* why);
    void release();
    bool held() const { return _fd >= 0; }

private:
    int _fd = -1;
};

}  // namespace palmora
