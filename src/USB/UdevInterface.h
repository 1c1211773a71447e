#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace palmora {

// What the udev watcher reads of one device of the "tty" subsystem: libudev's device, or a
// scripted one in tests.
class UdevDeviceInterface {
public:
    virtual ~UdevDeviceInterface() = default;
    virtual std::string action() const = 0;   // "add", "remove", ...; empty for a listed device
    virtual std::string devnode() const = 0;  // "/dev/ttyUSB0"; empty when the device has no node
    virtual std::string sysname() const = 0;  // "ttyUSB0"
    virtual std::string syspath() const = 0;
    virtual std::optional<std::string> property(const char* key) const = 0;
    // A system attribute of the USB device ("usb_device") the tty belongs to; absent without one
    // and after the device is gone.
    virtual std::optional<std::string> usbDeviceAttribute(const char* name) const = 0;
};

using UdevDevicePtr = std::unique_ptr<UdevDeviceInterface>;

// A udev monitor for the "tty" subsystem and the listing of the ttys present.
class UdevMonitorInterface {
public:
    virtual ~UdevMonitorInterface() = default;
    // Readable when an event waits; the watcher puts a socket notifier on it.
    virtual int fd() const = 0;
    // The next waiting event; null when none waits (the descriptor does not block).
    virtual UdevDevicePtr receiveDevice() = 0;
    virtual std::vector<UdevDevicePtr> ttyDevices() = 0;
};

}  // namespace palmora
