/*
 * Drives the wizard's real windows against a simulated unit and checks what the user sees when a
 * task is quit, cancelled, cut off by a pulled cable or followed by another one. A test walks from
 * the main menu through a path screen to the process screen, waits for a phase there, acts in it
 * and then reads the alert held in dialogs->pending(). An open alert has to be answered before the
 * next step counts on a new one. RunningTasks::shared() tells when a run has really ended, which
 * can be later than its screen or its alert. Interrupted work is carried over in the notes and the
 * update journal, from which the main menu makes its offers.
 */
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "Tasks/TaskPreparation.h"
#include "UI/Flow/Restore/RestorePathViewController.h"
#include "UI/Flow/UIMainFlow.h"
#include "UI/Flow/Update/UpdateBackupPathViewController.h"
#include "UI/RunningTasks.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"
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
        // The button is a zero-based index into the alert's button list: with "Keep running" and
        // "Quit anyway", 1 quits. A failed ASSERT leaves only this helper, so the calling test
        // still runs on to its next line.
        ASSERT_TRUE(dialogs->answer(button));
        QApplication::processEvents();
    }
    // Returns true while the named phase is under way, not merely announced. The phase is
    // recognised by its translated label, so code has to be the language the window shows; with
    // another one the wait runs into its limit and returns false.
    bool waitForPhase(const char* stateKey, const QString& code = QStringLiteral("en")) {
        return waitFor(
            [&] {
                // Looked up anew on each poll, because the process screen may not be shown yet
                // when the wait begins.
                auto* process = shown<ProcessController>();
                // Progress above 0 means the phase has begun to move, and a disabled Finished
                // button rules out a run that is already over.
                return process && process->labelState()->text() == text(stateKey, code) &&
                       process->progressView()->value() > 0 && !process->buttonFinished()->isEnabled();
            },
            15000);
    }
    // Leaves an update running whose first phase writes the unit's data backup to target. Callers
    // follow it with waitForPhase, which also catches a start that failed in here.
    void startUpdate(const QString& target) {
        auto* menu = openMainMenu();
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(menu->buttonFirmwareUpdate(), Qt::LeftButton);
        startTask<UpdateBackupPathViewController>(target);
    }
    // Builds the expected flash content in the form flashRecords() is compared with. Keying by
    // full address makes the comparison independent of the order of the records in the file; if
    // two share an address, the later one stays.
    std::map<uint32_t, Bytes> image() {
        std::map<uint32_t, Bytes> records;
        auto loaded = TaskPreparation::loadFirmware(PALMORA_TEST_RESOURCES, ExperimentelOptions{});
        // EXPECT rather than ASSERT, since ASSERT returns without a value and so compiles only in
        // a void function.
        EXPECT_TRUE(loaded.ok());
        for (const auto& r : loaded.value().records()) records[r.fullAddress()] = r.data;
        return records;
    }
};

