#pragma once

#include <atomic>
#include <chrono>
#include <functional>

#include "ProgressPrinter.h"
#include "USB/Device/Api/ProcessInterface.h"

namespace palmora::cli {

// Turns SIGINT, SIGTERM and SIGHUP into a cooperative stop of the running task. The handler only
// writes the signal's number into a pipe; everything else happens on the waiting thread. A signal
// the process inherited as ignored (nohup, a background job) stays ignored.
class StopSignals {
public:
    StopSignals();   // installs the handlers
    ~StopSignals();  // the actions from before again
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Waits for a signal or a wake(); the signal's number, or 0 when woken.
    int wait();
    // Ends a wait() from any thread (the task's end).
    void wake();

    // The exit status of a program stopped by this signal: 130, 143, 129.
    static int exitCode(int signal) { return 128 + signal; }
    static const char* name(int signal);

    // How long a second signal during the firmware write may come after the first to force the stop.
    static constexpr std::chrono::seconds kForceWindow{3};
};

struct RunOutcome {
    ErrorPtr error;
    double seconds = 0;
    int signal = 0;       // the signal that stopped the task, or 0
    bool forced = false;  // stopped during the firmware write by a second signal
    // The last phase the run began before it ended: what a stop interrupted.
    ProcessStep step = ProcessStep::Working;
};

// Starts the process and waits for its completion. A signal cancels `stop`, the token the process
// was handed, so that it stops at the next command boundary; while `inFirmware` says so, a first
// signal is only answered with a warning, and a second one within kForceWindow stops anyway.
RunOutcome runWithStops(ProcessInterface& process, ProgressPrinter& printer, const std::atomic<bool>& inFirmware,
                        CancellationTokenSource& stop);

}  // namespace palmora::cli
