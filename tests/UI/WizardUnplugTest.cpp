#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QToolButton>

#include "UI/Flow/PathScreen.h"
#include "UI/Flow/Restore/RestorePathViewController.h"
#include "UI/Flow/UIMainFlow.h"
#include "UI/Flow/Update/UpdateBackupPathViewController.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"
#include "WizardFixture.h"

namespace palmora::test {
namespace {

// A pulled cable at every step of the wizard: the user always ends on the device selection
// without the unit, told once, with no screen left waiting and no file of a failed run left over.
class WizardUnplugTest : public WizardFixture {
protected:
    const QString interruptionKey =
        "ZODIDU_The connection to the device is interrupted. You will be forwarded to the Device selection.";

    // After the unplug: the interruption alert, answered, and the device selection without the unit.
    void expectInterruptionAndSelection() {
        ASSERT_TRUE(waitFor([&] { return dialogs->pending() != nullptr; }));
        // A write cut short adds what it left on the unit.
        EXPECT_TRUE(dialogs->pending()->alert.message.startsWith(text(interruptionKey.toUtf8().constData())));
        EXPECT_EQ(dialogs->pending()->alert.style, DialogPresenterInterface::AlertStyle::Warning);
        dialogs->answer(0);
        ASSERT_TRUE(waitFor([&] { return flowControl().runningFlow()->activeSubNavigation() == nullptr; }));
        auto* selection = shown<DeviceSelectionViewController>();
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->tableView()->count(), 0);
        EXPECT_FALSE(selection->buttonSelect()->isEnabled());
    }

    size_t interruptionAlerts() const {
        size_t count = 0;
        for (const auto& shown : dialogs->alerts)
            if (shown.alert.message.startsWith(localizedText(interruptionKey))) ++count;
        return count;
    }