// Meets one and the same update in two phases. The backup phase lets the user choose, so the test
// declines twice to keep the run alive; the firmware phase leaves no choice. Four attempts to
// leave are made in all before the flash is compared.
TEST_F(WizardLeaveTest, QuittingDuringATaskAsksAndDuringTheFirmwareIsRefused) {
    startUpdate(path("u.k4t9"));
    ASSERT_TRUE(waitForPhase("ZODIDU_Create the data backup..."));
    mainWindow()->quitAction()->trigger();
    ASSERT_NE(dialogs->pending(), nullptr);
    EXPECT_EQ(dialogs->pending()->alert.message,
              text("ZODIDU_A backup is still running. If you quit now, it is stopped and no backup file is written. "
                   "The unit is not changed. Quit anyway?"));
    // The order matters to the answers below: 0 keeps the task running, 1 would quit.
    EXPECT_EQ(dialogs->pending()->alert.buttons,
              (QStringList{text("ZODIDU_Keep running"), text("ZODIDU_Quit anyway")}));
    answer(0);
    // Closing the window asks the same, and the window stays while the question is open.
    EXPECT_FALSE(mainWindow()->close());
    // A false return from close() means the close event was ignored. The question is then still
    // open and has to be answered before the firmware phase is awaited.
    ASSERT_NE(dialogs->pending(), nullptr);
    answer(0);
    EXPECT_TRUE(mainWindow()->isVisible());

    ASSERT_TRUE(waitForPhase("ZODIDU_Firmware is being updated..."));
    EXPECT_FALSE(mainWindow()->close());
    ASSERT_NE(dialogs->pending(), nullptr);
    EXPECT_EQ(dialogs->pending()->alert.message,
              text("ZODIDU_The firmware is being written. Quitting now would leave the unit without working firmware. "
                   "Please wait until the update has finished."));
    // With a single button, answer(0) can only acknowledge the refusal; no index leads to
    // quitting.
    EXPECT_EQ(dialogs->pending()->alert.buttons.size(), 1);
    answer(0);
    // The menu action has to meet the same refusal as the window's close button, so both ways are
    // tried in this phase.
    mainWindow()->quitAction()->trigger();
    ASSERT_NE(dialogs->pending(), nullptr);
    answer(0);

    // The update was never disturbed.
    auto* process = waitForEnd();
    ASSERT_NE(process, nullptr);
    // Compares each address and its bytes, so a record that was skipped or cut short by the
    // attempts to leave would show.
    EXPECT_EQ(ports->unit()->flashRecords(), image());
    // Has to hold before the close below, which expects no question because no task is registered.
    EXPECT_FALSE(RunningTasks::shared().any());
    // Nothing runs: leaving goes ahead without a question.
    const size_t alertsBefore = dialogs->alerts.size();
    // The alert count is compared as well, since a true result alone would not show that no alert
    // came up on the way.
    EXPECT_TRUE(mainWindow()->close());
    EXPECT_EQ(dialogs->alerts.size(), alertsBefore);
}

TEST_F(WizardLeaveTest, QuittingDuringABackupLeavesNoFile) {
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
    enterPath<BackupSavePathController>(path("cut.k4t9"));
    ASSERT_TRUE(waitForPhase("ZODIDU_Create the data backup..."));
    // The placeholder that showed the place takes files.
    EXPECT_TRUE(QFileInfo::exists(path("cut.k4t9")));
    mainWindow()->quitAction()->trigger();
    ASSERT_NE(dialogs->pending(), nullptr);
    // Button 1 is "Quit anyway". The file is checked right after the answer without a wait, so it
    // has to be removed as part of handling that answer.
    answer(1);
    EXPECT_FALSE(QFileInfo::exists(path("cut.k4t9")));
    // The program would end here; the test ends the run by pulling the cable.
    ports->unplug();
    // Waits until the run has left the shared list, so that it does not outlive the test. Alerts
    // that the pulled cable raised are then answered one after the other until answer() reports
    // that none is left.
    ASSERT_TRUE(waitFor([&] { return !RunningTasks::shared().any(); }, 15000));
    while (dialogs->answer(0)) QApplication::processEvents();
}

