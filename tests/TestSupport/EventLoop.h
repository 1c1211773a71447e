#pragma once

#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <thread>

namespace palmora::test {

// Processes the main thread's events until `condition` holds or the limit passed.
inline bool processUntil(const std::function<bool()>& condition, double seconds = 5.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    QCoreApplication::processEvents();
    return condition();
}

// Keeps a little longer than the condition needs, so that something that should not happen has
// had its chance to.
inline void processFor(double seconds) {
    processUntil([] { return false; }, seconds);
}

}  // namespace palmora::test
