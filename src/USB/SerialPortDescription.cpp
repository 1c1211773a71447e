#include "USB/SerialPortDescription.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace palmora {

namespace {
std::optional<QString> readAttribute(const QDir& dir, const char* name) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QString text = QString::fromUtf8(file.read(256)).trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

std::optional<uint16_t> readNumber(const QDir& dir, const char* name, int base) {
    const auto text = readAttribute(dir, name);
    if (!text) return std::nullopt;
    bool ok = false;
    const uint value = text->toUInt(&ok, base);
    if (!ok || value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(value);
}
}  // namespace

void readSysfsUsbIdentity(const std::string& root, SerialPortDescription& port) {
    const QString rootPath = QFileInfo(QString::fromStdString(root)).canonicalFilePath();
    if (rootPath.isEmpty() || port.name.empty()) return;
    QString path =
        QFileInfo(QString::fromStdString(root) + "/class/tty/" + QString::fromStdString(port.name) + "/device")
            .canonicalFilePath();
    // Upwards through the parents, never out of sysfs.
    while (!path.isEmpty() && path.startsWith(rootPath + "/")) {
        const QDir dir(path);
        if (dir.exists(QStringLiteral("idVendor")) && dir.exists(QStringLiteral("devnum"))) {
            if (!port.vendorID) port.vendorID = readNumber(dir, "idVendor", 16);
            if (!port.productID) port.productID = readNumber(dir, "idProduct", 16);
            port.usbBusNumber = readNumber(dir, "busnum", 10);
            port.usbDeviceNumber = readNumber(dir, "devnum", 10);
            if (const auto serial = readAttribute(dir, "serial")) port.serialNumber = serial->toStdString();
            return;
        }
        path = QFileInfo(path).path();
    }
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
        if (!port.serialNumber && !info.serialNumber().isEmpty()) port.serialNumber = info.serialNumber().toStdString();
        ports.push_back(std::move(port));
    }
    return ports;
}

}  // namespace palmora
