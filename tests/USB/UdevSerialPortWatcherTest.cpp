#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <deque>
#include <map>

#include "USB/UdevSerialPortWatcher.h"

using namespace palmora;

namespace {

// A tty as udev would hand it over: its action, node, properties and its USB device's attributes.
struct FakeUdevDevice final : UdevDeviceInterface {
    std::string actionText, node, name, path;
    std::map<std::string, std::string> properties, usbAttributes;

    std::string action() const override { return actionText; }
    std::string devnode() const override { return node; }
    std::string sysname() const override { return name; }
    std::string syspath() const override { return path; }
    std::optional<std::string> property(const char* key) const override { return find(properties, key); }
    std::optional<std::string> usbDeviceAttribute(const char* key) const override { return find(usbAttributes, key); }

    static std::optional<std::string> find(const std::map<std::string, std::string>& map, const char* key) {
        auto it = map.find(key);
        return it == map.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

// What udev has for the unit's converter on ttyUSB<n>: the event as it comes when it is added
// (the USB device still there), or a removal (only the properties udev had recorded).
FakeUdevDevice converter(const std::string& action, int n, const std::string& devnum, bool attributes = true) {
    FakeUdevDevice d;
    d.actionText = action;
    d.name = "ttyUSB" + std::to_string(n);
    d.node = "/dev/" + d.name;
    d.path = "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/" + d.name + "/tty/" + d.name;
    d.properties = {{"ID_VENDOR_ID", "0403"}, {"ID_MODEL_ID", "6001"}, {"ID_SERIAL_SHORT", "A10KZP3F"}};
    if (attributes) {
        d.usbAttributes = {
            {"idVendor", "0403"}, {"idProduct", "6001"}, {"busnum", "1"}, {"devnum", devnum}, {"serial", "A10KZP3F"}};
    }
    return d;
}

SerialPortDescription converterPort(int n, std::optional<uint16_t> devnum) {
    const std::string name = "ttyUSB" + std::to_string(n);
    SerialPortDescription p{"/dev/" + name, name, uint16_t{0x0403}, uint16_t{0x6001}};
    p.usbBusNumber = devnum ? std::optional<uint16_t>(1) : std::nullopt;
    p.usbDeviceNumber = devnum;
    p.serialNumber = "A10KZP3F";
    return p;
}

TEST(UdevSerialPortWatcher, DescribesATtyFromItsEvent) {
    EXPECT_EQ(UdevSerialPortWatcher::describe(converter("add", 0, "7")), converterPort(0, 7));
    // A removal: the USB device is gone, the recorded properties still say what it was.
    EXPECT_EQ(UdevSerialPortWatcher::describe(converter("remove", 0, "7", false)), converterPort(0, std::nullopt));

    FakeUdevDevice builtIn;
    builtIn.actionText = "add";
    builtIn.name = "ttyS0";
    builtIn.node = "/dev/ttyS0";
    builtIn.path = "/sys/devices/platform/serial8250/tty/ttyS0";
    EXPECT_EQ(UdevSerialPortWatcher::describe(builtIn), (SerialPortDescription{"/dev/ttyS0", "ttyS0"}));

    FakeUdevDevice console = builtIn;
    console.name = "tty3";
    console.node = "/dev/tty3";
    console.path = "/sys/devices/virtual/tty/tty3";
    EXPECT_FALSE(UdevSerialPortWatcher::describe(console));
    FakeUdevDevice noNode = builtIn;
    noNode.node.clear();
    EXPECT_FALSE(UdevSerialPortWatcher::describe(noNode));
    FakeUdevDevice odd = converter("add", 1, "bogus");
    odd.properties["ID_MODEL_ID"] = "10000";
    const auto described = UdevSerialPortWatcher::describe(odd);
    ASSERT_TRUE(described);
    EXPECT_FALSE(described->productID);
    EXPECT_FALSE(described->usbDeviceNumber);

    // An add read after the converter was swapped: the event's own identity, none of the new
    // converter's; with the same serial the live numbers are its own.
    FakeUdevDevice late = converter("add", 0, "7");
    late.usbAttributes = {
        {"idVendor", "0403"}, {"idProduct", "6015"}, {"busnum", "2"}, {"devnum", "9"}, {"serial", "B20QRST2"}};
    EXPECT_EQ(UdevSerialPortWatcher::describe(late), converterPort(0, std::nullopt));
    late.usbAttributes["serial"] = "A10KZP3F";
    auto sameSerial = converterPort(0, 9);
    sameSerial.usbBusNumber = 2;
    EXPECT_EQ(UdevSerialPortWatcher::describe(late), sameSerial);
    // Where the event carries nothing (no udev rules ran), the live device says it all.
    late.properties.clear();
    sameSerial.productID = 0x6015;
    EXPECT_EQ(UdevSerialPortWatcher::describe(late), sameSerial);
}

// Events wait in a queue; a byte on a socket pair makes the descriptor readable, as the
// netlink socket is while udev's messages wait.
class FakeMonitor final : public UdevMonitorInterface {
public:
    explicit FakeMonitor(std::vector<FakeUdevDevice> present) : _present(std::move(present)) {
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, _fds), 0);
    }
    ~FakeMonitor() override {
        ::close(_fds[0]);
        ::close(_fds[1]);
    }
    int fd() const override { return _fds[0]; }
    UdevDevicePtr receiveDevice() override {
        char byte;
        while (::read(_fds[0], &byte, 1) == 1) {
        }
        if (_events->empty()) return nullptr;
        auto next = std::make_unique<FakeUdevDevice>(_events->front());
        _events->pop_front();
        return next;
    }
    std::vector<UdevDevicePtr> ttyDevices() override {
        std::vector<UdevDevicePtr> list;
        for (const auto& d : _present) list.push_back(std::make_unique<FakeUdevDevice>(d));
        return list;
    }
    // Shared with the test after the watcher took the monitor.
    std::shared_ptr<std::deque<FakeUdevDevice>> events() { return _events; }
    int writeEnd() const { return _fds[1]; }

private:
    int _fds[2]{-1, -1};
    std::vector<FakeUdevDevice> _present;
    std::shared_ptr<std::deque<FakeUdevDevice>> _events = std::make_shared<std::deque<FakeUdevDevice>>();
};

TEST(UdevSerialPortWatcher, ReportsEventsFromTheEventLoopWithTheIdentityEachPortCameWith) {
    FakeUdevDevice console;
    console.name = "tty1";
    console.node = "/dev/tty1";
    console.path = "/sys/devices/virtual/tty/tty1";
    auto monitor = std::make_unique<FakeMonitor>(std::vector<FakeUdevDevice>{converter("", 0, "4"), console});
    auto events = monitor->events();
    const int writeEnd = monitor->writeEnd();
    UdevSerialPortWatcher watcher(std::move(monitor));
    std::vector<std::pair<char, SerialPortList>> reports;
    watcher.start([&](const SerialPortList& p) { reports.emplace_back('+', p); },
                  [&](const SerialPortList& p) { reports.emplace_back('-', p); });

    const auto feed = [&](std::vector<FakeUdevDevice> list, size_t expected) {
        for (auto& d : list) events->push_back(std::move(d));
        EXPECT_EQ(::write(writeEnd, "x", 1), 1);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (reports.size() < expected && std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return reports.size() == expected;
    };

    // A replug within a moment: the removal carries the identity the port was listed with,
    // the new connection its own.
    ASSERT_TRUE(feed({converter("remove", 0, "", false), converter("add", 0, "5")}, 2));
    EXPECT_EQ(reports[0], (std::pair<char, SerialPortList>{'-', {converterPort(0, 4)}}));
    EXPECT_EQ(reports[1], (std::pair<char, SerialPortList>{'+', {converterPort(0, 5)}}));

    // A change (udevadm trigger after the rule is installed) reports the port again, with the
    // identity it was listed with, so that a refused open is tried again. Virtual ttys are no
    // reports. A lost removal: the second add for the same device tells the old connection gone first.
    auto change = converter("change", 0, "5");
    auto consoleAdd = console;
    consoleAdd.actionText = "add";
    ASSERT_TRUE(feed({change, consoleAdd, converter("add", 0, "6")}, 5));
    EXPECT_EQ(reports[2], (std::pair<char, SerialPortList>{'+', {converterPort(0, 5)}}));
    EXPECT_EQ(reports[3], (std::pair<char, SerialPortList>{'-', {converterPort(0, 5)}}));
    EXPECT_EQ(reports[4], (std::pair<char, SerialPortList>{'+', {converterPort(0, 6)}}));

    watcher.stop();
    events->push_back(converter("remove", 0, "", false));
    EXPECT_EQ(::write(writeEnd, "x", 1), 1);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(reports.size(), 5u);
}

}  // namespace