// Both languages run in one program: each round ends on the main menu, where the next one starts.
// The second round therefore also covers a language switch after windows have already been shown.
TEST_F(WizardLeaveTest, WhileTheUnitIsWrittenCancelIsDisabledWithItsReasonInBothLanguages) {
    for (const char* code : {"en", "de"}) {
        // Adds the language to the message of a check that fails in this round.
        SCOPED_TRACE(code);
        // Launches in the first round only. The language has to be set through the running
        // delegate before the task starts, because the waits below compare translated texts.
        if (!delegate) launch();
        const auto& languages = delegate->environment()->languages;
        // The result of languageForCode is dereferenced unchecked, so the codes in the loop have
        // to be languages the program knows.
        languages->setLanguage(*languages->languageForCode(QString::fromLatin1(code)));
        // The first round has to walk to the menu, while the second already stands on it after the
        // click on Finished.
        auto* menu = shown<MainMenuController>() ? shown<MainMenuController>() : openMainMenu();
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(menu->buttonFirmwareUpdate(), Qt::LeftButton);
        // A file of its own for each language, such as written-en.k4t9 and written-de.k4t9, so
        // that the second round does not run into the first one's backup.
        startTask<UpdateBackupPathViewController>(path(QStringLiteral("written-%1.k4t9").arg(QLatin1String(code))));
        // Reading the unit: Cancel keeps its way out.
        ASSERT_TRUE(waitForPhase("ZODIDU_Create the data backup...", QString::fromLatin1(code)));
        // One process screen serves all phases of the run, so this pointer is used on into the
        // firmware phase; the comparison with shown() further down confirms it is still the same
        // screen.
        auto* process = shown<ProcessController>();
        EXPECT_TRUE(process->buttonCancel()->isEnabled());
        EXPECT_FALSE(process->labelCancelReason()->isVisible());
        // Writing the firmware: no way out, and the reason stands beside the button.
        ASSERT_TRUE(waitForPhase("ZODIDU_Firmware is being updated...", QString::fromLatin1(code)));
        EXPECT_FALSE(process->buttonCancel()->isEnabled());
        ASSERT_TRUE(process->labelCancelReason()->isVisible());
        EXPECT_EQ(process->labelCancelReason()->text(),
                  text("ZODIDU_Cancel is not possible while the unit is being written: it could be left unusable.",
                       QString::fromLatin1(code)));
        EXPECT_TRUE(process->labelWarning()->isVisible());
        // Escape and a click reach nothing either.
        QTest::keyClick(mainWindow()->focusWidget() ? mainWindow()->focusWidget() : mainWindow(), Qt::Key_Escape);
        // A disabled Qt button emits no clicked signal, so no question may open and the screen has
        // to stay.
        QTest::mouseClick(process->buttonCancel(), Qt::LeftButton);
        EXPECT_EQ(dialogs->pending(), nullptr);
        EXPECT_EQ(shown<ProcessController>(), process);
        process = waitForEnd();
        ASSERT_NE(process, nullptr);
        // Cancel is locked only for the time of the writing: once the run has ended the button
        // works again and the reason disappears.
        EXPECT_TRUE(process->buttonCancel()->isEnabled());
        EXPECT_FALSE(process->labelCancelReason()->isVisible());
        QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);
        // The next round looks for the main menu first, so the screen change has to be complete
        // here.
        ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    }
}

// Follows one backup from its start through Cancel to its end in the background, and checks the
// unit bar on each screen along the way.
TEST_F(WizardLeaveTest, ATaskLeftRunningIsShownInTheMainMenuUntilItEnds) {
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    // Every screen after the device selection names the unit; the selection itself does not.
    const QString bar = mainWindow()->containerController()->unitText();
    EXPECT_TRUE(bar.contains(QString::fromLatin1(SimulatedPortSystem::kDefaultPortName))) << bar.toStdString();
    // Only the part of the pattern before the first blank is compared, so the check does not
    // depend on the serial number or firmware version filled in.
    EXPECT_TRUE(bar.contains(text("ZODIDU_Unit %1 · serial number %2 · firmware %3").section(' ', 0, 0)));
    EXPECT_FALSE(menu->labelRunningTasks()->isVisible());

    QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown<BackupSavePathController>() != nullptr; }));
    // The bar was read on the main menu; the path screen and the process screen have to show the
    // very same text.
    EXPECT_EQ(mainWindow()->containerController()->unitText(), bar);
    enterPath<BackupSavePathController>(path("left.k4t9"));
    ASSERT_TRUE(waitForPhase("ZODIDU_Create the data backup..."));
    EXPECT_EQ(mainWindow()->containerController()->unitText(), bar);
    QTest::mouseClick(shown<ProcessController>()->buttonCancel(), Qt::LeftButton);
    // Button 1 confirms leaving. The task itself is not ended by it, as the rest of the test
    // shows.
    answer(1);
    ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    // The run goes on in the background; the menu says which, where and how far.
    ASSERT_TRUE(menu->labelRunningTasks()->isVisible());
    const QString line = menu->labelRunningTasks()->text();
    // Cutting the pattern at its first colon leaves the fixed opening words, which can be compared
    // without knowing step or percentage.
    EXPECT_TRUE(line.startsWith(text("ZODIDU_Still running: %1 on %2, step %3 of %4: %5, %6 %").section(':', 0, 0)))
        << line.toStdString();
    EXPECT_TRUE(line.contains(text("ZODIDU_Backup")) && line.contains(QLatin1String("ttySIM0"))) << line.toStdString();
    // Any difference from the line read before is enough, as it shows that the label is refreshed
    // while the menu stays open.
    EXPECT_TRUE(waitFor([&] { return menu->labelRunningTasks()->text() != line; })) << "the progress moves on";
    ASSERT_TRUE(waitFor([&] { return !RunningTasks::shared().any(); }, 15000));
    EXPECT_FALSE(menu->labelRunningTasks()->isVisible());
    // The file loads as a complete backup, so leaving the process screen did not cut the run
    // short.
    EXPECT_TRUE(BackupFileLoader::loadBackup(path("left.k4t9")).ok());

    QTest::mouseClick(menu->buttonDeviceSelection(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown<DeviceSelectionViewController>() != nullptr; }));
    EXPECT_TRUE(mainWindow()->containerController()->unitText().isEmpty());
}

