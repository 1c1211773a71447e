/*
 * Checks the entries the wizard's screens write to the log, by level, source, operation and
 * message. Each test sets up a UiLogCapture before it provokes the event, since the entry must
 * fall into the capture's lifetime, and then finds it by a piece of its message. The events are an
 * error passed to the main flow, a device without info, no device at all, a failing backup and
 * stored options that do not decode.
 */
#include <QLabel>
#include <QToolButton>

#include "Experimentel/ExperimentelOptions.h"
#include "UI/Flow/Main/MainFlow.h"
#include "UI/Flow/Update/UpdateBackupPathViewController.h"
#include "USB/Device/DeviceError.h"
#include "UiLogCapture.h"
#include "WizardFixture.h"

namespace palmora::test {
namespace {

using WizardLogTest = WizardFixture;
using Entry = UiLogCapture::Entry;

TEST_F(WizardLogTest, EntriesNameTheirScreenAndOperation) {
    UiLogCapture log;
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    auto main = flowControl().runningFlow();
    const ErrorPtr error = DeviceError::timeOut();
    main->interruptByError(error, menu);
    EXPECT_EQ(log.find("Error in main menu"),
              (Entry{spdlog::level::err, "UI/Flow/Main/MainFlow", "interruptByError(_:_:)",
                     "Error in main menu " + describe(error)}));

    auto device = main->elementContext()->device();
    const auto info = device->info();
    // The info is taken away for this one call and put back right after it, so what follows works
    // on a complete device again.
    device->setInfo(nullptr);
    menu->checkFirmwareUpdateAvaible();
    device->setInfo(info);
    EXPECT_EQ(log.find("Device info"),
              (Entry{spdlog::level::err, "UI/Flow/Main/MainMenuController", "checkFirmwareUpdateAvaible()",
                     "Device info is not definde on port ttySIM0"}));
    // A device without info leaves the backup button disabled and leads to the device selection.
    EXPECT_FALSE(menu->buttonBackup()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return shown<DeviceSelectionViewController>() != nullptr; }));

    // Now the device itself is missing, which gives a message of its own without a port name.
    main->elementContext()->setDevice(nullptr);
    menu->checkFirmwareUpdateAvaible();
    EXPECT_EQ(log.find("Device is"), (Entry{spdlog::level::err, "UI/Flow/Main/MainMenuController",
                                            "checkFirmwareUpdateAvaible()", "Device is not definde"}));
}

TEST_F(WizardLogTest, AFailedRunIsLoggedByTheProcessScreen) {
    UiLogCapture log;
    // With memory reads answered by an error the backup cannot succeed, so the process screen has
    // a failure to log.
    ports->plug()->setErrorAnswer(VirtualUnit::ModId::MemoryRead, VirtualUnit::ErrorCode::Unknown);
    auto* process = runBackup(path("failing.k4t9"));
    ASSERT_NE(process, nullptr);
    const auto entry = log.find("Process run in error ");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->level, spdlog::level::err);
    EXPECT_EQ(entry->source, "UI/Flow/ProcessController");
    EXPECT_EQ(entry->operation, "processFinishedWithError(_:)");
    // Only checks that some error text follows the fixed beginning, without tying the test to its
    // wording.
    EXPECT_GT(entry->message.size(), std::string("Process run in error ").size());
}

TEST_F(WizardLogTest, UpdateGoesOnWithoutOptionsThatDoNotDecode) {
    UiLogCapture log;
    // Well-formed JSON that still does not decode as the options. It has to be stored before the
    // update starts, because the path screen reads it then.
    settings->setBytes(ExperimentelOptions::kSettingsKey, QByteArray("{\"enabled\": true}"));
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonFirmwareUpdate(), Qt::LeftButton);
    startTask<UpdateBackupPathViewController>(path("before-update.k4t9"));
    // A warning and not an error: the update goes on and completes, as the checks below show.
    EXPECT_EQ(log.find("Experimentl"), (Entry{spdlog::level::warn, "UI/Flow/Update/UpdateBackupPathViewController",
                                              "experimentelOptions()", "Experimentl options can not be load"}));
    auto* process = waitForEnd();
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->labelState()->text(), text("ZODIDU_Process successfully completed"));
}

}  // namespace
}  // namespace palmora::test
