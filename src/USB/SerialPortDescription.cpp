/*
 * Builds the port list from two sources: QSerialPortInfo gives path, name and ids, then sysfs adds
 * what identifies the USB connection. The sysfs folder is found by port name, so the name must be
 * set before readSysfsUsbIdentity() runs.
 */
#include "USB/SerialPortDescription.h"

#include <QSerialPortInfo>

#include "USB/Device/SysfsUsbDevice.h"

namespace palmora {

namespace {
std::optional<uint16_t> readNumber(const QString& folder, const char* name, int base) {
    const auto text = SysfsUsbDevice::attribute(folder, name);
    if (!text) return std::nullopt;
    bool ok = false;
    const uint value = text->toUInt(&ok, base);
    // The parse yields more than 16 bits, so a larger value is refused rather than cut: "10000" in
    // base 16 is 65536 and would otherwise become 0.
    if (!ok || value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(value);
}
}  // namespace

void readSysfsUsbIdentity(const std::string& root, SerialPortDescription& port) {
    const QString folder = SysfsUsbDevice::folderOf(root, port.name);
    if (folder.isEmpty()) return;
    // Ids that Qt already supplied are kept; sysfs fills the gaps.
    if (!port.vendorID) port.vendorID = readNumber(folder, "idVendor", 16);
    if (!port.productID) port.productID = readNumber(folder, "idProduct", 16);
    port.usbBusNumber = readNumber(folder, "busnum", 10);
    port.usbDeviceNumber = readNumber(folder, "devnum", 10);
    if (const auto serial = SysfsUsbDevice::attribute(folder, "serial")) port.serialNumber = serial->toStdString();
}

SerialPortList QtSerialPortEnumerator::availablePorts() const {
    SerialPortList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialPortDescription port;
        port.path = info.systemLocation().toStdString();
        port.name = info.portName().toStdString();
        if (info.hasVendorIdentifier()) port.vendorID = info.vendorIdentifier();
        if (info.hasProductIdentifier()) port.productID = info.productIdentifier();
        readSysfsUsbIdentity(_sysfsRoot, port);
        // Qt's serial number is the second choice, used when sysfs gave none.
        if (!port.serialNumber && !info.serialNumber().isEmpty()) port.serialNumber = info.serialNumber().toStdString();
        ports.push_back(std::move(port));
    }
    return ports;
}

}  // namespace palmora
