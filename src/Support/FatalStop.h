#pragma once

#include <functional>
#include <string>

namespace palmora {

// Ends the program for a defect of the installation itself (a missing or broken piece of
// product data): logs the message at error level, prints it to stderr and exits with
// kFatalStopExitCode. Never returns, and is never turned into a success.
[[noreturn]] void fatalStop(const std::string& message);

// The exit status of a fatal stop (EX_SOFTWARE of sysexits.h).
inline constexpr int kFatalStopExitCode = 70;

// Called by fatalStop after logging, in place of printing and exiting. Tests install one that
// throws, so that they can check the message without ending the test process. A handler that
// returns normally is followed by the usual print and exit.
using FatalStopHandler = std::function<void(const std::string& message)>;

// Installs a handler (an empty one restores the default) and returns the previous one.
FatalStopHandler setFatalStopHandler(FatalStopHandler handler);

}  // namespace palmora
