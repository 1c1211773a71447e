/*
 * Stores two handlers under a mutex and runs them when told to; start() installs both and stop()
 * clears both.
 */
#include "ScriptedSerialPortWatcher.h"

namespace palmora {

void ScriptedSerialPortWatcher::start(PortsHandler connected, PortsHandler disconnected) {
    std::lock_guard lock(_mutex);
    _connected = std::move(connected);
    _disconnected = std::move(disconnected);
}

void ScriptedSerialPortWatcher::stop() {
    std::lock_guard lock(_mutex);
    _connected = nullptr;
    _disconnected = nullptr;
}

bool ScriptedSerialPortWatcher::started() const {
    std::lock_guard lock(_mutex);
    return static_cast<bool>(_connected);
}

void ScriptedSerialPortWatcher::reportConnected(const SerialPortList& ports) {
    PortsHandler handler;
    {
        std::lock_guard lock(_mutex);
        handler = _connected;
    }
    // Called on a copy after the lock is released, so the handler may itself call start() or
    // stop() without deadlock; stop() does not wait for a call already under way.
    if (handler) handler(ports);
}

void ScriptedSerialPortWatcher::reportDisconnected(const SerialPortList& ports) {
    PortsHandler handler;
    {
        std::lock_guard lock(_mutex);
        handler = _disconnected;
    }
    if (handler) handler(ports);
}

}  // namespace palmora
