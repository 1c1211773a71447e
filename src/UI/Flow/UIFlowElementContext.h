#pragma once

#include <QString>
#include <QUuid>
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <shared_mutex>
#include <vector>

#include "UI/Flow/UIFlowElmentContextStoreKyes.h"
#include "UI/UIEnvironment.h"
#include "USB/Device/Api/ProcessInterface.h"
#include "USB/Device/DeviceInterface.h"

namespace palmora {

// The state all screens of the main window share: the chosen unit, the chosen file, the
// prepared process. Registers with discovery when made and, when the stored unit goes away,
// clears it and runs the disconnect callbacks on the main thread.
class UIFlowElementContext final : public std::enable_shared_from_this<UIFlowElementContext> {
public:
    using DisconnectClosure = std::function<void()>;
    using DisconnectClosureId = uint64_t;

    static std::shared_ptr<UIFlowElementContext> create(std::shared_ptr<UIEnvironment> environment);
    // Removes its entry from discovery.
    ~UIFlowElementContext();
    UIFlowElementContext(const UIFlowElementContext&) = delete;
    UIFlowElementContext& operator=(const UIFlowElementContext&) = delete;

    // Typed reads: a value of another type reads as absent. Writing an absent value removes the key.
    std::optional<QString> filePath() const;
    void setFilePath(const std::optional<QString>& path);
    DeviceInterfacePtr device() const;
    void setDevice(const DeviceInterfacePtr& device);
    ProcessPtr process() const;
    void setProcess(const ProcessPtr& process);

    // Appended; an empty closure is kept and skipped. The id takes it out again: a task flow's
    // closure goes with the flow, so a long session does not collect one per task.
    DisconnectClosureId addDeviceDisconnectedClosure(DisconnectClosure closure);
    void removeDeviceDisconnectedClosure(DisconnectClosureId id);
    size_t deviceDisconnectedClosureCount() const;
    std::optional<QUuid> deviceManagerId() const;

    const std::shared_ptr<UIEnvironment>& environment() const { return _environment; }

    // Discovery's report; public for the listener and for tests.
    void deviceConnectionChanged(const DeviceInterfacePtr& device, DeviceConnectionState state);

    // Whether two units are the same connected unit: the same object, or (as discovery reports
    // them) both port names present and equal, or both absent.
    static bool sameUnit(const DeviceInterfacePtr& a, const DeviceInterfacePtr& b);

private:
    explicit UIFlowElementContext(std::shared_ptr<UIEnvironment> environment);
    void registerWithDiscovery();
    void write(UIFlowElmentContextStoreKyes key, std::any value);
    std::any read(UIFlowElmentContextStoreKyes key) const;
    void runDisconnectClosures();

    std::shared_ptr<UIEnvironment> _environment;
    // Reads share it, writes take it alone; nothing is called out while it is held.
    mutable std::shared_mutex _queue;
    std::map<UIFlowElmentContextStoreKyes, std::any> _store;
    std::optional<QUuid> _deviceManagerId;
    std::vector<std::pair<DisconnectClosureId, DisconnectClosure>> _deviceDisconnectedClosures;
    DisconnectClosureId _nextClosureId = 1;
};

using UIFlowElementContextPtr = std::shared_ptr<UIFlowElementContext>;

}  // namespace palmora
