#pragma once

#include <atomic>
#include <memory>

#include "Support/Clock.h"

namespace palmora {

// Every time limit of the link and the services, in seconds, with the clock they are measured on.
// A Device and the command layer get one at construction; the running program always uses
// standard(), tests hand in shorter limits or a clock they advance themselves.
struct Timing {
    // A request is transmitted again while its ACK has not come.
    static constexpr double kResendInterval = 0.5;
    // Pause of the receive parser after each ACK it sends, counted from the ACK's write.
    static constexpr double kPauseAfterAck = 0.004;
    // Time-out of the command layer's blocking form when its caller names none (its wait, and so
    // the command's own time-out, is this plus the grace: 7 s). The asynchronous form without a
    // time-out lasts as long as the "Sync" services wait (kSyncWait).
    static constexpr double kCommandTimeout = 2.0;
    // Extra wait of the command layer's blocking form beyond the command's time-out.
    static constexpr double kBlockingGrace = 5.0;
    // Wait of every "Sync" device service for its completion.
    static constexpr double kSyncWait = 5.0;
    // Debounce of the Device's timer after a response with a wrong packet id.
    static constexpr double kDebounce = 0.4;

    double resendInterval = kResendInterval;
    double pauseAfterAck = kPauseAfterAck;
    double commandTimeout = kCommandTimeout;
    double blockingGrace = kBlockingGrace;
    double syncWait = kSyncWait;
    double debounce = kDebounce;
    ClockPtr clock = Clock::steady();

    // How long discovery keeps trying to open a port that refused right after it appeared
    // (udev still applying its permissions, ModemManager probing it), and the pause between tries.
    // Discovery's own, shortened by some tests; restoreDefaults() puts them back.
    static constexpr double kOpenRetryWindow = 3.0;
    static constexpr double kOpenRetryInterval = 0.25;
    static inline std::atomic<double> openRetryWindow{kOpenRetryWindow};
    static inline std::atomic<double> openRetryInterval{kOpenRetryInterval};
    static void restoreDefaults() {
        openRetryWindow = kOpenRetryWindow;
        openRetryInterval = kOpenRetryInterval;
    }

    // The real limits on the monotonic clock, shared.
    static std::shared_ptr<const Timing> standard() {
        // Never destroyed: pool workers still make devices and requests while static destructors run.
        static const auto* timing = new std::shared_ptr<const Timing>(std::make_shared<const Timing>());
        return *timing;
    }
};

using TimingPtr = std::shared_ptr<const Timing>;

}  // namespace palmora
