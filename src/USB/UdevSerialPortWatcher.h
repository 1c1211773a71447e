#pragma once

#include <QPointer>
#include <QSocketNotifier>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "USB/SerialPortWatcher.h"
#include "USB/UdevInterface.h"

namespace palmora {

// Tells of ttys as udev adds and removes them, so a replug is two events however fast it is.
// The monitor is read on the event loop of the thread that calls start() (a socket notifier);
// the handlers run there. start() and stop() belong to that thread.
class UdevSerialPortWatcher final : public SerialPortWatcherInterface {
public:
    explicit UdevSerialPortWatcher(std::unique_ptr<UdevMonitorInterface> monitor);
    ~UdevSerialPortWatcher() override;

    // udev's watcher where udev runs, else polling the enumerator.
    static std::shared_ptr<SerialPortWatcherInterface> systemWatcher(
        std::shared_ptr<SerialPortEnumeratorInterface> enumerator);

    void start(PortsHandler connected, PortsHandler disconnected) override;
    void stop() override;

    // A tty as udev describes it; absent for one without a device node or without hardware
    // behind it (the virtual consoles, pseudo-terminals).
    static std::optional<SerialPortDescription> describe(const UdevDeviceInterface& device);

    // Reads every waiting event; the socket notifier calls it.
    void readEvents();

private:
    void handle(const UdevDeviceInterface& device);

    std::unique_ptr<UdevMonitorInterface> _monitor;
    QPointer<QSocketNotifier> _notifier;
    PortsHandler _connected;
    PortsHandler _disconnected;
    // The ports reported so far, by sysfs path: a removal is told with the identity the port
    // had when it came, which udev can no longer read once the device is gone.
    std::map<std::string, SerialPortDescription> _known;
};

}  // namespace palmora
