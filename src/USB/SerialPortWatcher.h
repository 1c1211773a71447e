#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "USB/SerialPortDescription.h"

namespace palmora {

// Tells when ports come and go. Handlers run on the watcher's own thread.
class SerialPortWatcherInterface {
public:
    using PortsHandler = std::function<void(const SerialPortList&)>;
    virtual ~SerialPortWatcherInterface() = default;
    // The ports present when start() is called are not reported; every change after it is.
    virtual void start(PortsHandler connected, PortsHandler disconnected) = 0;
    virtual void stop() = 0;
};

// Compares the system's port list with the last one twice a second, port by identity (a unit
// replugged between two polls comes back under its old path with a new device number). The
// fallback where udev is absent: prompt enough for a cable being plugged in, and a sysfs listing
// costs next to nothing.
class PollingSerialPortWatcher final : public SerialPortWatcherInterface {
public:
    explicit PollingSerialPortWatcher(std::shared_ptr<SerialPortEnumeratorInterface> enumerator,
                                      double intervalSeconds = 0.5);
    ~PollingSerialPortWatcher() override;

    void start(PortsHandler connected, PortsHandler disconnected) override;
    void stop() override;

private:
    void loop(SerialPortList known, PortsHandler connected, PortsHandler disconnected);

    std::shared_ptr<SerialPortEnumeratorInterface> _enumerator;
    double _interval;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace palmora
