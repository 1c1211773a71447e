#pragma once

#include <atomic>

namespace palmora {

// Every time limit of the link and the services, in seconds. Tests may shorten them; the
// running program never changes them.
struct Timing {
    // A request is transmitted again while its ACK has not come.
    static inline std::atomic<double> resendInterval{0.5};
    // Pause of the receive parser after each ACK it sends.
    static inline std::atomic<double> pauseAfterAck{0.004};
    // Default time-out of a command in the command layer.
    static inline std::atomic<double> commandTimeout{2.0};
    // Extra wait of the command layer's blocking form beyond the command's time-out.
    static inline std::atomic<double> blockingGrace{5.0};
    // Wait of every "Sync" device service for its completion.
    static inline std::atomic<double> syncWait{5.0};
    // Debounce of the Device's timer.
    static inline std::atomic<double> debounce{0.4};
    // How long discovery keeps trying to open a port that refused right after it appeared
    // (udev still applying its permissions, ModemManager probing it), and the pause between tries.
    static inline std::atomic<double> openRetryWindow{3.0};
    static inline std::atomic<double> openRetryInterval{0.25};

    // Restores the values above; for tests that shortened them.
    static void restoreDefaults() {
        resendInterval = 0.5;
        pauseAfterAck = 0.004;
        commandTimeout = 2.0;
        blockingGrace = 5.0;
        syncWait = 5.0;
        debounce = 0.4;
        openRetryWindow = 3.0;
        openRetryInterval = 0.25;
    }
};

}  // namespace palmora
