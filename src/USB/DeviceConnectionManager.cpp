#include "USB/DeviceConnectionManager.h"

#include <sys/stat.h>

#include <algorithm>

#include "Configuration/ConfigurationLoader.h"
#include "Support/Dispatch.h"
#include "Support/ResourceDirectory.h"
#include "Support/Timing.h"
#include "USB/Device/Device.h"
#include "USB/Device/DeviceError.h"
#include "USB/Device/SerialPortError.h"
#include "USB/GlobalConstants.h"
#include "USB/UdevSerialPortWatcher.h"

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
    d.watcher = UdevSerialPortWatcher::systemWatcher(enumerator);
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
    if (_nodeLook) _nodeLook->cancel();
}

// One unit per report: the first port on the unit's converter, or each of them when every
// qualifying port is asked for. A port of another kind listed before it (a built-in ttyS0 comes
// before ttyUSB0) must not hide the unit.
void DeviceConnectionManager::addQualifyingPorts(const SerialPortList& ports) {
    for (const auto& port : ports) {
        if (!qualifies(port)) continue;
        addSerialPort(port, DeviceConnectionState::Connected);
        if (!_dependencies.everyQualifyingPort) return;
    }
}

void DeviceConnectionManager::firstScan() {
    if (_dependencies.enumerator) addQualifyingPorts(_dependencies.enumerator->availablePorts());
    std::lock_guard lock(_availableDevicesMutex);
    _firstScanDone = true;
}

bool DeviceConnectionManager::settled() const {
    std::lock_guard lock(_availableDevicesMutex);
    return _firstScanDone && _examining.empty();
}

void DeviceConnectionManager::portsConnected(const SerialPortList& ports) { addQualifyingPorts(ports); }

// Every port of the report: a unit unplugged together with another port must not stay listed
// because the other one came first.
void DeviceConnectionManager::portsDisconnected(const SerialPortList& ports) {
    for (const auto& port : ports) {
        endExamining(port);
        clearOpenFailure(port);
        if (auto device = removeDevice(port)) notifyConnectionChange(device, DeviceConnectionState::Disconnected);
    }
}

std::vector<DeviceInterfacePtr> DeviceConnectionManager::availableDevices() const {
    std::lock_guard lock(_availableDevicesMutex);
    std::vector<DeviceInterfacePtr> devices;
    for (const auto& listed : _availableDevices) devices.push_back(listed.device);
    return devices;
}

std::optional<SerialPortDescription> DeviceConnectionManager::portOf(const DeviceInterfacePtr& device) const {
    std::lock_guard lock(_availableDevicesMutex);
    for (const auto& listed : _availableDevices)
        if (listed.device == device) return listed.port;
    return std::nullopt;
}

