#include "UI/Flow/UIFlowElementContext.h"

#include <QDir>
#include <mutex>
#include <utility>

#include "Support/Dispatch.h"

namespace palmora {

// Registration waits until the shared_ptr exists: inside the constructor weak_from_this() would
// still be empty, and the discovery closure could never reach the object.
std::shared_ptr<UIFlowElementContext> UIFlowElementContext::create(std::shared_ptr<UIEnvironment> environment) {
    auto context = std::shared_ptr<UIFlowElementContext>(new UIFlowElementContext(std::move(environment)));
    context->registerWithDiscovery();
    return context;
}

UIFlowElementContext::UIFlowElementContext(std::shared_ptr<UIEnvironment> environment)
    : _environment(std::move(environment)) {}

UIFlowElementContext::~UIFlowElementContext() {
    if (_deviceManagerId && _environment && _environment->deviceConnectionManager) {
        _environment->deviceConnectionManager->removeDeviceConnectionClosure(*_deviceManagerId);
    }
    _deviceManagerId.reset();
}

void UIFlowElementContext::registerWithDiscovery() {
    auto manager = _environment ? _environment->deviceConnectionManager : nullptr;
    if (!manager) return;
    const QUuid id = QUuid::createUuid();
    // Held weakly, so that the entry in discovery does not keep the context alive; otherwise the
    // destructor that removes the entry would not run.
    std::weak_ptr<UIFlowElementContext> weak = weak_from_this();
    manager->setDeviceConnectionClosure(id, [weak](const DeviceInterfacePtr& device, DeviceConnectionState state) {
        if (auto self = weak.lock()) self->deviceConnectionChanged(device, state);
    });
    {
        std::unique_lock lock(_queue);
        _deviceManagerId = id;
    }
    for (const auto& device : manager->availableDevices())
        deviceConnectionChanged(device, DeviceConnectionState::Connected);
}

bool UIFlowElementContext::sameUnit(const DeviceInterfacePtr& a, const DeviceInterfacePtr& b) {
    if (!a || !b) return false;
    // A unit that left the system has forgotten its port name, so the object itself is the
    // surest sign; the names serve for two objects of one port.
    if (a == b) return true;
    const auto nameA = a->portName();
    const auto nameB = b->portName();
    if (nameA && nameB) return *nameA == *nameB;
    // Reached when at least one name is absent: one present and one absent gives false, two absent
    // give true.
    return !nameA && !nameB;
}

void UIFlowElementContext::deviceConnectionChanged(const DeviceInterfacePtr& device, DeviceConnectionState state) {
    // An arriving unit never replaces the chosen one; only a departure matters here.
    if (state != DeviceConnectionState::Disconnected) return;
    const auto stored = this->device();
    if (!stored) return;
    // Goes through setDevice and not write, because setDevice also runs the disconnect closures.
    if (sameUnit(stored, device)) setDevice(nullptr);
}

void UIFlowElementContext::write(UIFlowElmentContextStoreKyes key, std::any value) {
    // The value replaced goes after the lock: the last reference to a process may hold a flow,
    // whose going away takes the lock again.
    std::any replaced;
    std::unique_lock lock(_queue);
    auto found = _store.find(key);
    if (found != _store.end()) replaced = std::exchange(found->second, std::any());
    if (value.has_value()) {
        _store[key] = std::move(value);
    } else {
        _store.erase(key);
    }
    lock.unlock();
}

// Returns a copy, so the caller can use the value after the lock is released, even if another
// thread replaces it meanwhile.
std::any UIFlowElementContext::read(UIFlowElmentContextStoreKyes key) const {
    std::shared_lock lock(_queue);
    auto found = _store.find(key);
    return found == _store.end() ? std::any() : found->second;
}

std::optional<QString> UIFlowElementContext::filePath() const {
    const std::any value = read(UIFlowElmentContextStoreKyes::FilePath);
    // The pointer form of any_cast gives null for an empty value or another type, where the
    // reference form would throw.
    if (const auto* path = std::any_cast<QString>(&value)) return *path;
    return std::nullopt;
}

void UIFlowElementContext::setFilePath(const std::optional<QString>& path) {
    write(UIFlowElmentContextStoreKyes::FilePath, path ? std::any(*path) : std::any());
}

DeviceInterfacePtr UIFlowElementContext::device() const {
    const std::any value = read(UIFlowElmentContextStoreKyes::Device);
    if (const auto* device = std::any_cast<DeviceInterfacePtr>(&value)) return *device;
    return nullptr;
}

void UIFlowElementContext::setDevice(const DeviceInterfacePtr& device) {
    write(UIFlowElmentContextStoreKyes::Device, device ? std::any(device) : std::any());
    // Any call that leaves no unit stored runs the closures, whether it comes from discovery or a
    // screen, and also when none was stored before. The check follows write() because the mutex is
    // not recursive.
    if (!this->device()) runDisconnectClosures();
}

ProcessPtr UIFlowElementContext::process() const {
    const std::any value = read(UIFlowElmentContextStoreKyes::Process);
    if (const auto* process = std::any_cast<ProcessPtr>(&value)) return *process;
    return nullptr;
}

void UIFlowElementContext::setProcess(const ProcessPtr& process) {
    write(UIFlowElmentContextStoreKyes::Process, process ? std::any(process) : std::any());
}

UIFlowElementContext::DisconnectClosureId UIFlowElementContext::addDeviceDisconnectedClosure(
    DisconnectClosure closure) {
    std::unique_lock lock(_queue);
    // Ids count up from 1 and are not reused after a removal, so a stale id can not take out a
    // later closure.
    const DisconnectClosureId id = _nextClosureId++;
    _deviceDisconnectedClosures.emplace_back(id, std::move(closure));
    return id;
}

void UIFlowElementContext::removeDeviceDisconnectedClosure(DisconnectClosureId id) {
    std::unique_lock lock(_queue);
    std::erase_if(_deviceDisconnectedClosures, [id](const auto& entry) { return entry.first == id; });
}

size_t UIFlowElementContext::deviceDisconnectedClosureCount() const {
    std::shared_lock lock(_queue);
    return _deviceDisconnectedClosures.size();
}

std::optional<QUuid> UIFlowElementContext::deviceManagerId() const {
    std::shared_lock lock(_queue);
    return _deviceManagerId;
}

// Copies the closures under the lock and posts them after releasing it, so a closure may itself
// add or remove entries. A closure removed after the copy is still posted, so it must check that
// its target still exists. With closures 1, 2 (empty) and 3, the first and third are posted, in
// that order.
void UIFlowElementContext::runDisconnectClosures() {
    std::vector<DisconnectClosure> closures;
    {
        std::shared_lock lock(_queue);
        for (const auto& [id, closure] : _deviceDisconnectedClosures) closures.push_back(closure);
    }
    // Posted one by one, so they run in the order they were registered.
    for (const auto& closure : closures) {
        if (closure) postToMain(closure);
    }
}

}  // namespace palmora
