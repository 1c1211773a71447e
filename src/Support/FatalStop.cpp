#include "Support/FatalStop.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "Support/AppLogger.h"

namespace palmora {

namespace {
std::mutex& handlerMutex() {
    static std::mutex m;
    return m;
}
FatalStopHandler& currentHandler() {
    static FatalStopHandler handler;
    return handler;
}
}  // namespace

FatalStopHandler setFatalStopHandler(FatalStopHandler handler) {
    std::lock_guard lock(handlerMutex());
    std::swap(currentHandler(), handler);
    return handler;
}

void fatalStop(const std::string& message) {
    LOG_ERROR(message);
    FatalStopHandler handler;
    {
        std::lock_guard lock(handlerMutex());
        handler = currentHandler();
    }
    // Called outside the lock: a test handler leaves by throwing.
    if (handler) handler(message);

    AppLogger::logger().flush();
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stdout);
    std::fflush(stderr);
    // _Exit, not exit: a fatal stop may come from any thread, and running static destructors
    // while other threads still work would turn a clean stop into a crash.
    std::_Exit(kFatalStopExitCode);
}

}  // namespace palmora
