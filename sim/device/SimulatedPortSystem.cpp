/*
 * Keeps a table of named in-process ports, each with a simulated unit, and presents them to device
 * discovery as if the system listed them. A plug, pull or replug changes the table and the
 * published list together under one mutex; work on the unit, the old port and the watcher follows
 * once the mutex is released. Opening runs the other way: the device factory finds a listed path,
 * makes a fresh loopback port, wires the unit to it and builds a Device on it.
 */
#include "SimulatedPortSystem.h"

#include "LoopbackWiring.h"
#include "USB/Device/Api/Hardware/DeviceCompatibilityCheck.h"
#include "USB/Device/Device.h"
#include "USB/Device/LoopbackSerialPort.h"
#include "USB/GlobalConstants.h"

namespace palmora {

// Shared ownership is required because deviceFactory() calls weak_from_this(). The constructor is
// private, which rules out make_shared. A null timing falls back to the standard one.
std::shared_ptr<SimulatedPortSystem> SimulatedPortSystem::create(TimingPtr timing) {
    return std::shared_ptr<SimulatedPortSystem>(
        new SimulatedPortSystem(timing ? std::move(timing) : Timing::standard()));
}

SimulatedPortSystem::SimulatedPortSystem(TimingPtr timing)
    : _timing(std::move(timing)),
      _enumerator(std::make_shared<ScriptedSerialPortEnumerator>()),
      _watcher(std::make_shared<ScriptedSerialPortWatcher>()) {}

// "ttySIM0" gets the path "sim:ttySIM0", which makeDevice() later compares. Bus number, device
// number and serial number are filled in by newConnectionLocked().
SerialPortDescription SimulatedPortSystem::describePort(const std::string& name, uint16_t vendorID,
                                                        uint16_t productID) {
    // A path no real port has, so that a mix-up with the system's ports cannot happen.
    return {"sim:" + name, name, vendorID, productID};
}

// The counter is shared by all ports: 126 gives 127, then 127 % 127 + 1 gives 1. Path and serial
// number stay the same across connections, so the device number alone marks a new one.
void SimulatedPortSystem::newConnectionLocked(Entry& entry) {
    // As the USB bus does: a new number for each enumeration, 1 to 127.
    _lastDeviceNumber = static_cast<uint16_t>(_lastDeviceNumber % 127 + 1);
    entry.description.usbBusNumber = 1;
    entry.description.usbDeviceNumber = _lastDeviceNumber;
    entry.description.serialNumber = "SIM" + entry.description.name;
}

void SimulatedPortSystem::publishPortsLocked() {
    SerialPortList ports;
    for (const auto& [name, entry] : _entries) {
        if (entry.plugged) ports.push_back(entry.description);
    }
    _enumerator->setPorts(std::move(ports));
}

std::shared_ptr<VirtualUnit> SimulatedPortSystem::plug(const std::string& name, std::shared_ptr<VirtualUnit> unit,
                                                       uint16_t vendorID, uint16_t productID) {
    SerialPortDescription description;
    {
        std::lock_guard lock(_mutex);
        auto found = _entries.find(name);
        // A name that is known but unplugged also ends here, without being plugged in or reported;
        // replug() does that.
        if (found != _entries.end()) return found->second.unit;
        Entry entry;
        entry.description = describePort(name, vendorID, productID);
        entry.unit = unit ? std::move(unit) : std::make_shared<VirtualUnit>();
        entry.plugged = true;
        newConnectionLocked(entry);
        description = entry.description;
        // The parameter may have been moved from, and the entry itself is moved next, so the unit
        // is fetched back here.
        unit = entry.unit;
        _entries.emplace(name, std::move(entry));
        publishPortsLocked();
    }
    // Called without the lock: the handler runs on this thread and may come back into this object,
    // whose mutex is not recursive. The list is already published by then.
    _watcher->reportConnected({description});
    return unit;
}

bool SimulatedPortSystem::unplug(const std::string& name) {
    SerialPortDescription description;
    std::shared_ptr<VirtualUnit> unit;
    std::shared_ptr<LoopbackSerialPort> port;
    {
        std::lock_guard lock(_mutex);
        auto found = _entries.find(name);
        if (found == _entries.end() || !found->second.plugged) return false;
        // The entry stays in the table, so replug() finds the same unit, refusals and latency.
        found->second.plugged = false;
        description = found->second.description;
        unit = found->second.unit;
        port = found->second.port.lock();
        found->second.port.reset();
        publishPortsLocked();
    }
    // The order of a real cable pull: the line dies, the port goes, then the system reports it.
    unit->unplug();
    if (port) port->simulateRemoval();
    _watcher->reportDisconnected({description});
    return true;
}

bool SimulatedPortSystem::replug(const std::string& name) {
    SerialPortDescription description;
    std::shared_ptr<VirtualUnit> unit;
    {
        std::lock_guard lock(_mutex);
        auto found = _entries.find(name);
        if (found == _entries.end() || found->second.plugged) return false;
        found->second.plugged = true;
        // Must precede the copy and the publishing, so that report and list both carry the new
        // device number.
        newConnectionLocked(found->second);
        description = found->second.description;
        unit = found->second.unit;
        publishPortsLocked();
    }
    unit->replug();
    _watcher->reportConnected({description});
    return true;
}

bool SimulatedPortSystem::replugUnreported(const std::string& name) {
    std::shared_ptr<VirtualUnit> unit;
    std::shared_ptr<LoopbackSerialPort> port;
    {
        std::lock_guard lock(_mutex);
        auto found = _entries.find(name);
        if (found == _entries.end() || !found->second.plugged) return false;
        unit = found->second.unit;
        port = found->second.port.lock();
        found->second.port.reset();
        // The port stays marked as plugged throughout, so the list goes from the old number to the
        // new one without ever lacking the path.
        newConnectionLocked(found->second);
        publishPortsLocked();
    }
    unit->unplug();
    if (port) port->simulateRemoval();
    unit->replug();
    return true;
}

void SimulatedPortSystem::refuseOpens(const std::string& name, int count, SerialPortError::Case error) {
    std::lock_guard lock(_mutex);
    auto found = _entries.find(name);
    if (found == _entries.end()) return;
    // Replaces what is left of an earlier count; 0 ends the refusals.
    found->second.refusals = count;
    found->second.refusal = error;
}

void SimulatedPortSystem::setPortLatency(const std::string& name, const PortLatency& latency) {
    std::lock_guard lock(_mutex);
    auto found = _entries.find(name);
    // Read when a port is made, so one that already exists keeps its latency.
    if (found != _entries.end()) found->second.latency = latency;
}

std::shared_ptr<VirtualUnit> SimulatedPortSystem::unit(const std::string& name) const {
    std::lock_guard lock(_mutex);
    auto found = _entries.find(name);
    return found == _entries.end() ? nullptr : found->second.unit;
}

DeviceInterfacePtr SimulatedPortSystem::makeDevice(const std::string& path) {
    std::shared_ptr<VirtualUnit> unit;
    std::shared_ptr<LoopbackSerialPort> port;
    {
        std::lock_guard lock(_mutex);
        for (auto& [name, entry] : _entries) {
            if (entry.description.path != path || !entry.plugged) continue;
            port = LoopbackSerialPort::create(entry.description.name, entry.description.path);
            // Held weakly, so the table does not keep the port alive; a pull reaches it through
            // this.
            entry.port = port;
            port->setLatency(entry.latency);
            if (entry.refusals != 0) {
                port->failNextOpen(SerialPortError::make(entry.refusal, entry.description.path));
                // One refusal is spent per port made: a count of 2 goes to 1, then 0, and the
                // third port opens normally. A negative count is never changed.
                if (entry.refusals > 0) --entry.refusals;
            }
            unit = entry.unit;
            break;
        }
    }
    if (!port) return nullptr;
    connectToLoopback(unit, port);
    return Device::create(port, GlobalConstants::baudRate, _timing);
}

DeviceConnectionManager::DeviceFactory SimulatedPortSystem::deviceFactory() {
    // Held weakly so that a stored factory does not keep this system alive; once it is gone, the
    // factory returns null.
    std::weak_ptr<SimulatedPortSystem> weak = weak_from_this();
    return [weak](const SerialPortDescription& port, int32_t) -> DeviceInterfacePtr {
        auto self = weak.lock();
        return self ? self->makeDevice(port.path) : nullptr;
    };
}

DeviceConnectionManager::Dependencies SimulatedPortSystem::dependencies(
    std::shared_ptr<ConfigurationLoaderInterface> loader) {
    DeviceConnectionManager::Dependencies d;
    d.enumerator = _enumerator;
    d.watcher = _watcher;
    d.deviceFactory = deviceFactory();
    d.compatibilityCheck = std::make_shared<DeviceCompatibilityCheck>(std::move(loader));
    return d;
}

}  // namespace palmora
