#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <chrono>
#include <thread>

#include "WizardFixture.h"

namespace palmora::test {
namespace {

using WizardDeviceSelectionTest = WizardFixture;

// Waits without running the event loop, so that what is posted to it stays queued.
bool holdEventsUntil(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!condition() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

// The screen registers, then reads the units listed so far. A unit accepted in between is in
// that list and in a report still on its way: it must be listed once.
TEST_F(WizardDeviceSelectionTest, AUnitAcceptedWhileTheScreenRegistersIsListedOnce) {
    launch();
    auto* selection = shown<DeviceSelectionViewController>();
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(waitFor([&] { return selection->connectionManagerClosureId().has_value(); }));
    auto manager = delegate->deviceConnectionManager();

    // Shown again: its registration waits on the event loop. The unit is accepted before it
    // runs, and its report is queued behind it.
    selection->hide();
    selection->show();
    ports->plug("ttySIM0");
    ASSERT_TRUE(holdEventsUntil([&] { return manager->availableDevices().size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return selection->tableView()->count() >= 1; }));
    QTest::qWait(100);
    EXPECT_EQ(selection->tableView()->count(), 1);
    EXPECT_EQ(selection->items().size(), 1u);

    ports->unplug("ttySIM0");
    ASSERT_TRUE(waitFor([&] { return selection->tableView()->count() == 0; }));
}

// A unit whose port never opens is named under the list with what to do, until it goes.
TEST_F(WizardDeviceSelectionTest, APortThatNeverOpensIsShownUnderTheListUntilItGoes) {
    Timing::openRetryWindow = 0.2;
    Timing::openRetryInterval = 0.02;
    launch();
    auto* selection = shown<DeviceSelectionViewController>();
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(waitFor([&] { return selection->connectionManagerClosureId().has_value(); }));
    EXPECT_FALSE(selection->labelOpenFailure()->isVisible());

    // Listed and gone before it refuses: reports are handled on the pool, in any order.
    ports->plug("ttySIM0");
    ASSERT_TRUE(waitFor([&] { return selection->tableView()->count() == 1; }));
    ports->unplug("ttySIM0");
    ASSERT_TRUE(waitFor([&] { return selection->tableView()->count() == 0; }));
    ports->refuseOpens("ttySIM0", -1, SerialPortError::Case::PermissionDenied);
    ports->replug("ttySIM0");
    ASSERT_TRUE(waitFor([&] { return selection->labelOpenFailure()->isVisible(); }));
    QString expected = text(
        "ZODIDU_The unit on %@ can not be opened: permission denied. Join the dialout group (sudo usermod -aG "
        "dialout $USER) and log in again, or install the udev rule of palmora-tool.");
    EXPECT_TRUE(expected.contains("dialout"));
    EXPECT_EQ(selection->labelOpenFailure()->text(), expected.replace("%@", "sim:ttySIM0"));
    EXPECT_EQ(selection->tableView()->count(), 0);

    // German too, without leaving the screen.
    delegate->environment()->languages->setLanguage(*delegate->environment()->languages->languageForCode("de"));
    ASSERT_TRUE(waitFor([&] { return selection->labelOpenFailure()->text().contains("Zugriff verweigert"); }));

    ports->unplug("ttySIM0");
    ASSERT_TRUE(waitFor([&] { return !selection->labelOpenFailure()->isVisible(); }));
}

// A unit whose converter holds its answers back is named under the list with the fix.
TEST_F(WizardDeviceSelectionTest, ASlowPortIsNamedUnderTheListWithTheFix) {
    const char* key =
        "ZODIDU_The connection to the unit on %@ is slow: each command takes about 16 ms instead of about 5. Install "
        "the udev rule of palmora-tool, or for now run: echo 1 | sudo tee %@";
    ports->plug();
    launch();
    auto* selection = shown<DeviceSelectionViewController>();
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(waitFor([&] { return selection->tableView()->count() == 1; }));
    EXPECT_FALSE(selection->labelLatencyWarning()->isVisible());

    // The same unit behind a converter whose driver refused low latency and kept its 16 ms timer.
    ports->unplug();
    ASSERT_TRUE(waitFor([&] { return selection->tableView()->count() == 0; }));
    ports->setPortLatency(SimulatedPortSystem::kDefaultPortName, {PortLatency::Mode::Refused, 16});
    ports->replug();
    ASSERT_TRUE(waitFor([&] { return selection->labelLatencyWarning()->isVisible(); }));
    QString expected = text(key);
    expected.replace(expected.indexOf("%@"), 2, "ttySIM0");
    expected.replace(expected.indexOf("%@"), 2, "/sys/bus/usb-serial/devices/ttySIM0/latency_timer");
    EXPECT_EQ(selection->labelLatencyWarning()->text(), expected);
    EXPECT_TRUE(expected.startsWith("The connection")) << expected.toStdString();

    delegate->environment()->languages->setLanguage(*delegate->environment()->languages->languageForCode("de"));
    ASSERT_TRUE(waitFor([&] { return selection->labelLatencyWarning()->text().contains("ist langsam"); }));
    EXPECT_TRUE(selection->labelLatencyWarning()->text().endsWith(
        "echo 1 | sudo tee /sys/bus/usb-serial/devices/ttySIM0/latency_timer"));

    ports->unplug();
    ASSERT_TRUE(waitFor([&] { return !selection->labelLatencyWarning()->isVisible(); }));
}

}  // namespace
}  // namespace palmora::test
