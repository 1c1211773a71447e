/*
 * Checks that a polling watcher turns the differences between successive port lists into reports
 * of ports gone and ports come, and that a port's USB identity is read correctly from a sysfs
 * tree. The watcher tests swap the list in a ChangingEnumerator while the watcher polls it, and
 * the handlers append what they are told to a Reports log. After a change that should be reported,
 * a test waits for the expected number of reports before it goes on, so that two changes do not
 * merge into one poll. The sysfs test needs no watcher: it builds a directory tree and calls the
 * reader directly.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <mutex>

#include "USB/Device/LinkTestSupport.h"
#include "USB/SerialPortWatcher.h"

using namespace palmora;
using namespace palmora::test;

namespace {

class ChangingEnumerator final : public SerialPortEnumeratorInterface {
public:
    SerialPortList availablePorts() const override {
        std::lock_guard lock(mutex);
        // The copy is made before the lock is released, so a poll gets the old list or the new
        // one, not a mix.
        return ports;
    }
    void set(SerialPortList list) {
        std::lock_guard lock(mutex);
        ports = std::move(list);
    }
    mutable std::mutex mutex;
    SerialPortList ports;
};

// The ids are the same for every name, so ports made here differ only in path and name.
SerialPortDescription port(const std::string& name) {
    return {"/dev/" + name, name, uint16_t{0x0403}, uint16_t{0x6001}};
}

struct Reports {
    std::mutex mutex;
    std::vector<std::pair<char, SerialPortList>> list;  // '+' connected, '-' disconnected
    // The handler keeps a pointer to this object, so the Reports must outlive the watcher; the
    // tests declare it first for that reason.
    SerialPortWatcherInterface::PortsHandler handler(char kind) {
        return [this, kind](const SerialPortList& ports) {
            std::lock_guard lock(mutex);
            list.emplace_back(kind, ports);
        };
    }
    std::vector<std::pair<char, SerialPortList>> get() {
        std::lock_guard lock(mutex);
        return list;
    }
};

TEST(PollingSerialPortWatcher, ReportsPortsThatComeAndGoButNotThoseAlreadyThere) {
    auto enumerator = std::make_shared<ChangingEnumerator>();
    enumerator->set({port("ttyS0")});
    Reports reports;
    PollingSerialPortWatcher watcher(enumerator, 0.01);
    watcher.start(reports.handler('+'), reports.handler('-'));

    // Plugged in right after start: reported, not taken for part of the baseline.
    enumerator->set({port("ttyS0"), port("ttyUSB0"), port("ttyUSB1")});
    // Two ports found in the same poll come as one report with both in its list, hence 1 and not
    // 2.
    ASSERT_TRUE(eventually([&] { return reports.get().size() == 1; }));
    EXPECT_EQ(reports.get()[0], (std::pair<char, SerialPortList>{'+', {port("ttyUSB0"), port("ttyUSB1")}}));

    // One gone and one new within the same poll: the removal is reported first.
    enumerator->set({port("ttyS0"), port("ttyUSB1"), port("ttyUSB2")});
    // ttyUSB1 is in both lists and goes unmentioned; the count rises from 1 to 3 by one removal
    // and one arrival.
    ASSERT_TRUE(eventually([&] { return reports.get().size() == 3; }));
    EXPECT_EQ(reports.get()[1], (std::pair<char, SerialPortList>{'-', {port("ttyUSB0")}}));
    EXPECT_EQ(reports.get()[2], (std::pair<char, SerialPortList>{'+', {port("ttyUSB2")}}));

    watcher.stop();
    enumerator->set({});
    // Many times the 0.01 s interval: a watcher still polling would by now have reported the three
    // ports as gone.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(reports.get().size(), 3u);  // nothing after stop
}

TEST(PollingSerialPortWatcher, StopsPromptlyWithALongInterval) {
    auto enumerator = std::make_shared<ChangingEnumerator>();
    Reports reports;
    const auto started = std::chrono::steady_clock::now();
    {
        // There is no call to stop(): leaving the scope destroys the watcher, and the destructor
        // has to cut the 60 s wait short to stay under the 5 s limit.
        PollingSerialPortWatcher watcher(enumerator, 60.0);
        watcher.start(reports.handler('+'), reports.handler('-'));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// Unplugged and back between two polls: same path, new device number. Seen as the old port
// gone and a new one come, in that order.
TEST(PollingSerialPortWatcher, TellsAReplugBetweenTwoPollsByTheNewDeviceNumber) {
    auto enumerator = std::make_shared<ChangingEnumerator>();
    auto before = port("ttyUSB0");
    before.usbBusNumber = 1;
    before.usbDeviceNumber = 9;
    before.serialNumber = "A10KZP3F";
    auto after = before;
    after.usbDeviceNumber = 10;
    enumerator->set({before});
    Reports reports;
    PollingSerialPortWatcher watcher(enumerator, 0.01);
    watcher.start(reports.handler('+'), reports.handler('-'));
    // The baseline must already hold number 9 when start() returns; read any later, it could hold
    // 10 and no report would come.
    enumerator->set({after});
    ASSERT_TRUE(eventually([&] { return reports.get().size() == 2; }));
    EXPECT_EQ(reports.get()[0], (std::pair<char, SerialPortList>{'-', {before}}));
    EXPECT_EQ(reports.get()[1], (std::pair<char, SerialPortList>{'+', {after}}));
}

// A small sysfs: the tty's device link leads into the USB interface, whose parent is the USB
// device with the ids, the numbers and the serial number.
TEST(SysfsUsbIdentity, ReadsTheUsbDeviceAboveTheTty) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString usb = root.filePath("devices/pci0000:00/usb1/1-2");
    // The ids are written two levels above this directory, in 1-2, so the reader has to climb past
    // the interface 1-2:1.0.
    const QString ttyDevice = usb + "/1-2:1.0/ttyUSB0";
    ASSERT_TRUE(QDir().mkpath(ttyDevice));
    ASSERT_TRUE(QDir().mkpath(root.filePath("devices/platform/serial8250/tty/ttyS0")));
    ASSERT_TRUE(QDir().mkpath(root.filePath("class/tty/ttyUSB0")));
    ASSERT_TRUE(QDir().mkpath(root.filePath("class/tty/ttyS0")));
    const auto write = [](const QString& path, const char* text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // The values end in a newline that must not reach the result. The ids are hexadecimal, the
    // numbers decimal: "0403" gives 0x0403, while "17" gives 17 and not 0x17, which is 23.
    write(usb + "/idVendor", "0403\n");
    write(usb + "/idProduct", "6001\n");
    write(usb + "/busnum", "3\n");
    write(usb + "/devnum", "17\n");
    write(usb + "/serial", "A10KZP3F\n");
    // Above the root: never read, even where it looks like a USB device.
    write(root.filePath("idVendor"), "ffff\n");
    write(root.filePath("devnum"), "1\n");
    ASSERT_TRUE(QFile::link(ttyDevice, root.filePath("class/tty/ttyUSB0/device")));
    ASSERT_TRUE(QFile::link(root.filePath("devices/platform/serial8250"), root.filePath("class/tty/ttyS0/device")));

    SerialPortDescription usbPort{"/dev/ttyUSB0", "ttyUSB0"};
    readSysfsUsbIdentity(root.path().toStdString(), usbPort);
    EXPECT_EQ(usbPort.vendorID, uint16_t{0x0403});
    EXPECT_EQ(usbPort.productID, uint16_t{0x6001});
    EXPECT_EQ(usbPort.usbBusNumber, uint16_t{3});
    EXPECT_EQ(usbPort.usbDeviceNumber, uint16_t{17});
    EXPECT_EQ(usbPort.serialNumber, std::optional<std::string>("A10KZP3F"));

    // In turn: a tty with no USB device above it, a name with no entry in the tree, and a name
    // whose dots would lead out of class/tty. Each must leave the description as it was.
    for (const char* name : {"ttyS0", "ttyUSB5", "../../x"}) {
        SerialPortDescription other{std::string("/dev/") + name, name};
        readSysfsUsbIdentity(root.path().toStdString(), other);
        EXPECT_EQ(other, (SerialPortDescription{std::string("/dev/") + name, name})) << name;
    }
}

}  // namespace
