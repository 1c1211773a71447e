#pragma once

#include <stdexcept>
#include <string>

#include "Support/FatalStop.h"

namespace palmora::test {

// Thrown in place of ending the process while a FatalStopTrap lives.
struct FatalStopped : std::runtime_error {
    explicit FatalStopped(const std::string& message) : std::runtime_error(message) {}
};

// Turns fatalStop into a FatalStopped exception for the lifetime of the trap.
class FatalStopTrap {
public:
    FatalStopTrap() : _previous(setFatalStopHandler([](const std::string& message) { throw FatalStopped(message); })) {}
    ~FatalStopTrap() { setFatalStopHandler(std::move(_previous)); }
    FatalStopTrap(const FatalStopTrap&) = delete;
    FatalStopTrap& operator=(const FatalStopTrap&) = delete;

private:
    FatalStopHandler _previous;
};

}  // namespace palmora::test