    // Waits until the shown process screen reports `stateKey` with some progress.
    bool waitForPhase(const char* stateKey) {
        return waitFor(
            [&] {
                // Looked up again on each poll, because the process screen may not be there yet.
                // Progress above zero shows that the phase is under way, and the disabled Finished
                // button rules out a run that has already ended.
                auto* process = shown<ProcessController>();
                return process && process->labelState()->text() == text(stateKey) &&
                       process->progressView()->value() > 0 && !process->buttonFinished()->isEnabled();
            },
            15000);
    }
};

TEST_F(WizardUnplugTest, OnTheMainMenuTheDeviceSelectionComesBackWithoutAQuestion) {
    ASSERT_NE(openMainMenu(), nullptr);
    ports->unplug();
    ASSERT_TRUE(waitFor([&] { return shown<DeviceSelectionViewController>() != nullptr; }));
    auto* selection = shown<DeviceSelectionViewController>();
    // The selection can appear before its list has dropped the unit, hence a second wait.
    ASSERT_TRUE(waitFor([&] { return selection->tableView()->count() == 0; }));
    EXPECT_TRUE(dialogs->alerts.empty());
    EXPECT_EQ(flowControl().runningFlow()->elementContext()->device(), nullptr);
}

TEST_F(WizardUnplugTest, OnEveryPathScreenTheAlertLeadsToTheDeviceSelection) {
    const std::vector<std::function<QToolButton*(MainMenuController*)>> tasks{
        [](MainMenuController* m) { return m->buttonBackup(); },
        [](MainMenuController* m) { return m->buttonBackupRestore(); },
        [](MainMenuController* m) { return m->buttonFirmwareUpdate(); },
    };
    for (size_t i = 0; i < tasks.size(); ++i) {
        SCOPED_TRACE(i);
        // After the first pass the cable is out. The known unit is plugged back in if there is
        // one; a new one is plugged if there is none or replug() returns false.
        if (!ports->unit() || !ports->replug()) ports->plug();
        auto* menu = openMainMenu();
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(tasks[i](menu), Qt::LeftButton);
        auto* screen = qobject_cast<PathScreen*>(mainWindow()->containerController()->embeddedScreen());
        ASSERT_NE(screen, nullptr);
        // The path is typed but not confirmed, so no file may appear under this name.
        screen->textFieldStoragePath()->setText(path("never.k4t9"));
        ports->unplug();
        expectInterruptionAndSelection();
        EXPECT_FALSE(QFile::exists(path("never.k4t9")));
        EXPECT_EQ(flowControl().runningFlow()->elementContext()->process(), nullptr);
        // The alerts are not cleared between passes, so the totals are 1, 2 and 3. An alert shown
        // twice would already give 2 in the first pass.
        EXPECT_EQ(interruptionAlerts(), i + 1);
    }
}

TEST_F(WizardUnplugTest, NextBetweenTheUnplugAndItsAlertDoesNotContinue) {
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
    auto* screen = shown<BackupSavePathController>();
    ASSERT_NE(screen, nullptr);
    // Discovery's report has cleared the unit; the callbacks it posted have not run yet.
    auto context = flowControl().runningFlow()->elementContext();
    // The disconnect goes straight to the context instead of through the ports, and no wait
    // follows before the click, which holds open a gap that normally lasts a moment.
    context->deviceConnectionChanged(context->device(), DeviceConnectionState::Disconnected);
    screen->textFieldStoragePath()->setText(path("too-late.k4t9"));
    QTest::mouseClick(screen->buttonNext(), Qt::LeftButton);
    // The path check creates a new target at once, so a missing file shows that Next stopped
    // before that check.
    EXPECT_FALSE(QFile::exists(path("too-late.k4t9")));
    EXPECT_EQ(context->process(), nullptr);
    ASSERT_TRUE(waitFor([&] { return dialogs->pending() != nullptr; }));
    EXPECT_EQ(dialogs->pending()->alert.message, text(interruptionKey.toUtf8().constData()));
}

TEST_F(WizardUnplugTest, DuringEachPhaseOfARunTheRunEndsAndLeavesOnlyCompleteFiles) {
    struct Case {
        const char* name;
        const char* file;
        const char* phaseKey;  // the state line when the cable is pulled
        bool keptBackup;       // a complete backup stays and the user learns where
    };
    // All three are phases of the same firmware update, which first makes a backup, then updates,
    // then restores that backup. Only in the first is the file still incomplete when the cable is
    // pulled.
    const std::vector<Case> cases{
        {"update, own backup", "backup.k4t9", "ZODIDU_Create the data backup...", false},
        {"update, firmware", "firmware.k4t9", "ZODIDU_Firmware is being updated...", true},
        {"update, restore", "restore.k4t9", "ZODIDU_Data backup is being restored...", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets new ports and a new wizard. The old wizard is dropped before
        // openMainMenu() builds the next one on these ports, and the cleared alerts let the count
        // at the end be 1 for each case.
        ports = SimulatedPortSystem::create(timing);
        ports->plug()->setResponseDelay(std::chrono::milliseconds(4));
        delegate.reset();
        dialogs->alerts.clear();
        const QString target = path(c.file);
        auto* menu = openMainMenu();
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(menu->buttonFirmwareUpdate(), Qt::LeftButton);
        startTask<UpdateBackupPathViewController>(target);
        ASSERT_TRUE(waitForPhase(c.phaseKey));
        ports->unplug();
        expectInterruptionAndSelection();
        if (c.keptBackup) {
            // The run fails in the background; its backup is the unit's configuration and stays.
            ASSERT_TRUE(waitFor([&] { return dialogs->pending() != nullptr; }, 15000));
            // This second alert tells the user where the backup lies, so it has to contain the
            // path.
            EXPECT_TRUE(dialogs->pending()->alert.message.contains(target));
            dialogs->answer(0);
            EXPECT_TRUE(BackupFileLoader::loadBackup(target).ok());
        } else {
            // The run removes its partial file itself, some time after the screens have moved on.
            EXPECT_TRUE(waitFor([&] { return !QFile::exists(target); }, 15000));
        }
        EXPECT_EQ(interruptionAlerts(), 1u);
    }
}

TEST_F(WizardUnplugTest, ARestoreOrAFinishedBackupKeepsItsFile) {
    const QString backup = path("kept.k4t9");
    auto* process = runBackup(backup);
    ASSERT_NE(process, nullptr);
    // Pulled after Finished became available: the complete backup stays.
    ports->unplug();
    expectInterruptionAndSelection();
    ASSERT_TRUE(BackupFileLoader::loadBackup(backup).ok());
    QFile file(backup);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // Closed because the same QFile is opened again after the restore, and open() fails on a file
    // that is already open.
    file.close();

    ports->replug();
    ports->unit()->setResponseDelay(std::chrono::milliseconds(20));
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonBackupRestore(), Qt::LeftButton);
    startTask<RestorePathViewController>(backup);
    ASSERT_TRUE(waitForPhase("ZODIDU_Restore backup..."));
    ports->unplug();
    expectInterruptionAndSelection();
    // The right outcome is that nothing happens to the file, so there is no event to wait for. A
    // fixed pause gives a wrong removal time to show.
    QTest::qWait(1500);  // the run ends in the background meanwhile
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
    // One for each pull: after the finished backup and during the restore.
    EXPECT_EQ(interruptionAlerts(), 2u);
}

TEST_F(WizardUnplugTest, ARunLeftInTheBackgroundRemovesItsOwnFileNotThatOfALaterRun) {
    ports->plug()->setResponseDelay(std::chrono::milliseconds(30));
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
    enterPath<BackupSavePathController>(path("first.k4t9"));
    ASSERT_TRUE(waitForPhase("ZODIDU_Create the data backup..."));
    // Cancel, Yes: the first run goes on in the background.
    QTest::mouseClick(shown<ProcessController>()->buttonCancel(), Qt::LeftButton);
    ASSERT_TRUE(dialogs->answer(1));
    ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() == menu; }));
    // A second task on the same unit waits until the first has ended.
    QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialogs->pending() != nullptr; }));
    EXPECT_EQ(dialogs->pending()->alert.message,
              text("ZODIDU_A task is still running on this unit. Wait until it has ended before you start another "
                   "one."));
    ASSERT_TRUE(dialogs->answer(0));
    EXPECT_EQ(shown<MainMenuController>(), menu);

    // From the main menu the selection comes back; the run in the background removes its own file.
    ports->unplug();
    ASSERT_TRUE(waitFor([&] { return shown<DeviceSelectionViewController>() != nullptr; }));
    EXPECT_TRUE(waitFor([&] { return !QFile::exists(path("first.k4t9")); }, 15000));
    EXPECT_LE(interruptionAlerts(), 1u);
}

}  // namespace
}  // namespace palmora::test
