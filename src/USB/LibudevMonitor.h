#pragma once

#include <memory>
#include <string>

#include "USB/UdevInterface.h"

struct udev;
struct udev_monitor;

namespace palmora {

// libudev's monitor of the "tty" subsystem, receiving the events udev sends once its rules
// have run.
class LibudevMonitor final : public UdevMonitorInterface {
public:
    // Null where udev is absent (no `runDirectory`) or the monitor cannot be made.
    static std::unique_ptr<LibudevMonitor> open(const std::string& runDirectory = "/run/udev");
    ~LibudevMonitor() override;

    int fd() const override;
    UdevDevicePtr receiveDevice() override;
    std::vector<UdevDevicePtr> ttyDevices() override;

private:
    LibudevMonitor(struct udev* udev, struct udev_monitor* monitor) : _udev(udev), _monitor(monitor) {}
    struct udev* _udev;
    struct udev_monitor* _monitor;
};

}  // namespace palmora
