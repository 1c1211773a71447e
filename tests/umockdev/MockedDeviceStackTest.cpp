// Discovery, hot-plug and the doctor on an FT232R as the kernel and udev present it, mocked by
// umockdev: the sysfs tree with its relative links, libudev's enumeration and its monitor.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <umockdev.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Diagnostics/MachineDoctor.h"
#include "USB/LibudevMonitor.h"
#include "USB/SerialPortDescription.h"
#include "USB/UdevSerialPortWatcher.h"

namespace palmora {
namespace {

// One FT232R on a mocked bus. The tty node is made a regular file: umockdev 0.17 backs tty nodes
// with a pty, and its realpath() then overflows the stack and a re-added node crashes it.
class MockedBus {
public:
    MockedBus() : _bed(umockdev_testbed_new()) {}
    ~MockedBus() { g_object_unref(_bed); }
    MockedBus(const MockedBus&) = delete;
    MockedBus& operator=(const MockedBus&) = delete;

    std::string root() const { return umockdev_testbed_get_root_dir(_bed); }
    // umockdev_in_mock_environment() of 0.17 answers false even with the library loaded: ask the loader.
    static bool usable() { return ::dlopen("libumockdev-preload.so.0", RTLD_NOW | RTLD_NOLOAD) != nullptr; }

    // Adds the converter with `serial` as USB device 1-1 and its tty ttyUSB0; returns the tty's
    // sysfs path.
    std::string plug(const std::string& serial, const std::string& devnum) {
        _usb = take(umockdev_testbed_add_device(
            _bed, "usb", "pci0000:00/0000:00:14.0/usb1/1-1", nullptr, "idVendor", "0403", "idProduct", "6001", "serial",
            serial.c_str(), "manufacturer", "FTDI", "product", "FT232R USB UART", "busnum", "1", "devnum",
            devnum.c_str(), nullptr, "DEVTYPE", "usb_device", "PRODUCT", "403/6001/600", "BUSNUM", "001", "DEVNUM",
            ("00" + devnum).c_str(), nullptr));
        _interface =
            take(umockdev_testbed_add_device(_bed, "usb", "1-1:1.0", _usb.c_str(), "bInterfaceNumber", "00", nullptr,
                                             "DEVTYPE", "usb_interface", "DRIVER", "ftdi_sio", nullptr));
        // ftdi_sio keeps latency_timer in the usb-serial port's folder, the tty's "device".
        _port = take(umockdev_testbed_add_device(_bed, "usb-serial", "ttyUSB0", _interface.c_str(), "latency_timer",
                                                 "16", nullptr, "DRIVER", "ftdi_sio", nullptr));
        // The tty's class device, under "tty/" as the kernel makes it; the ID_ properties are
        // udev's usb_id.
        _tty = take(umockdev_testbed_add_device(_bed, "tty", "tty/ttyUSB0", _port.c_str(), "dev", "188:0", nullptr,
                                                "DEVNAME", "/dev/ttyUSB0", "MAJOR", "188", "MINOR", "0", "ID_VENDOR_ID",
                                                "0403", "ID_MODEL_ID", "6001", "ID_SERIAL_SHORT", serial.c_str(),
                                                "ID_BUS", "usb", nullptr));
        // umockdev 0.17 makes no "device" link; the kernel does.
        relativeLink(_tty + "/device", _port);
        driverLink(_interface, "usb/drivers/ftdi_sio");
        driverLink(_port, "usb-serial/drivers/ftdi_sio");
        plainNode("/dev/ttyUSB0");
        return _tty;
    }

    void uevent(const std::string& action) { umockdev_testbed_uevent(_bed, _tty.c_str(), action.c_str()); }

    // umockdev tells "add" as it adds a device, but not "remove" as it removes one.
    void unplug() {
        uevent("remove");
        for (const std::string* path : {&_tty, &_port, &_interface, &_usb})
            umockdev_testbed_remove_device(_bed, path->c_str());
        ::unlink((root() + "/dev/ttyUSB0").c_str());
    }

    void write(const std::string& path, const std::string& text) {
        QDir().mkpath(QString::fromStdString(root() + path.substr(0, path.rfind('/'))));
        std::ofstream(root() + path) << text;
    }

private:
    static std::string take(gchar* path) {
        std::string s = path ? path : "";
        g_free(path);
        return s;
    }
    // The bound driver as sysfs shows it: a relative link into /sys/bus.
    void driverLink(const std::string& device, const std::string& driver) {
        QDir().mkpath(QString::fromStdString(root() + "/sys/bus/" + driver));
        relativeLink(device + "/driver", "/sys/bus/" + driver);
    }
    void relativeLink(const std::string& link, const std::string& target) {
        const std::string at = root() + link;
        const std::string relative = QDir(QString::fromStdString(at.substr(0, at.rfind('/'))))
                                         .relativeFilePath(QString::fromStdString(root() + target))
                                         .toStdString();
        ::unlink(at.c_str());
        ASSERT_EQ(::symlink(relative.c_str(), at.c_str()), 0) << at;
    }
    void plainNode(const std::string& node) {
        const std::string path = root() + node;
        ::unlink(path.c_str());
        std::ofstream(path).flush();
    }

