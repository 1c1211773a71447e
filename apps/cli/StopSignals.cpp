/*
 * Lets a signal reach the thread that waits for a running task, and lets the end of the task wake
 * that same thread. The handler and wake() both write one byte into a shared non-blocking pipe,
 * and wait() reads it back: a signal's number, or 0 for a wake. runWithStops() starts the process,
 * loops on wait() and decides whether a signal cancels the task at once or is first answered with
 * a warning. The pipe outlives a StopSignals object, while the signal actions are put back by its
 * destructor.
 */
#include "StopSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <future>
#include <iterator>
#include <thread>

#include "Console.h"
#include "Support/AppLogger.h"
#include "Support/Cancellation.h"
#include "Support/Timer.h"

namespace palmora::cli {

namespace {

int gPipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
// One slot for each entry of kSignals, at the same index; constructor and destructor rely on that
// pairing.
struct sigaction gPrevious[std::size(kSignals)];

void onSignal(int signal) {
    // write() may change errno, and the interrupted code may be just about to read it.
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe drops the signal: one already waiting says the same.
    [[maybe_unused]] const auto written = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

StopSignals::StopSignals() {
    // The pipe is made once and reused by later objects. O_NONBLOCK keeps the handler from
    // blocking on a full pipe and lets the draining loop below end when nothing is left; O_CLOEXEC
    // keeps the pipe out of programs started from here.
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        LOG_WARNING("Stop signals can not be caught: no pipe");
        return;
    }
    // What an earlier run left unread belongs to it.
    unsigned char stale[64];
    while (::read(gPipe[0], stale, sizeof stale) > 0) {
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Calls that support it resume after the handler instead of failing with EINTR. poll() is not
    // among them, hence the retry in wait().
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        // Reads the action without changing it, so an ignored signal can be recognised before a
        // handler replaces it.
        sigaction(kSignals[i], nullptr, &gPrevious[i]);
        // Ignored from the start (nohup, a background job): the user asked for the task to outlive it.
        if (gPrevious[i].sa_handler == SIG_IGN) continue;
        sigaction(kSignals[i], &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
}

int StopSignals::wait() {
    if (gPipe[0] < 0) {
        // Without the pipe the task's end is only seen by looking.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return 0;
    }
    pollfd descriptor{gPipe[0], POLLIN, 0};
    // The signal that interrupts poll() has already put its byte into the pipe, so the next call
    // returns at once.
    while (::poll(&descriptor, 1, -1) < 0 && errno == EINTR) {
    }
    unsigned char byte = 0;
    // Takes one byte for each call, so further signals stay queued for the next wait(). A failed
    // read counts as a wake.
    return ::read(gPipe[0], &byte, 1) == 1 ? byte : 0;
}

void StopSignals::wake() {
    if (gPipe[1] < 0) return;
    const unsigned char byte = 0;
    [[maybe_unused]] const auto written = ::write(gPipe[1], &byte, 1);
}

const char* StopSignals::name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
    }
    return "a signal";
}

RunOutcome runWithStops(ProcessInterface& process, ProgressPrinter& printer, const std::atomic<bool>& inFirmware,
                        CancellationTokenSource& stop) {
    StopSignals stops;

    std::promise<ErrorPtr> ended;
    auto result = ended.get_future();
    StopWatch watch;
    watch.start();
    // Told on the process's queue, read here once the run has ended.
    std::atomic<ProcessStep> lastStep{ProcessStep::Working};
    process.startAsync([&printer](double f) { printer.progress(f); },
                       [&printer, &lastStep](const ProcessState& state) {
                           if (state.step != ProcessStep::Working) lastStep = state.step;
                           printer.state(state);
                       },
                       [&ended, &stops](const ErrorPtr& error) {
                           // The result is set before the wake, so the loop below finds the future
                           // ready when wait() returns.
                           ended.set_value(error);
                           stops.wake();
                       });

    RunOutcome outcome;
    bool warned = false;
    std::optional<std::chrono::steady_clock::time_point> firstInFirmware;
    while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        const int signal = stops.wait();
        // Once a stop is under way, later signals are swallowed, and the loop just waits for the
        // task to end.
        if (signal == 0 || outcome.signal != 0) continue;
        const auto now = std::chrono::steady_clock::now();
        if (inFirmware.load()) {
            // A late signal starts a new window: with signals at 0, 5 and 7 seconds, the second
            // comes too late to force a stop, but the third is 2 seconds after it and does.
            if (firstInFirmware && now - *firstInFirmware <= StopSignals::kForceWindow) {
                outcome.signal = signal;
                outcome.forced = true;
                LOG_WARNING(std::string("Firmware write stopped by ") + StopSignals::name(signal));
                printer.note("palmora: " + said("PALMORA_stopping the firmware write after the current record"));
                (void)stop.cancel();
                continue;
            }
            firstInFirmware = now;
            if (!warned) {
                warned = true;
                // clang-format off
                printer.note(
                    "palmora: " +
                    said("PALMORA_the firmware is being written: stopping now would leave the unit without working firmware, so the update goes on. Press Ctrl-C again within 3 seconds to stop anyway."));
                // clang-format on
            }
            continue;
        }
        outcome.signal = signal;
        LOG_INFO(std::string("Task stopped by ") + StopSignals::name(signal));
        printer.note("palmora: " + said("PALMORA_stopping after the current command"));
        (void)stop.cancel();
    }
    // The loop ends when the future is ready, so get() does not block here, even after a cancel:
    // the task has finished by then.
    outcome.error = result.get();
    outcome.seconds = watch.elapsed();
    outcome.step = lastStep.load();
    return outcome;
}

}  // namespace palmora::cli