TEST_F(WizardLeaveTest, APathScreenTakenOutOfTheWindowAnswersNoKey) {
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
    // The pointer is kept after the process screen has taken over, because the test sends keys
    // straight to the screen that was replaced.
    auto* pathScreen = enterPath<BackupSavePathController>(path("once.k4t9"));
    ASSERT_NE(pathScreen, nullptr);
    ASSERT_TRUE(waitForPhase("ZODIDU_Create the data backup..."));
    auto* process = shown<ProcessController>();
    // The start time identifies the run: if a stray Return started the task again on this screen,
    // the value would change.
    const auto started = process->startedAt();
    // Return in its field and Escape on it, as keys that still found it would: nothing follows.
    QTest::keyClick(pathScreen->textFieldStoragePath(), Qt::Key_Return);
    QTest::keyClick(pathScreen, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(dialogs->pending(), nullptr);
    // Qt widgets ignore key events while disabled, which is what keeps the old screen from acting
    // on them.
    EXPECT_FALSE(pathScreen->isEnabled());
    QWidget* focus = mainWindow()->focusWidget();
    // No focus widget at all is fine too; only a focus inside the old screen would let real key
    // presses reach it.
    EXPECT_FALSE(focus && pathScreen->isAncestorOf(focus));
    EXPECT_EQ(shown<ProcessController>(), process);
    EXPECT_EQ(process->startedAt(), started);
    // A second start from the old path screen would make this 2.
    EXPECT_EQ(RunningTasks::shared().countOn(QStringLiteral("ttySIM0")), 1);
    ASSERT_NE(waitForEnd(), nullptr);
    EXPECT_FALSE(process->hasFailed());
    EXPECT_TRUE(BackupFileLoader::loadBackup(path("once.k4t9")).ok());
}

TEST_F(WizardLeaveTest, ACablePulledDuringARestoresWriteSaysTheConfigurationIsPartlyWritten) {
    // Makes the file that is restored further down, so the restore works on a real backup of this
    // same unit.
    auto* done = runBackup(path("source.k4t9"));
    ASSERT_NE(done, nullptr);
    QTest::mouseClick(done->buttonFinished(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    const auto& languages = delegate->environment()->languages;
    // From here on the window speaks German, which is why the texts below are looked up with "de".
    languages->setLanguage(*languages->languageForCode(QStringLiteral("de")));
    QTest::mouseClick(shown<MainMenuController>()->buttonBackupRestore(), Qt::LeftButton);
    startTask<RestorePathViewController>(path("source.k4t9"));
    // Asks writesUnitNow() instead of the state label, so the wait needs no translated phase name.
    // The cable has to be pulled after writing has begun, since the notice about a partly written
    // configuration is what is tested.
    ASSERT_TRUE(waitFor(
        [&] {
            auto* process = shown<ProcessController>();
            return process && process->writesUnitNow() && process->progressView()->value() > 0;
        },
        15000));
    ports->unplug();
    ASSERT_TRUE(waitFor([&] { return dialogs->pending() != nullptr; }));
    const QString message = dialogs->pending()->alert.message;
    // The general message about the lost connection comes first; the warning about the
    // configuration is looked for anywhere in the same alert, so one answer closes both.
    EXPECT_TRUE(message.startsWith(text(
        "ZODIDU_The connection to the device is interrupted. You will be forwarded to the Device selection.", "de")));
    EXPECT_TRUE(
        message.contains(text("ZODIDU_The unit's configuration may be partly written. Restore this backup "
                              "again before you use the unit.",
                              "de")))
        << message.toStdString();
    answer(0);

    // Back on the same unit, the main menu offers that restore again, also when it is shown
    // while the cut run still waits for its answers; accepting runs it through the restore's own
    // question.
    ports->replug();
    // No further phase has to be caught in progress, so the unit may answer without delay.
    ports->unit()->setResponseDelay(std::chrono::milliseconds(0));
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    // The cut run has to be off the list before the restore is accepted, as a busy unit starts no
    // second task. Its remaining alerts are cleared too, so that the next pending one is the
    // restore's own question.
    ASSERT_TRUE(waitFor([&] { return !RunningTasks::shared().any(); }, 15000));
    while (dialogs->answer(0)) QApplication::processEvents();
    ASSERT_TRUE(waitFor([&] { return menu->frameInterruptedRestore()->isVisible(); }));
    EXPECT_TRUE(menu->labelInterruptedRestore()->text().startsWith(
        QStringLiteral("Die Wiederherstellung von %1").arg(QDir::toNativeSeparators(path("source.k4t9")))))
        << menu->labelInterruptedRestore()->text().toStdString();
    EXPECT_EQ(menu->buttonRestoreAgain()->text(), text("ZODIDU_Restore again", "de"));
    QTest::mouseClick(menu->buttonRestoreAgain(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialogs->pending() != nullptr; }));
    EXPECT_TRUE(dialogs->pending()->alert.message.contains(QDir::toNativeSeparators(path("source.k4t9"))));
    // Button 1 accepts. The restore has to run to its end, because only its success may take the
    // offer off the menu below.
    answer(1);
    auto* process = waitForEnd();
    ASSERT_NE(process, nullptr);
    EXPECT_FALSE(process->hasFailed());
    QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    EXPECT_FALSE(shown<MainMenuController>()->frameInterruptedRestore()->isVisible());
}

// Writes the notes directly instead of cutting off a restore, which leaves the test in control of
// which unit each note belongs to.
TEST_F(WizardLeaveTest, AnInterruptedRestoreTheUserDeclinesIsNotOfferedAgain) {
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    auto& notes = *delegate->environment()->notes;
    const QString port = QStringLiteral("/dev/ttySIM0");
    // The first field stays empty, so this note is tied to the unit by its port alone; the lookup
    // at the end asks with the same pair.
    notes.recordInterruptedRestore({QString(), port, path("b.k4t9"), QDateTime::currentDateTime()});
    // Another unit's restore is not this unit's business.
    notes.recordInterruptedRestore({QStringLiteral("OTHER1"), QStringLiteral("/dev/ttyUSB7"), path("c.k4t9"), {}});
    // The menu was already open when the notes were written, so the test goes back to the device
    // selection and opens it anew to have them shown.
    QTest::mouseClick(menu->buttonDeviceSelection(), Qt::LeftButton);
    menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->frameInterruptedRestore()->isVisible());
    EXPECT_FALSE(menu->labelInterruptedRestore()->text().contains(QLatin1String("c.k4t9")));
    // Dismissing has to remove this unit's note for good and not just hide the frame, while the
    // note of OTHER1 stays.
    QTest::mouseClick(menu->buttonDismissRestore(), Qt::LeftButton);
    EXPECT_FALSE(menu->frameInterruptedRestore()->isVisible());
    EXPECT_FALSE(notes.interruptedRestore(QString(), port));
    EXPECT_TRUE(notes.interruptedRestore(QStringLiteral("OTHER1"), QString()));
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
    // The refusal has to come before any navigation: no sub flow was opened and the same menu is
    // still shown.
    EXPECT_EQ(flowControl().runningFlow()->activeSubNavigation(), nullptr);
    EXPECT_EQ(shown<MainMenuController>(), menu);

    // The same click now leads to the path screen, which shows that the entry alone had blocked
    // it.
    RunningTasks::shared().end(running);
    QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return shown<BackupSavePathController>() != nullptr; }));
}