    UMockdevTestbed* _bed;
    std::string _usb, _interface, _port, _tty;
};

#define SKIP_WITHOUT_MOCK(bus) \
    if (!(bus).usable()) GTEST_SKIP() << "umockdev's preload library is not loaded: no mocked device stack here"

TEST(MockedDeviceStack, EnumeratorFindsTheConverterWithItsUsbIdentity) {
    MockedBus bus;
    SKIP_WITHOUT_MOCK(bus);
    bus.plug("A10KXYZ1", "7");
    SerialPortList ports = QtSerialPortEnumerator("/sys").availablePorts();
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].name, "ttyUSB0");
    EXPECT_EQ(ports[0].vendorID, 0x0403);
    EXPECT_EQ(ports[0].productID, 0x6001);
    EXPECT_EQ(ports[0].usbBusNumber, 1);
    EXPECT_EQ(ports[0].usbDeviceNumber, 7);
    EXPECT_EQ(ports[0].serialNumber, "A10KXYZ1");
}

// The real libudev monitor and enumeration under the watcher: every event is read as it comes.
class MockedHotPlug : public ::testing::Test {
protected:
    struct Seen {
        std::string what;
        SerialPortDescription port;
    };

    void SetUp() override { SKIP_WITHOUT_MOCK(bus); }

    void start() {
        // udev's run directory is not redirected by umockdev: any existing folder says udev runs.
        auto monitor = LibudevMonitor::open(bus.root());
        ASSERT_TRUE(monitor);
        fd = monitor->fd();
        watcher = std::make_unique<UdevSerialPortWatcher>(std::move(monitor));
        watcher->start(
            [this](const SerialPortList& l) {
                for (auto& p : l) seen.push_back({"connected", p});
            },
            [this](const SerialPortList& l) {
                for (auto& p : l) seen.push_back({"disconnected", p});
            });
    }

    // Waits until `count` events were told, reading the monitor as its notifier would.
    void await(size_t count) {
        for (int i = 0; i < 50 && seen.size() < count; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0) watcher->readEvents();
        }
        ASSERT_EQ(seen.size(), count);
    }

    MockedBus bus;
    int fd = -1;
    std::unique_ptr<UdevSerialPortWatcher> watcher;
    std::vector<Seen> seen;
};

TEST_F(MockedHotPlug, AddChangeRemoveAndReplugs) {
    start();
    bus.plug("A10KXYZ1", "7");
    await(1);
    EXPECT_EQ(seen[0].what, "connected");
    EXPECT_EQ(seen[0].port.path, "/dev/ttyUSB0");
    EXPECT_EQ(seen[0].port.vendorID, 0x0403);
    EXPECT_EQ(seen[0].port.serialNumber, "A10KXYZ1");
    EXPECT_EQ(seen[0].port.usbDeviceNumber, 7);

    // `udevadm trigger` after a rule was installed: the port is told again.
    bus.uevent("change");
    await(2);
    EXPECT_EQ(seen[1].what, "connected");
    EXPECT_EQ(seen[1].port.serialNumber, "A10KXYZ1");

    // Unplugged: told with the identity it came with, though the USB device is gone.
    bus.unplug();
    await(3);
    EXPECT_EQ(seen[2].what, "disconnected");
    EXPECT_EQ(seen[2].port.serialNumber, "A10KXYZ1");
    EXPECT_EQ(seen[2].port.usbDeviceNumber, 7);

    // A replug of the same converter, then another one under the same path, each read as the
    // event loop reads them: each comes with its own device number and serial, and each removal
    // names the one that left.
    bus.plug("A10KXYZ1", "8");
    await(4);
    bus.unplug();
    await(5);
    bus.plug("B20QRST2", "9");
    await(6);
    EXPECT_EQ(seen[3].what, "connected");
    EXPECT_EQ(seen[3].port.usbDeviceNumber, 8);
    EXPECT_FALSE(seen[3].port.sameIdentity(seen[0].port));
    EXPECT_EQ(seen[4].what, "disconnected");
    EXPECT_EQ(seen[4].port.usbDeviceNumber, 8);
    EXPECT_EQ(seen[5].what, "connected");
    EXPECT_EQ(seen[5].port.serialNumber, "B20QRST2");
    EXPECT_EQ(seen[5].port.usbDeviceNumber, 9);
    EXPECT_FALSE(seen[5].port.sameIdentity(seen[3].port));

    // Two replugs before the watcher reads: whatever it tells on the way, it ends on the last
    // converter, listed once.
    bus.unplug();
    bus.plug("A10KXYZ1", "10");
    bus.unplug();
    bus.plug("C30LMNO3", "11");
    await(10);
    std::map<std::string, SerialPortDescription> listed;
    for (const auto& event : seen) {
        if (event.what == "connected")
            listed[event.port.path] = event.port;
        else
            listed.erase(event.port.path);
    }
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.begin()->second.serialNumber, "C30LMNO3");
    EXPECT_EQ(listed.begin()->second.usbDeviceNumber, 11);
}

