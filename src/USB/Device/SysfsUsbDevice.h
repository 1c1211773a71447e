#pragma once

#include <QString>
#include <optional>
#include <string>

namespace palmora::SysfsUsbDevice {

// The sysfs folder of the USB device a tty belongs to: from `sysfsRoot`/class/tty/NAME/device
// upwards to the first folder with idVendor and devnum, never out of `sysfsRoot`. Empty when
// the tty is no USB port (a pseudo-terminal, a built-in UART).
QString folderOf(const std::string& sysfsRoot, const std::string& ttyName);

// One attribute of such a folder, trimmed; absent when it is missing or empty.
std::optional<QString> attribute(const QString& folder, const char* name);

// The USB serial number of the tty's converter as the kernel reports it, without walking the
// system's other ports; absent for a port that is no USB device or has no serial number.
std::optional<QString> serialNumberOf(const std::string& sysfsRoot, const std::string& ttyName);

}  // namespace palmora::SysfsUsbDevice
