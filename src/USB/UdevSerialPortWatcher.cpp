#include "USB/UdevSerialPortWatcher.h"

#include <QThread>

#include "Support/AppLogger.h"
#include "USB/LibudevMonitor.h"

namespace palmora {

namespace {
std::optional<uint16_t> number(const std::optional<std::string>& text, int base) {
    if (!text || text->empty()) return std::nullopt;
    bool ok = false;
    const uint value = QString::fromStdString(*text).trimmed().toUInt(&ok, base);
    if (!ok || value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(value);
}

std::optional<std::string> nonEmpty(std::optional<std::string> text) {
    return text && !text->empty() ? text : std::nullopt;
}

// What the event itself carries first (udev recorded it when the tty came, so it is this
// converter's even when the event is read after a quick swap), the live USB device's attribute
// only where the event says nothing. The live device speaks for the event only while it is the
// same converter: one with another serial number came after it, and tells nothing of it.
class EventIdentity {
public:
    explicit EventIdentity(const UdevDeviceInterface& device) : _device(device) {
        const auto told = nonEmpty(device.property("ID_SERIAL_SHORT"));
        const auto live = nonEmpty(device.usbDeviceAttribute("serial"));
        _liveIsOurs = !told || !live || *told == *live;
    }
    std::optional<std::string> value(const char* property, const char* attribute) const {
        if (auto told = nonEmpty(_device.property(property))) return told;
        return _liveIsOurs ? nonEmpty(_device.usbDeviceAttribute(attribute)) : std::nullopt;
    }

private:
    const UdevDeviceInterface& _device;
    bool _liveIsOurs = true;
};
}  // namespace

UdevSerialPortWatcher::UdevSerialPortWatcher(std::unique_ptr<UdevMonitorInterface> monitor)
    : _monitor(std::move(monitor)) {}

UdevSerialPortWatcher::~UdevSerialPortWatcher() { stop(); }

std::shared_ptr<SerialPortWatcherInterface> UdevSerialPortWatcher::systemWatcher(
    std::shared_ptr<SerialPortEnumeratorInterface> enumerator) {
    if (auto monitor = LibudevMonitor::open()) return std::make_shared<UdevSerialPortWatcher>(std::move(monitor));
    LOG_INFO("udev is not available, the serial ports are polled");
    return std::make_shared<PollingSerialPortWatcher>(std::move(enumerator));
}

std::optional<SerialPortDescription> UdevSerialPortWatcher::describe(const UdevDeviceInterface& device) {
    const std::string node = device.devnode();
    const std::string sysname = device.sysname();
    if (node.empty() || sysname.empty()) return std::nullopt;
    if (device.syspath().find("/devices/virtual/") != std::string::npos) return std::nullopt;
    SerialPortDescription port;
    port.path = node;
    port.name = sysname;
    const EventIdentity identity(device);
    port.vendorID = number(identity.value("ID_VENDOR_ID", "idVendor"), 16);
    port.productID = number(identity.value("ID_MODEL_ID", "idProduct"), 16);
    port.usbBusNumber = number(identity.value("BUSNUM", "busnum"), 10);
    port.usbDeviceNumber = number(identity.value("DEVNUM", "devnum"), 10);
    port.serialNumber = identity.value("ID_SERIAL_SHORT", "serial");
    return port;
}

void UdevSerialPortWatcher::start(PortsHandler connected, PortsHandler disconnected) {
    if (_notifier) return;
    _connected = std::move(connected);
    _disconnected = std::move(disconnected);
    // The monitor already receives: an event between this listing and the first read is not lost.
    _known.clear();
    for (const auto& device : _monitor->ttyDevices()) {
        if (auto port = describe(*device)) _known[device->syspath()] = *port;
    }
    _notifier = new QSocketNotifier(_monitor->fd(), QSocketNotifier::Read);
    QObject::connect(_notifier, &QSocketNotifier::activated, _notifier, [this] { readEvents(); });
}

void UdevSerialPortWatcher::stop() {
    if (_notifier && _notifier->thread() != QThread::currentThread()) {
        // The last owner let go on another thread: the notifier ends on its own.
        QObject::disconnect(_notifier, nullptr, nullptr, nullptr);
        _notifier->deleteLater();
        _notifier.clear();
    }
    delete _notifier.data();
    _connected = nullptr;
    _disconnected = nullptr;
}

void UdevSerialPortWatcher::readEvents() {
    while (auto device = _monitor->receiveDevice()) handle(*device);
}

void UdevSerialPortWatcher::handle(const UdevDeviceInterface& device) {
    const std::string action = device.action();
    const std::string syspath = device.syspath();
    auto port = describe(device);
    if (!port) return;
    auto known = _known.find(syspath);
    if (action == "add") {
        // An add for a path still listed: its removal was lost (a full socket buffer); tell it
        // first so the old unit does not stay listed.
        if (known != _known.end()) {
            const SerialPortDescription gone = known->second;
            _known.erase(known);
            if (_disconnected) _disconnected({gone});
        }
        _known[syspath] = *port;
        if (_connected) _connected({*port});
    } else if (action == "remove") {
        SerialPortDescription gone = *port;
        if (known != _known.end()) {
            gone = known->second;
            _known.erase(known);
        }
        if (_disconnected) _disconnected({gone});
    } else if (action == "change") {
        // What `udevadm trigger` sends once a rule is installed: the port is reported again, so a
        // port whose open was refused is tried again (discovery ignores one it lists or is opening).
        if (known == _known.end()) known = _known.emplace(syspath, *port).first;
        if (_connected) _connected({known->second});
    }
}

}  // namespace palmora
