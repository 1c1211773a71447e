/*
 * Covers how the latency of a USB serial port is found and judged. The first tests read a
 * converter's latency_timer from a made-up sysfs tree in a temporary folder, so no hardware is
 * needed and the real /sys is not consulted. The next goes through combinations of port mode and
 * timer to fix when a port counts as slow, and the last follows a PortLatency from the port to the
 * Device and through the port's removal.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "USB/Device/Device.h"
#include "USB/Device/LoopbackSerialPort.h"
#include "USB/Device/PortLatency.h"

using namespace palmora;

namespace {

using Mode = PortLatency::Mode;

struct TimerCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    std::optional<QByteArray> content;  // absent: no latency_timer file at all
    std::optional<int> expected;
};

class LatencyTimerRead : public ::testing::TestWithParam<TimerCase> {};

TEST_P(LatencyTimerRead, ReadsTheConvertersTimerBelowTheRoot) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath("sys/bus/usb-serial/devices/ttyUSB0");
    // The folder is made in every case, so "missing" means a known converter without a timer file,
    // not an unknown converter.
    ASSERT_TRUE(QDir().mkpath(folder));
    if (GetParam().content) {
        // The inner scope closes the file, which flushes the text before it is read back.
        QFile file(folder + "/latency_timer");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*GetParam().content);
    }
    EXPECT_EQ(LatencyTimer::read("ttyUSB0", root.path().toStdString()), GetParam().expected);
    // Another port's timer is not this one's.
    EXPECT_EQ(LatencyTimer::read("ttyUSB1", root.path().toStdString()), std::nullopt);
}

// The whole content has to be one number, with or without the newline: "16 ms" is rejected rather
// than read as 16. Negative values and 300, which exceeds a byte, give no value either, the same
// result as an absent file.
INSTANTIATE_TEST_SUITE_P(Contents, LatencyTimerRead,
                         ::testing::Values(TimerCase{"one", QByteArray("1\n"), 1},
                                           TimerCase{"sixteen", QByteArray("16\n"), 16},
                                           TimerCase{"no_newline", QByteArray("16"), 16},
                                           TimerCase{"missing", std::nullopt, std::nullopt},
                                           TimerCase{"empty", QByteArray(""), std::nullopt},
                                           TimerCase{"garbage", QByteArray("fast\n"), std::nullopt},
                                           TimerCase{"negative", QByteArray("-1\n"), std::nullopt},
                                           TimerCase{"beyond_a_byte", QByteArray("300\n"), std::nullopt},
                                           TimerCase{"number_then_text", QByteArray("16 ms\n"), std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LatencyTimer, NamesNoFileOutsideTheDevicesFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.filePath("sys/bus/usb-serial/latency_timer")));
    // None of these is a plain entry name. Joined to the devices folder, ".." would lead one level
    // up, to usb-serial/latency_timer, and "pts/3" is the form a pseudo-terminal's name takes.
    for (const char* name : {"", "..", ".", "../devices", "pts/3"})
        EXPECT_EQ(LatencyTimer::read(name, root.path().toStdString()), std::nullopt) << name;
    EXPECT_EQ(LatencyTimer::sysfsPath("ttyUSB0"), "/sys/bus/usb-serial/devices/ttyUSB0/latency_timer");
    // The path need not exist; its last component still gives the name.
    EXPECT_EQ(LatencyTimer::ttyNameOf("/no/such/folder/ttyUSB3"), "ttyUSB3");
}

TEST(PortLatency, SlowWhenAnswersWaitForMoreThanOneMillisecond) {
    struct Case {
        std::optional<Mode> mode;
        std::optional<int> timer;
        bool slow;
    };
    // A known timer decides alone: 1 is fast and 16 is slow, whatever the mode. Without a timer
    // only Refused counts as slow, while Unavailable or no mode at all does not.
    const Case cases[] = {
        {Mode::On, 1, false},
        {Mode::On, std::nullopt, false},
        {Mode::Refused, std::nullopt, true},
        // The udev rule's 1 ms timer makes a refused mode just as fast.
        {Mode::Refused, 1, false},
        {Mode::Refused, 16, true},
        {Mode::On, 16, true},
        {Mode::Unavailable, std::nullopt, false},
        {std::nullopt, 16, true},
        {std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const PortLatency latency{c.mode, c.timer};
        // In the failure message -1 stands for an absent mode or timer.
        EXPECT_EQ(latency.slow(), c.slow) << (c.mode ? static_cast<int>(*c.mode) : -1) << " " << c.timer.value_or(-1);
    }
}

TEST(PortLatency, TheDeviceTellsItsPortsLatencyUntilThePortLeaves) {
    auto port = LoopbackSerialPort::create("ttyUSB0", "/dev/ttyUSB0");
    const PortLatency refused{Mode::Refused, 16};
    port->setLatency(refused);
    auto device = Device::create(port, 1000000);
    ASSERT_TRUE(device->open().ok());
    EXPECT_EQ(device->portLatency(), refused);
    port->simulateRemoval();
    port->drain();
    // After removal the Device reports an empty PortLatency, not the last one it saw, so no stale
    // "slow" verdict outlives the port.
    EXPECT_EQ(device->portLatency(), PortLatency{});
}

}  // namespace
