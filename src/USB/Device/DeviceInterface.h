#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Support/Cancellation.h"
#include "Support/Result.h"
#include "Support/Timing.h"
#include "USB/Device/DeviceCommand.h"
#include "USB/Device/PortLatency.h"

namespace palmora {

class DeviceInfoInterface;

// What a command's completion receives: the unit's answer, or a DeviceError.
using DeviceCommandResult = Result<DeviceCommandResponse>;
using DeviceCommandCompletion = std::function<void(const DeviceCommandResult&)>;

// One connected unit as the rest of the system holds it.
class DeviceInterface {
public:
    virtual ~DeviceInterface() = default;

    // What the compatibility check learned about the unit; may be absent. Safe from any thread.
    virtual std::shared_ptr<DeviceInfoInterface> info() const = 0;
    virtual void setInfo(std::shared_ptr<DeviceInfoInterface> info) = 0;

    // Fails with DeviceError.OpenError.
    virtual VoidResult open() = 0;
    // Cancels everything pending and closes the port; fails only with the token's DisposedError.
    virtual VoidResult close() = 0;

    // Returns at once. The completion runs later, at most once: on the calling thread while it
    // waits for the answer (see WaiterQueue), otherwise on a thread of the shared pool; it is not
    // called for a request that is dropped or never answered.
    // `token` may be null; the request holds it weakly.
    virtual void sendCommandAsync(const DeviceCommandPtr& command, const CancellationTokenPtr& token,
                                  DeviceCommandCompletion completion) = 0;

    // The port's short name; absent once the port is closed or has left the system.
    virtual std::optional<std::string> portName() const = 0;
    virtual bool isOpen() const = 0;
    // How quickly the unit's port passes its answers on, as found when it was opened; nothing is
    // known once the port has left or for a unit without a system port.
    virtual PortLatency portLatency() const { return {}; }

    // The textual form used in log texts: the type name.
    virtual std::string description() const = 0;

    // The time limits and the clock of this unit's link; the command layer measures by them too.
    virtual TimingPtr timing() const { return Timing::standard(); }
};

using DeviceInterfacePtr = std::shared_ptr<DeviceInterface>;

}  // namespace palmora