std::optional<DeviceConnectionManager::ListedUnit> DeviceConnectionManager::unitOf(
    const DeviceInterfacePtr& device) const {
    std::lock_guard lock(_availableDevicesMutex);
    for (const auto& listed : _availableDevices)
        if (listed.device == device) return ListedUnit{listed.port, listed.grade};
    return std::nullopt;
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
    // Matched by the port as it was when the unit was accepted (the Device forgets its port as
    // soon as the system reports it gone, usually before this report arrives), and by identity:
    // the report of an old connection must not take away the unit on a new one of the same path.
    for (auto it = _availableDevices.begin(); it != _availableDevices.end(); ++it) {
        if (it->port.sameIdentity(port)) {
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
    if (!beginExamining(port)) return;
    tryOpen(port, state, Timing::openRetryWindow.load());
}

// A port that has just appeared may refuse for a moment (udev still applying its permissions,
// ModemManager probing it): it is tried again until `window` seconds have passed.
void DeviceConnectionManager::tryOpen(const SerialPortDescription& port, DeviceConnectionState state, double window) {
    const ClockPtr clock = _dependencies.clock ? _dependencies.clock : Clock::steady();
    const Clock::TimePoint deadline = clock->deadlineAfter(window);
    auto attempt = std::make_shared<std::function<void()>>();
    std::weak_ptr<DeviceConnectionManager> weak = weak_from_this();
    std::weak_ptr<std::function<void()>> weakAttempt = attempt;
    *attempt = [weak, weakAttempt, port, state, clock, deadline] {
        auto self = weak.lock();
        if (!self || !self->stillExamining(port)) return;  // gone meanwhile
        // Before the open: a permission change between the refusal and the watch is still seen.
        const auto stamp = self->readNodeStamp(port.path);
        auto device = self->_dependencies.deviceFactory(port, GlobalConstants::baudRate);
        if (!device) {
            // No port object for the path: what opening such a Device reports.
            LOG_ERROR("Can not open device with message Device not found");
            self->endExamining(port);
            return;
        }
        auto opened = device->open();
        if (opened.ok()) {
            self->clearOpenFailure(port);
            self->check(port, device, state);
            return;
        }
        const auto* deviceError = opened.errorAs<DeviceError>();
        const bool openError = deviceError && deviceError->kind() == DeviceError::Case::OpenError;
        if (openError && clock->now() < deadline) {
            if (auto again = weakAttempt.lock()) {
                LOG_DEBUG("Opening " + port.name + " failed, trying again: " + deviceError->message());
                clock->after(Timing::openRetryInterval.load(), [again] { (*again)(); });
                return;
            }
        }
        if (openError) {
            LOG_ERROR("Can not open device with message " + deviceError->message());
        } else {
            LOG_ERROR("Can not open device with unknown error: " + opened.error()->describe());
        }
        self->endExamining(port);
        self->setOpenFailure(port, opened.error());
        const auto* portError =
            deviceError && deviceError->cause() ? deviceError->cause()->as<SerialPortError>() : nullptr;
        if (portError && portError->kind() == SerialPortError::Case::PermissionDenied)
            self->watchRefusedNode(port, stamp);
    };
    // A scheduled retry owns the attempt; the last one lets it go.
    (*attempt)();
}

void DeviceConnectionManager::check(const SerialPortDescription& port, const DeviceInterfacePtr& device,
                                    DeviceConnectionState state) {
    std::weak_ptr<DeviceConnectionManager> weak = weak_from_this();
    ThreadPool::shared().async([weak, device, port, state] {
        auto self = weak.lock();
        if (!self) return;
        const auto result = self->_dependencies.compatibilityCheck->checkDeviceSync(device);
        if (result.deviceStatus != DeviceStatus::Invalid && result.version) {
            device->setInfo(std::make_shared<DeviceInfo>(*result.version, result.deviceStatus));
            bool unplugged = false;
            {
                // A port reported gone during the check took its examination with it: its unit
                // is not listed, or it would stay there dead.
                std::lock_guard lock(self->_availableDevicesMutex);
                const auto same = [&](const SerialPortDescription& other) { return other.sameIdentity(port); };
                unplugged = std::erase_if(self->_examining, same) == 0;
                if (!unplugged) self->_availableDevices.push_back({port, device, result});
            }
            if (unplugged) {
                (void)device->close();
                LOG_DEBUG("Port " + port.name + " went during its check");
                return;
            }
            self->notifyConnectionChange(device, state);
        } else {
            (void)device->close();
            self->endExamining(port);
            LOG_DEBUG("Port " + port.name + " is not valid device");
        }
    });
}

bool DeviceConnectionManager::beginExamining(const SerialPortDescription& port) {
    std::lock_guard lock(_availableDevicesMutex);
    const auto same = [&](const SerialPortDescription& other) { return other.sameIdentity(port); };
    if (std::any_of(_examining.begin(), _examining.end(), same)) return false;
    if (std::any_of(_availableDevices.begin(), _availableDevices.end(),
                    [&](const Listed& listed) { return same(listed.port); })) {
        return false;
    }
    _examining.push_back(port);
    return true;
}

bool DeviceConnectionManager::stillExamining(const SerialPortDescription& port) const {
    std::lock_guard lock(_availableDevicesMutex);
    return std::any_of(_examining.begin(), _examining.end(),
                       [&](const SerialPortDescription& other) { return other.sameIdentity(port); });
}

void DeviceConnectionManager::endExamining(const SerialPortDescription& port) {
    std::lock_guard lock(_availableDevicesMutex);
    std::erase_if(_examining, [&](const SerialPortDescription& other) { return other.sameIdentity(port); });
}

std::vector<DeviceConnectionManager::OpenFailure> DeviceConnectionManager::openFailures() const {
    std::lock_guard lock(_availableDevicesMutex);
    return _openFailures;
}

void DeviceConnectionManager::setOpenFailure(const SerialPortDescription& port, ErrorPtr error) {
    {
        std::lock_guard lock(_availableDevicesMutex);
        // One failure per path: a path holds one port at a time, and a retry of an earlier plug-in
        // that ends after a replug must not leave a second line for the same port.
        std::erase_if(_openFailures, [&](const OpenFailure& f) { return f.port.path == port.path; });
        _openFailures.push_back({port, std::move(error)});
        _refusedNodes.erase(port.path);
    }
    notifyOpenFailures();
}

void DeviceConnectionManager::clearOpenFailure(const SerialPortDescription& port) {
    {
        std::lock_guard lock(_availableDevicesMutex);
        _refusedNodes.erase(port.path);
        if (std::erase_if(_openFailures, [&](const OpenFailure& f) { return f.port.path == port.path; }) == 0) return;
    }
    notifyOpenFailures();
}

void DeviceConnectionManager::setOpenFailureClosure(const QUuid& id, OpenFailureClosure closure) {
    std::lock_guard lock(_closuresMutex);
    _openFailureClosures[id] = std::move(closure);
}

void DeviceConnectionManager::removeOpenFailureClosure(const QUuid& id) {
    std::lock_guard lock(_closuresMutex);
    _openFailureClosures.erase(id);
}

void DeviceConnectionManager::notifyOpenFailures() {
    std::weak_ptr<DeviceConnectionManager> weak = weak_from_this();
    postToMain([weak] {
        auto self = weak.lock();
        if (!self) return;
        std::map<QUuid, OpenFailureClosure> closures;
        {
            std::lock_guard lock(self->_closuresMutex);
            closures = self->_openFailureClosures;
        }
        // The list as it is now: an older report overtaken by a newer one says nothing stale.
        const auto failures = self->openFailures();
        for (const auto& [id, closure] : closures) closure(failures);
    });
}

std::optional<DeviceConnectionManager::NodeStamp> DeviceConnectionManager::statNode(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return NodeStamp{info.st_ino, info.st_mode, info.st_uid, info.st_gid, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
}

std::optional<DeviceConnectionManager::NodeStamp> DeviceConnectionManager::readNodeStamp(
    const std::string& path) const {
    return _dependencies.nodeStamp ? _dependencies.nodeStamp(path) : statNode(path);
}

void DeviceConnectionManager::watchRefusedNode(const SerialPortDescription& port, std::optional<NodeStamp> stamp) {
    std::lock_guard lock(_availableDevicesMutex);
    _refusedNodes[port.path] = RefusedNode{port, stamp};
    scheduleNodeLookLocked();
}

void DeviceConnectionManager::scheduleNodeLookLocked() {
    if (_nodeLook || _refusedNodes.empty()) return;
    const ClockPtr clock = _dependencies.clock ? _dependencies.clock : Clock::steady();
    std::weak_ptr<DeviceConnectionManager> weak = weak_from_this();
    _nodeLook = clock->after(kRefusedNodeInterval, [weak] {
        if (auto self = weak.lock()) self->lookAtRefusedNodes();
    });
}

// A node whose mode, owner, group or ACL changed may let the port open now (a udev rule applied,
// the user's group fixed): it is tried again as a newly plugged-in port. A node that is gone is
// left to the watcher's removal.
void DeviceConnectionManager::lookAtRefusedNodes() {
    std::vector<RefusedNode> watched;
    {
        std::lock_guard lock(_availableDevicesMutex);
        _nodeLook.reset();
        for (const auto& [path, node] : _refusedNodes) watched.push_back(node);
    }
    std::vector<SerialPortDescription> changed;
    for (const auto& node : watched) {
        const auto now = readNodeStamp(node.port.path);
        if (now && now != node.stamp) changed.push_back(node.port);
    }
    {
        std::lock_guard lock(_availableDevicesMutex);
        for (const auto& port : changed) {
            auto found = _refusedNodes.find(port.path);
            if (found != _refusedNodes.end() && found->second.port == port) _refusedNodes.erase(found);
        }
        scheduleNodeLookLocked();
    }
    for (const auto& port : changed) {
        LOG_INFO("The permissions of " + port.path + " changed: opening it again");
        addSerialPort(port, DeviceConnectionState::Connected);
    }
}

Result<DeviceConnectionManager::DirectCheck> DeviceConnectionManager::checkPortSync(
    const SerialPortDescription& port, const DeviceFactory& factory, DeviceCompatibilityCheckInterface& check) {
    auto device = factory(port, GlobalConstants::baudRate);
    if (!device) return DeviceError::openError(DeviceError::OpenReason::NoSuchPort, "No such port " + port.path);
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
