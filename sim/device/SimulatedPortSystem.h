#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Configuration/ConfigurationLoaderInterface.h"
#include "ScriptedSerialPortEnumerator.h"
#include "ScriptedSerialPortWatcher.h"
#include "Support/Timing.h"
#include "USB/Device/PortLatency.h"
#include "USB/Device/SerialPortError.h"
#include "USB/DeviceConnectionManager.h"
#include "USB/GlobalConstants.h"
#include "VirtualUnit.h"

namespace palmora {

class LoopbackSerialPort;

// Serial ports that exist only in this process, each with a simulated unit behind an in-process
// loopback line. Hand dependencies() to DeviceConnectionManager::create and discovery finds the
// units as it finds real ones; unplug() and replug() pull and put back the cable at any moment,
// also in the middle of a task.
//
// Thread-safe. The watcher's reports run on the calling thread (the manager moves them on).
class SimulatedPortSystem final : public std::enable_shared_from_this<SimulatedPortSystem> {
public:
    static constexpr const char* kDefaultPortName = "ttySIM0";

    // The Devices on these ports measure by `timing` (the real limits by default).
    static std::shared_ptr<SimulatedPortSystem> create(TimingPtr timing = Timing::standard());

    // Puts a unit on a new port and plugs it in. `unit` null: a new unit with the default identity.
    // A name already in use replaces nothing and returns the unit already there.
    std::shared_ptr<VirtualUnit> plug(const std::string& name = kDefaultPortName,
                                      std::shared_ptr<VirtualUnit> unit = nullptr,
                                      uint16_t vendorID = GlobalConstants::vendorID,
                                      uint16_t productID = GlobalConstants::productID);
    // The cable is pulled: the unit goes silent, the port leaves the system and the watcher
    // reports it gone. False when no such port is plugged in.
    bool unplug(const std::string& name = kDefaultPortName);
    // The same unit (memory, firmware and faults kept) on a new port object of the same name.
    // Every plug-in is a new connection: the port keeps its path and gets a new USB device number.
    bool replug(const std::string& name = kDefaultPortName);
    // Unplugged and plugged in again faster than any poll: the old port dies and the listing
    // shows the path with a new device number, but the scripted watcher says nothing (a polling
    // watcher over enumerator() sees the change). False when no such port is plugged in.
    bool replugUnreported(const std::string& name = kDefaultPortName);
    // The next `count` opens of the port fail with `error` (a negative count: every open), as a
    // port does while udev applies its permissions or another program probes it.
    void refuseOpens(const std::string& name, int count, SerialPortError::Case error);

    // The ports made for this name from now on report `latency`, as a converter whose driver
    // refused low latency would (by default they report nothing: no system port).
    void setPortLatency(const std::string& name, const PortLatency& latency);

    std::shared_ptr<VirtualUnit> unit(const std::string& name = kDefaultPortName) const;
    static SerialPortDescription describePort(const std::string& name, uint16_t vendorID = GlobalConstants::vendorID,
                                              uint16_t productID = GlobalConstants::productID);

    std::shared_ptr<ScriptedSerialPortEnumerator> enumerator() const { return _enumerator; }
    std::shared_ptr<ScriptedSerialPortWatcher> watcher() const { return _watcher; }
    // Devices on the simulated ports; null for a path that is not one of them.
    DeviceConnectionManager::DeviceFactory deviceFactory();
    // Everything discovery needs, with the real compatibility check over `loader`.
    DeviceConnectionManager::Dependencies dependencies(std::shared_ptr<ConfigurationLoaderInterface> loader);

private:
    explicit SimulatedPortSystem(TimingPtr timing);

    struct Entry {
        SerialPortDescription description;
        std::shared_ptr<VirtualUnit> unit;
        bool plugged = false;
        std::weak_ptr<LoopbackSerialPort> port;
        int refusals = 0;  // negative: for ever
        SerialPortError::Case refusal = SerialPortError::Case::PermissionDenied;
        PortLatency latency;
    };

    DeviceInterfacePtr makeDevice(const std::string& path);
    void publishPortsLocked();
    void newConnectionLocked(Entry& entry);

    const TimingPtr _timing;
    mutable std::mutex _mutex;
    std::map<std::string, Entry> _entries;  // by port name
    uint16_t _lastDeviceNumber = 0;
    std::shared_ptr<ScriptedSerialPortEnumerator> _enumerator;
    std::shared_ptr<ScriptedSerialPortWatcher> _watcher;
};

}  // namespace palmora