// Cuts an update in its firmware phase, then tries to finish it twice from the menu: first with
// the kept backup moved away, then with it back in place.
TEST_F(WizardLeaveTest, AnInterruptedUpdateIsShownInTheMainMenuAndFinishedFromThere) {
    const QString target = path("kept.k4t9");
    startUpdate(target);
    ASSERT_TRUE(waitForPhase("ZODIDU_Firmware is being updated..."));
    ports->unplug();
    // The interruption, then the failed run's note about its kept backup.
    ASSERT_TRUE(waitFor([&] { return dialogs->pending() != nullptr; }));
    answer(0);
    // The second alert appears only once the failed run has wound up, hence a wait of its own with
    // the longer limit.
    ASSERT_TRUE(waitFor([&] { return dialogs->pending() != nullptr; }, 15000));
    answer(0);
    // The old run has to be gone before the cable is back, or the unit would still count as busy.
    ASSERT_TRUE(waitFor([&] { return !RunningTasks::shared().any(); }, 15000));

    ports->replug();
    ports->unit()->setResponseDelay(std::chrono::milliseconds(0));
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->frameUnfinishedUpdate()->isVisible());
    EXPECT_TRUE(menu->labelUnfinishedUpdate()->text().contains(QDir::toNativeSeparators(target)));
    EXPECT_EQ(menu->buttonFinishUpdate()->text(), text("ZODIDU_Finish the update"));
    // Fewer records than the image holds prove that the writing was really cut, so the full
    // comparison at the end means something.
    const size_t before = ports->unit()->flashRecords().size();
    EXPECT_LT(before, image().size());

    // With the kept backup gone the alert says so in words, and nothing starts.
    QFile::rename(target, target + QStringLiteral(".away"));
    QTest::mouseClick(menu->buttonFinishUpdate(), Qt::LeftButton);
    ASSERT_NE(dialogs->pending(), nullptr);
    EXPECT_TRUE(dialogs->pending()->alert.message.contains(
        text("ZODIDU_The backup %@ is missing.").replace(QStringLiteral("%@"), QDir::toNativeSeparators(target))))
        << dialogs->pending()->alert.message.toStdString();
    // The name of the error type is internal and must not appear in a text meant for the user.
    EXPECT_FALSE(dialogs->pending()->alert.message.contains(QLatin1String("TaskInputError")));
    answer(0);
    EXPECT_FALSE(RunningTasks::shared().any());
    // With the file back under its recorded name, the next click gets past the check that has just
    // stopped it.
    QFile::rename(target + QStringLiteral(".away"), target);

    // Finishing is its own task, asked first with the unit, the image and the kept backup named.
    QTest::mouseClick(menu->buttonFinishUpdate(), Qt::LeftButton);
    ASSERT_NE(dialogs->pending(), nullptr);
    const QString question = dialogs->pending()->alert.message;
    EXPECT_TRUE(question.contains(QDir::toNativeSeparators(target)) && question.contains(QLatin1String("ttySIM0")))
        << question.toStdString();
    EXPECT_EQ(dialogs->pending()->alert.buttons.last(), text("ZODIDU_Finish the update"));
    answer(1);
    ASSERT_TRUE(waitFor([&] { return shown<ProcessController>() != nullptr; }));
    // Firmware as the first step means that no new backup is taken: the unit is half written, and
    // the kept file holds its data.
    EXPECT_EQ(shown<ProcessController>()->steps().front(), ProcessController::Step::Firmware);
    auto* process = waitForEnd();
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->labelState()->text(), text("ZODIDU_Process successfully completed"));
    // The flash held only part of the image before, so equality shows that finishing completed it.
    EXPECT_EQ(ports->unit()->flashRecords(), image());
    QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    EXPECT_FALSE(shown<MainMenuController>()->frameUnfinishedUpdate()->isVisible());
}

}  // namespace
}  // namespace palmora::test

