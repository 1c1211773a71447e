#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace palmora {

// One serial port as the system lists it.
struct SerialPortDescription {
    std::string path;  // e.g. "/dev/ttyUSB0"
    std::string name;  // e.g. "ttyUSB0"
    std::optional<uint16_t> vendorID = std::nullopt;
    std::optional<uint16_t> productID = std::nullopt;
    // The USB device behind the port: the bus and the device number the bus gave it when it was
    // enumerated (a replug gets a new one), and the converter's serial number.
    std::optional<uint16_t> usbBusNumber = std::nullopt;
    std::optional<uint16_t> usbDeviceNumber = std::nullopt;
    std::optional<std::string> serialNumber = std::nullopt;

    bool operator==(const SerialPortDescription&) const = default;

    // The same connection, not only the same path: a unit replugged between two looks at the
    // system comes back under its old path with a new device number. A part of the identity
    // that one side does not know (a port without USB) does not count.
    bool sameIdentity(const SerialPortDescription& other) const {
        const auto agree = [](const auto& a, const auto& b) { return !a || !b || *a == *b; };
        return path == other.path && agree(usbBusNumber, other.usbBusNumber) &&
               agree(usbDeviceNumber, other.usbDeviceNumber) && agree(serialNumber, other.serialNumber);
    }
};

using SerialPortList = std::vector<SerialPortDescription>;

// Lists the serial ports of the system with their USB identity.
class SerialPortEnumeratorInterface {
public:
    virtual ~SerialPortEnumeratorInterface() = default;
    virtual SerialPortList availablePorts() const = 0;
};

// QSerialPortInfo's list: path, name and USB vendor and product ids where the port has them,
// with the USB device number and serial number from sysfs.
class QtSerialPortEnumerator final : public SerialPortEnumeratorInterface {
public:
    explicit QtSerialPortEnumerator(std::string sysfsRoot = "/sys") : _sysfsRoot(std::move(sysfsRoot)) {}
    SerialPortList availablePorts() const override;

private:
    std::string _sysfsRoot;
};

// The USB device a tty belongs to, read from sysfs (`root`/class/tty/NAME/device and upwards to
// the first folder with idVendor and devnum). Fields stay empty where sysfs does not say.
void readSysfsUsbIdentity(const std::string& root, SerialPortDescription& port);

}  // namespace palmora