// A quick replug with another converter, all read late: each add names the converter it was
// sent for (udev's recorded identity), never the one the live tree holds by then.
TEST_F(MockedHotPlug, AnAddReadAfterASwapKeepsItsOwnConverter) {
    start();
    bus.plug("A10KXYZ1", "7");
    bus.unplug();
    bus.plug("B20QRST2", "8");
    await(3);
    EXPECT_EQ(seen[0].what, "connected");
    EXPECT_EQ(seen[0].port.serialNumber, "A10KXYZ1");
    EXPECT_NE(seen[0].port.usbDeviceNumber, 8);  // the live tree's number is the other converter's
    EXPECT_EQ(seen[1].what, "disconnected");
    EXPECT_EQ(seen[1].port.serialNumber, "A10KXYZ1");
    EXPECT_EQ(seen[2].what, "connected");
    EXPECT_EQ(seen[2].port.serialNumber, "B20QRST2");
    EXPECT_EQ(seen[2].port.usbDeviceNumber, 8);
    EXPECT_FALSE(seen[2].port.sameIdentity(seen[0].port));
}

TEST_F(MockedHotPlug, APortPresentAtStartIsRemovedWithItsIdentity) {
    bus.plug("A10KXYZ1", "7");
    start();
    bus.unplug();
    await(1);
    EXPECT_EQ(seen[0].what, "disconnected");
    EXPECT_EQ(seen[0].port.serialNumber, "A10KXYZ1");
}

// The command line as a child of the test: it inherits umockdev's preload library and testbed.
TEST(MockedPorts, ListsTheConverterAsTheUnit) {
    MockedBus bus;
    SKIP_WITHOUT_MOCK(bus);
    bus.plug("A10KXYZ1", "7");
    QProcess palmora;
    palmora.start(QStringLiteral(PALMORA_BIN_DIR "/palmora"), {"ports", "--json"});
    ASSERT_TRUE(palmora.waitForFinished(20000));
    ASSERT_EQ(palmora.exitCode(), 0) << palmora.readAllStandardError().toStdString();
    const QJsonArray ports = QJsonDocument::fromJson(palmora.readAllStandardOutput())["ports"].toArray();
    ASSERT_EQ(ports.size(), 1);
    const QJsonObject port = ports[0].toObject();
    EXPECT_EQ(port["path"].toString(), "/dev/ttyUSB0");
    EXPECT_EQ(port["usb"].toString(), "0403:6001");
    EXPECT_EQ(port["serial"].toString(), "A10KXYZ1");
    EXPECT_TRUE(port["unit"].toBool());
    EXPECT_FALSE(port["inUse"].toBool());
}

const DoctorCheck* find(const std::vector<DoctorCheck>& checks, const std::string& name) {
    for (const auto& c : checks)
        if (c.name == name) return &c;
    return nullptr;
}

// The doctor on the mocked tree, with the lock and rule files other programs really write.
TEST(MockedDoctor, ReadsTheRealLayoutLocksAndRules) {
    MockedBus bus;
    SKIP_WITHOUT_MOCK(bus);
    bus.plug("A10KXYZ1", "7");
    const pid_t self = ::getpid();
    bus.write("/proc/" + std::to_string(self) + "/comm", "palmora-config\n");
    bus.write("/run/lock/LCK..ttyUSB0", std::to_string(self) + "\npalmora-config\nbench-pc\n");
    bus.write("/usr/bin/brltty", "");
    bus.write("/usr/lib/udev/rules.d/85-brltty.rules",
              "ENV{PRODUCT}==\"403/6001/*\", ATTRS{manufacturer}==\"FTDI\", "
              "ENV{BRLTTY_BRAILLE_DRIVER}=\"fs\", GOTO=\"brltty_usb_run\"\n");
    DoctorIdentity me;
    me.uid = 1000;
    me.userName = "user";
    const auto checks = MachineDoctor(QString::fromStdString(bus.root()), me).run();

    const auto* usb = find(checks, "usb");
    ASSERT_TRUE(usb);
    EXPECT_TRUE(usb->ok) << usb->detail;
    const auto* driver = find(checks, "driver");
    ASSERT_TRUE(driver);
    EXPECT_TRUE(driver->ok) << driver->detail;
    EXPECT_NE(driver->detail.find("/dev/ttyUSB0"), std::string::npos) << driver->detail;

    const auto* inUse = find(checks, "port in use");
    ASSERT_TRUE(inUse);
    EXPECT_FALSE(inUse->ok);
    EXPECT_NE(inUse->detail.find("process " + std::to_string(self) + " (palmora-config)"), std::string::npos)
        << inUse->detail;

    const auto* brltty = find(checks, "brltty");
    ASSERT_TRUE(brltty);
    EXPECT_FALSE(brltty->ok) << brltty->detail;

    // ftdi_sio: the tool turns on low latency when it opens the port.
    const auto* latency = find(checks, "latency");
    ASSERT_TRUE(latency);
    EXPECT_TRUE(latency->ok) << latency->detail;
    EXPECT_NE(latency->detail.find("latency_timer is 16 ms"), std::string::npos) << latency->detail;
}

}  // namespace
}  // namespace palmora