namespace palmora::test {
namespace {

// An interrupted update whose kept backup is gone: each way on, chosen once, finishes the update
// and the note stops claiming the configuration is kept.
class WizardWaysOnTest : public WizardFixture, public ::testing::WithParamInterface<int> {};

// Unscoped, so that the values convert to the int parameter of the fixture. They run from 0 to 2,
// and the alert's button for each is one higher.
enum Way { OtherOfCatalogue, FileOfDialog, FirmwareOnly };

// Runs once for each way: the journal is filled by hand, the missing backup is reported, one way
// is chosen, and then note, question and steps all have to agree with that choice.
TEST_P(WizardWaysOnTest, AGoneKeptBackupOffersAnotherBackupOrTheFirmwareAlone) {
    const int way = GetParam();
    // This backup is the one the alert offers as the newest, and the one that two of the three
    // ways restore.
    auto* done = runBackup(path("other.k4t9"));
    ASSERT_NE(done, nullptr);
    // The journal as a cable pulled in the firmware phase leaves it, its backup since removed.
    UpdateRecord record;
    record.port = QStringLiteral("/dev/ttySIM0");
    record.backupFile = path("gone.k4t9");
    record.backupHash = QString(40, QLatin1Char('A'));
    record.imageFile = TaskPreparation::firmwarePath(PALMORA_TEST_RESOURCES, {});
    // Hashed from the path set just above, so the path has to be assigned first.
    record.imageHash = UpdateJournal::fileHash(record.imageFile);
    // Has to be recorded before the click on Finished, since the menu is expected to show the
    // unfinished update as soon as it appears.
    ASSERT_TRUE(UpdateJournal().begin(record).ok());
    QTest::mouseClick(done->buttonFinished(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    auto* menu = shown<MainMenuController>();
    ASSERT_TRUE(menu->frameUnfinishedUpdate()->isVisible());
    EXPECT_FALSE(menu->labelUnfinishedUpdate()->text().contains(QLatin1String("kept in")));
    EXPECT_TRUE(menu->labelUnfinishedUpdate()->text().contains(QLatin1String("is missing or was changed")));

    QTest::mouseClick(menu->buttonFinishUpdate(), Qt::LeftButton);
    ASSERT_NE(dialogs->pending(), nullptr);
    const auto alert = dialogs->pending()->alert;
    EXPECT_TRUE(alert.message.contains(text("ZODIDU_The backup %@ is missing.")
                                           .replace(QStringLiteral("%@"), QDir::toNativeSeparators(record.backupFile))))
        << alert.message.toStdString();
    // ASSERT, because at(1) to at(3) below would be out of range on a shorter list.
    ASSERT_EQ(alert.buttons.size(), 4);
    EXPECT_EQ(alert.buttons.at(1), text("ZODIDU_Restore the newest"));
    EXPECT_TRUE(alert.message.contains(QDir::toNativeSeparators(path("other.k4t9"))));
    EXPECT_EQ(alert.buttons.at(2), text("ZODIDU_Choose a backup file..."));
    EXPECT_EQ(alert.buttons.at(3), text("ZODIDU_Finish without a restore"));
    // The file is queued before the button is pressed, as the dialog takes its answer from this
    // list when it opens.
    if (way == FileOfDialog) dialogs->files.push_back(path("other.k4t9"));
    // Turns the way into a button index: OtherOfCatalogue gives 1, FileOfDialog 2 and FirmwareOnly
    // 3.
    ASSERT_TRUE(dialogs->answer(way == OtherOfCatalogue ? 1 : way == FileOfDialog ? 2 : 3));
    ASSERT_TRUE(waitFor([&] { return dialogs->pending() != nullptr; }));
    // The note follows the choice at once and never claims the lost backup again.
    EXPECT_FALSE(menu->labelUnfinishedUpdate()->text().contains(QLatin1String("is missing")));
    // Both sides are booleans, so this checks presence and absence at once: for FirmwareOnly the
    // right side is false, and the file must not be named.
    EXPECT_EQ(menu->labelUnfinishedUpdate()->text().contains(QDir::toNativeSeparators(path("other.k4t9"))),
              way != FirmwareOnly);
    const QString question = dialogs->pending()->alert.message;
    EXPECT_EQ(question.contains(QDir::toNativeSeparators(path("other.k4t9"))), way != FirmwareOnly)
        << question.toStdString();
    EXPECT_EQ(question.contains(QLatin1String("without a restore")), way == FirmwareOnly);
    ASSERT_TRUE(dialogs->answer(1));
    ASSERT_TRUE(waitFor([&] { return shown<ProcessController>() != nullptr; }));
    const auto steps = shown<ProcessController>()->steps();
    // The restore step occurs exactly once when a backup was chosen and not at all for the
    // firmware alone.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), ProcessController::Step::Restore), way == FirmwareOnly ? 0 : 1);
    auto* process = waitForEnd();
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->labelState()->text(), text("ZODIDU_Process successfully completed"));
    QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    EXPECT_FALSE(shown<MainMenuController>()->frameUnfinishedUpdate()->isVisible());
}

// GoogleTest builds a new fixture for each value, so the three ways do not see each other's
// windows or alerts. A way added to the enum is tested only if it is listed here too.
INSTANTIATE_TEST_SUITE_P(Ways, WizardWaysOnTest, ::testing::Values(OtherOfCatalogue, FileOfDialog, FirmwareOnly));

}  // namespace
}  // namespace palmora::test
