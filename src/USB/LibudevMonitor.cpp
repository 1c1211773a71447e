/*
 * Wraps libudev's C handles for ttys in owning C++ objects. open() builds the context and the
 * monitor or returns null; after that, devices come from two sources, the events that
 * receiveDevice() takes one at a time and the scan of present ttys in ttyDevices(). Both hand out
 * LibudevDevice objects, which turn libudev's nullable strings into C++ values. Receiving is
 * enabled inside open(), so events queue up before the first listing.
 */
#include "USB/LibudevMonitor.h"

#include <libudev.h>
#include <sys/stat.h>

namespace palmora {

namespace {
// libudev returns null for a value it does not have, and a std::string must not be built from
// null.
std::string text(const char* value) { return value ? std::string(value) : std::string(); }
std::optional<std::string> optionalText(const char* value) {
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Takes over one device reference and gives it back on destruction; a copy would release it twice,
// so copying is deleted.
class LibudevDevice final : public UdevDeviceInterface {
public:
    explicit LibudevDevice(udev_device* device) : _device(device) {}
    ~LibudevDevice() override { udev_device_unref(_device); }
    LibudevDevice(const LibudevDevice&) = delete;
    LibudevDevice& operator=(const LibudevDevice&) = delete;

    std::string action() const override { return text(udev_device_get_action(_device)); }
    std::string devnode() const override { return text(udev_device_get_devnode(_device)); }
    std::string sysname() const override { return text(udev_device_get_sysname(_device)); }
    std::string syspath() const override { return text(udev_device_get_syspath(_device)); }
    std::optional<std::string> property(const char* key) const override {
        return optionalText(udev_device_get_property_value(_device, key));
    }
    std::optional<std::string> usbDeviceAttribute(const char* name) const override {
        // The parent belongs to the child: no unref.
        udev_device* usb = udev_device_get_parent_with_subsystem_devtype(_device, "usb", "usb_device");
        return usb ? optionalText(udev_device_get_sysattr_value(usb, name)) : std::nullopt;
    }

private:
    udev_device* _device;
};
}  // namespace

std::unique_ptr<LibudevMonitor> LibudevMonitor::open(const std::string& runDirectory) {
    struct stat info {};
    // Null here makes systemWatcher() fall back to polling.
    if (::stat(runDirectory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
    struct udev* udev = udev_new();
    if (!udev) return nullptr;
    udev_monitor* monitor = udev_monitor_new_from_netlink(udev, "udev");
    // The filter goes in before receiving is enabled, so events of other subsystems are not
    // queued. The null devtype matches any type.
    if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "tty", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0 || udev_monitor_get_fd(monitor) < 0) {
        if (monitor) udev_monitor_unref(monitor);
        udev_unref(udev);
        return nullptr;
    }
    return std::unique_ptr<LibudevMonitor>(new LibudevMonitor(udev, monitor));
}

LibudevMonitor::~LibudevMonitor() {
    // Released in the reverse order of creation.
    udev_monitor_unref(_monitor);
    udev_unref(_udev);
}

int LibudevMonitor::fd() const { return udev_monitor_get_fd(_monitor); }

UdevDevicePtr LibudevMonitor::receiveDevice() {
    udev_device* device = udev_monitor_receive_device(_monitor);
    return device ? std::make_unique<LibudevDevice>(device) : nullptr;
}

std::vector<UdevDevicePtr> LibudevMonitor::ttyDevices() {
    std::vector<UdevDevicePtr> devices;
    udev_enumerate* enumerate = udev_enumerate_new(_udev);
    if (!enumerate) return devices;
    udev_enumerate_add_match_subsystem(enumerate, "tty");
    udev_enumerate_scan_devices(enumerate);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate)) {
        // A device can vanish between the scan and this lookup; it is then skipped.
        if (udev_device* device = udev_device_new_from_syspath(_udev, udev_list_entry_get_name(entry))) {
            devices.push_back(std::make_unique<LibudevDevice>(device));
        }
    }
    udev_enumerate_unref(enumerate);
    return devices;
}

}  // namespace palmora
