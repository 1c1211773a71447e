#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "Tasks/TaskPreparation.h"
#include "UI/Flow/UIMainFlow.h"
#include "UI/Flow/Update/UpdateBackupPathViewController.h"
#include "UI/RunningTasks.h"
#include "USB/Device/Api/Update/Firmware/HexFileLoadService.h"
#include "WizardFixture.h"

namespace palmora::test {
namespace {

// Leaving the wizard, or starting a second task, while a task still runs on the unit.
class WizardLeaveTest : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        // Slow enough that each phase lasts while the test acts in it.
        ports->plug()->setResponseDelay(std::chrono::milliseconds(4));
    }

    // Answers the waiting alert and lets its answer arrive.
    void answer(int button) {
        ASSERT_TRUE(dialogs->answer(button));
        QApplication::processEvents();
    }
    bool waitForPhase(const char* stateKey) {
        return waitFor(
            [&] {
                auto* process = shown<ProcessController>();
                return process && process->labelState()->text() == text(stateKey) &&
                       process->progressView()->value() > 0 && !process->buttonFinished()->isEnabled();
            },
            15000);
    }
    void startUpdate(const QString& target) {
        auto* menu = openMainMenu();
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(menu->buttonFirmwareUpdate(), Qt::LeftButton);
        startTask<UpdateBackupPathViewController>(target);
    }
    std::map<uint32_t, Bytes> image() {
        std::map<uint32_t, Bytes> records;
        auto loaded = TaskPreparation::loadFirmware(PALMORA_TEST_RESOURCES, ExperimentelOptions{});
        EXPECT_TRUE(loaded.ok());
        for (const auto& r : loaded.value().records()) records[r.fullAddress()] = r.data;
        return records;
    }
};

TEST_F(WizardLeaveTest, QuittingDuringATaskAsksAndDuringTheFirmwareIsRefused) {
    startUpdate(path("u.k4t9"));
    ASSERT_TRUE(waitForPhase("ZODIDU_Create the data backup..."));
    mainWindow()->quitAction()->trigger();
    ASSERT_NE(dialogs->pending(), nullptr);
    EXPECT_EQ(dialogs->pending()->alert.message,
              text("ZODIDU_A task is still running on the unit. If you quit now, it is stopped and the unit may be "
                   "left half written. Quit anyway?"));
    EXPECT_EQ(dialogs->pending()->alert.buttons,
              (QStringList{text("ZODIDU_Keep running"), text("ZODIDU_Quit anyway")}));
    answer(0);
    // Closing the window asks the same, and the window stays while the question is open.
    EXPECT_FALSE(mainWindow()->close());
    ASSERT_NE(dialogs->pending(), nullptr);
    answer(0);
    EXPECT_TRUE(mainWindow()->isVisible());

    ASSERT_TRUE(waitForPhase("ZODIDU_Firmware is being updated..."));
    EXPECT_FALSE(mainWindow()->close());
    ASSERT_NE(dialogs->pending(), nullptr);
    EXPECT_EQ(dialogs->pending()->alert.message,
              text("ZODIDU_The firmware is being written. Quitting now would leave the unit without working firmware. "
                   "Please wait until the update has finished."));
    EXPECT_EQ(dialogs->pending()->alert.buttons.size(), 1);
    answer(0);
    mainWindow()->quitAction()->trigger();
    ASSERT_NE(dialogs->pending(), nullptr);
    answer(0);

    // The update was never disturbed.
    auto* process = waitForEnd();
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(ports->unit()->flashRecords(), image());
    EXPECT_FALSE(RunningTasks::shared().any());
    // Nothing runs: leaving goes ahead without a question.
    const size_t alertsBefore = dialogs->alerts.size();
    EXPECT_TRUE(mainWindow()->close());
    EXPECT_EQ(dialogs->alerts.size(), alertsBefore);
}

TEST_F(WizardLeaveTest, TheMainMenuStartsNoSecondTaskOnABusyUnit) {
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    const QString port = QString::fromStdString(SimulatedPortSystem::kDefaultPortName);
    // A cancelled run that still goes on in the background, as the process screen records it.
    const int running = *RunningTasks::shared().begin(port, TaskKind::Restore, true);
    QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
    ASSERT_NE(dialogs->pending(), nullptr);
    EXPECT_EQ(dialogs->pending()->alert.message,
              text("ZODIDU_A task is still running on this unit. Wait until it has ended before you start another "
                   "one."));
    answer(0);
    EXPECT_EQ(flowControl().runningFlow()->activeSubNavigation(), nullptr);
    EXPECT_EQ(shown<MainMenuController>(), menu);

    RunningTasks::shared().end(running);
    QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return shown<BackupSavePathController>() != nullptr; }));
}

TEST_F(WizardLeaveTest, AnInterruptedUpdateIsShownInTheMainMenuAndFinishedFromThere) {
    const QString target = path("kept.k4t9");
    startUpdate(target);
    ASSERT_TRUE(waitForPhase("ZODIDU_Firmware is being updated..."));
    ports->unplug();
    // The interruption, then the failed run's note about its kept backup.
    ASSERT_TRUE(waitFor([&] { return dialogs->pending() != nullptr; }));
    answer(0);
    ASSERT_TRUE(waitFor([&] { return dialogs->pending() != nullptr; }, 15000));
    answer(0);
    ASSERT_TRUE(waitFor([&] { return !RunningTasks::shared().any(); }, 15000));

    ports->replug();
    ports->unit()->setResponseDelay(std::chrono::milliseconds(0));
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->frameUnfinishedUpdate()->isVisible());
    EXPECT_TRUE(menu->labelUnfinishedUpdate()->text().contains(QDir::toNativeSeparators(target)));
    EXPECT_EQ(menu->buttonFinishUpdate()->text(), text("ZODIDU_Finish the update"));
    const size_t before = ports->unit()->flashRecords().size();
    EXPECT_LT(before, image().size());

    QTest::mouseClick(menu->buttonFinishUpdate(), Qt::LeftButton);
    auto* process = waitForEnd();
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->labelState()->text(), text("ZODIDU_Process successfully completed"));
    EXPECT_EQ(ports->unit()->flashRecords(), image());
    QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    EXPECT_FALSE(shown<MainMenuController>()->frameUnfinishedUpdate()->isVisible());
}

}  // namespace
}  // namespace palmora::test
