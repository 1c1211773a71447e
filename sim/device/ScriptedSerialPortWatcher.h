#pragma once

#include <mutex>

#include "USB/SerialPortWatcher.h"

namespace palmora {

// Reports ports coming and going when its owner says so, instead of watching the system.
// Reports made before start() or after stop() go nowhere.
class ScriptedSerialPortWatcher final : public SerialPortWatcherInterface {
public:
    void start(PortsHandler connected, PortsHandler disconnected) override;
    void stop() override;

    // Run the handlers on the calling thread.
    void reportConnected(const SerialPortList& ports);
    void reportDisconnected(const SerialPortList& ports);
    bool started() const;

private:
    mutable std::mutex _mutex;
    PortsHandler _connected;
    PortsHandler _disconnected;
};

}  // namespace palmora
