#include "USB/DeviceConnectionManager.h"

#include <algorithm>

#include "Configuration/ConfigurationLoader.h"
#include "Support/Dispatch.h"
#include "Support/ResourceDirectory.h"
#include "USB/Device/Device.h"
#include "USB/Device/DeviceError.h"
#include "USB/GlobalConstants.h"

namespace palmora {

std::string toString(DeviceConnectionState state) {
    return state == DeviceConnectionState::Connected ? "Connected" : "Disconnected";
}

bool DeviceConnectionManager::qualifies(const SerialPortDescription& port) {
    return port.vendorID.value_or(0) == GlobalConstants::vendorID &&
           port.productID.value_or(0) == GlobalConstants::productID;
}

DeviceConnectionManager::Dependencies DeviceConnectionManager::systemDependencies() {
    auto enumerator = std::make_shared<QtSerialPortEnumerator>();
    Dependencies d;
    d.enumerator = enumerator;
    d.watcher = std::make_shared<PollingSerialPortWatcher>(enumerator);
    d.deviceFactory = [](const SerialPortDescription& port, int32_t baudRate) -> DeviceInterfacePtr {
        return Device::create(port.path, baudRate);
    };
    d.compatibilityCheck =
        std::make_shared<DeviceCompatibilityCheck>(std::make_shared<ConfigurationLoader>(ResourceDirectory::path()));
    return d;
}

std::shared_ptr<DeviceConnectionManager> DeviceConnectionManager::shared() {
    static std::shared_ptr<DeviceConnectionManager> manager = create(systemDependencies());
    return manager;
}

std::shared_ptr<DeviceConnectionManager> DeviceConnectionManager::create(Dependencies dependencies) {
    auto manager = std::shared_ptr<DeviceConnectionManager>(new DeviceConnectionManager(std::move(dependencies)));
    std::weak_ptr<DeviceConnectionManager> weak = manager;
    // Watching starts before the first scan lists the ports, so a port plugged in between the
    // two is reported rather than missed.
    if (manager->_dependencies.watcher) {
        // Reports go to the shared pool, so two of them may be handled at the same time.
        manager->_dependencies.watcher->start(
            [weak](const SerialPortList& ports) {
                ThreadPool::shared().async([weak, ports] {
                    if (auto self = weak.lock()) self->portsConnected(ports);
                });
            },
            [weak](const SerialPortList& ports) {
                ThreadPool::shared().async([weak, ports] {
                    if (auto self = weak.lock()) self->portsDisconnected(ports);
                });
            });
    }
    ThreadPool::shared().async([weak] {
        if (auto self = weak.lock()) self->firstScan();
    });
    return manager;
}

DeviceConnectionManager::DeviceConnectionManager(Dependencies dependencies) : _dependencies(std::move(dependencies)) {}

DeviceConnectionManager::~DeviceConnectionManager() {
    if (_dependencies.watcher) _dependencies.watcher->stop();
}

// One unit per report: the first port on the unit's converter. A port of another kind listed
// before it (a built-in ttyS0 comes before ttyUSB0) must not hide the unit.
void DeviceConnectionManager::addFirstQualifyingPort(const SerialPortList& ports) {
    const auto first = std::find_if(ports.begin(), ports.end(), qualifies);
    if (first != ports.end()) addSerialPort(*first, DeviceConnectionState::Connected);
}

void DeviceConnectionManager::firstScan() {
    if (!_dependencies.enumerator) return;
    addFirstQualifyingPort(_dependencies.enumerator->availablePorts());
}

void DeviceConnectionManager::portsConnected(const SerialPortList& ports) { addFirstQualifyingPort(ports); }

void DeviceConnectionManager::portsDisconnected(const SerialPortList& ports) {
    for (const auto& port : ports) {
        auto device = removeDevice(port);
        if (!device) return;
        notifyConnectionChange(device, DeviceConnectionState::Disconnected);
    }
}

std::vector<DeviceInterfacePtr> DeviceConnectionManager::availableDevices() const {
    std::lock_guard lock(_availableDevicesMutex);
    std::vector<DeviceInterfacePtr> devices;
    for (const auto& listed : _availableDevices) devices.push_back(listed.device);
    return devices;
}

void DeviceConnectionManager::setDeviceConnectionClosure(const QUuid& id, ConnectionClosure closure) {
    std::lock_guard lock(_closuresMutex);
    _deviceConnectionClosures[id] = std::move(closure);
}

void DeviceConnectionManager::removeDeviceConnectionClosure(const QUuid& id) {
    std::lock_guard lock(_closuresMutex);
    _deviceConnectionClosures.erase(id);
}

DeviceInterfacePtr DeviceConnectionManager::removeDevice(const SerialPortDescription& port) {
    std::lock_guard lock(_availableDevicesMutex);
    // Matched by the name the port had when the unit was accepted: the Device forgets its port
    // as soon as the system reports it gone, usually before this report arrives.
    for (auto it = _availableDevices.begin(); it != _availableDevices.end(); ++it) {
        if (it->portName == port.name) {
            auto device = it->device;
            _availableDevices.erase(it);
            return device;
        }
    }
    return nullptr;
}

void DeviceConnectionManager::notifyConnectionChange(const DeviceInterfacePtr& device, DeviceConnectionState state) {
    std::weak_ptr<DeviceConnectionManager> weak = weak_from_this();
    postToMain([weak, device, state] {
        auto self = weak.lock();
        if (!self) return;
        std::map<QUuid, ConnectionClosure> closures;
        {
            std::lock_guard lock(self->_closuresMutex);
            closures = self->_deviceConnectionClosures;
        }
        for (const auto& [id, closure] : closures) closure(device, state);
    });
}

void DeviceConnectionManager::addSerialPort(const SerialPortDescription& port, DeviceConnectionState state) {
    if (!qualifies(port)) return;
    auto device = _dependencies.deviceFactory(port, GlobalConstants::baudRate);
    if (!device) {
        // No port object for the path: what opening such a Device reports.
        LOG_ERROR("Can not open device with message Device not found");
        return;
    }
    auto opened = device->open();
    if (!opened.ok()) {
        const auto* deviceError = opened.errorAs<DeviceError>();
        if (deviceError && deviceError->kind() == DeviceError::Case::OpenError) {
            LOG_ERROR("Can not open device with message " + deviceError->message());
        } else {
            LOG_ERROR("Can not open device with unknown error: " + opened.error()->describe());
        }
        return;
    }
    std::weak_ptr<DeviceConnectionManager> weak = weak_from_this();
    ThreadPool::shared().async([weak, device, port, state] {
        auto self = weak.lock();
        if (!self) return;
        const auto result = self->_dependencies.compatibilityCheck->checkDeviceSync(device);
        if (result.deviceStatus != DeviceStatus::Invalid && result.version) {
            device->setInfo(std::make_shared<DeviceInfo>(*result.version, result.deviceStatus));
            {
                std::lock_guard lock(self->_availableDevicesMutex);
                self->_availableDevices.push_back({port.name, device});
            }
            self->notifyConnectionChange(device, state);
        } else {
            (void)device->close();
            LOG_DEBUG("Port " + port.name + " is not valid device");
        }
    });
}

Result<DeviceConnectionManager::DirectCheck> DeviceConnectionManager::checkPortSync(
    const SerialPortDescription& port, const DeviceFactory& factory, DeviceCompatibilityCheckInterface& check) {
    auto device = factory(port, GlobalConstants::baudRate);
    if (!device) return DeviceError::openError("No such port " + port.path);
    auto opened = device->open();
    if (!opened.ok()) return opened.error();
    DirectCheck outcome{device, check.checkDeviceSync(device)};
    if (outcome.result.deviceStatus != DeviceStatus::Invalid && outcome.result.version) {
        device->setInfo(std::make_shared<DeviceInfo>(*outcome.result.version, outcome.result.deviceStatus));
    } else {
        (void)device->close();
    }
    return outcome;
}

}  // namespace palmora
