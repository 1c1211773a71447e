/*
 * Finds ports that came or went by listing the system's ports at a fixed interval and comparing
 * each listing with the one before. start() takes the first listing and hands it to a thread
 * running loop(), which alone holds the list from then on. stop() sets the flag under the mutex
 * and wakes the loop, so it need not wait out the interval.
 */
#include "USB/SerialPortWatcher.h"

#include <algorithm>

#include "Support/NamedThread.h"

namespace palmora {

PollingSerialPortWatcher::PollingSerialPortWatcher(std::shared_ptr<SerialPortEnumeratorInterface> enumerator,
                                                   double intervalSeconds)
    : _enumerator(std::move(enumerator)), _interval(intervalSeconds) {}

PollingSerialPortWatcher::~PollingSerialPortWatcher() { stop(); }

void PollingSerialPortWatcher::start(PortsHandler connected, PortsHandler disconnected) {
    std::lock_guard lock(_mutex);
    if (_thread.joinable()) return;
    _stopping = false;
    // The ports present now are the baseline; taken here, so that one plugged in right after
    // start() returns is reported.
    SerialPortList known = _enumerator->availablePorts();
    _thread = std::thread([this, known = std::move(known), connected = std::move(connected),
                           disconnected = std::move(disconnected)]() mutable {
        NamedThread::nameCurrent("port watcher");
        loop(std::move(known), connected, disconnected);
    });
}

void PollingSerialPortWatcher::stop() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (!_thread.joinable()) return;
    // Stopped from one of its own reports: the loop ends by itself once the report returns.
    if (_thread.get_id() == std::this_thread::get_id()) {
        _thread.detach();
    } else {
        _thread.join();
    }
}

namespace {
// A part of the identity that one side does not know still counts as a match here.
SerialPortList missingFrom(const SerialPortList& from, const SerialPortList& in) {
    SerialPortList result;
    for (const auto& port : from) {
        const bool present = std::any_of(in.begin(), in.end(), [&](const auto& p) { return p.sameIdentity(port); });
        if (!present) result.push_back(port);
    }
    return result;
}
}  // namespace

void PollingSerialPortWatcher::loop(SerialPortList known, PortsHandler connected, PortsHandler disconnected) {
    const auto period =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(_interval));
    std::unique_lock lock(_mutex);
    while (!_wake.wait_for(lock, period, [&] { return _stopping; })) {
        // Unlocked while listing and reporting, because a handler may call stop(), which takes the
        // same mutex.
        lock.unlock();
        SerialPortList now = _enumerator->availablePorts();
        const auto added = missingFrom(now, known);
        const auto removed = missingFrom(known, now);
        known = std::move(now);
        // Removals go first: a unit replugged as device 8 after 7 is in both lists under one path,
        // and the old one must be gone before the new one is told.
        if (!removed.empty() && disconnected) disconnected(removed);
        if (!added.empty() && connected) connected(added);
        lock.lock();
    }
}

}  // namespace palmora
