/*
 * Plays the wizard's main paths from end to end on simulated units: selection, menu, backup,
 * restore, update, and the options sheet. Each test brings the unit into a state, presses the
 * buttons a user would press, and then checks the screen together with what remains on disk or in
 * the unit. Dialogs are scripted, so a test has to answer the pending one before the flow goes on.
 * Where work runs in the background the tests wait for a condition; where a screen must change
 * within the click itself they check at once. A test that needs a second wizard swaps the ports
 * and drops the delegate before it opens the menu again.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include "Experimentel/ExperimentelOptions.h"
#include "Tasks/BackupCatalogue.h"
#include "Tasks/UpdateJournal.h"
#include "UI/Experimentel/ExperimentelViewController.h"
#include "UI/Flow/Backup/BackupSavePathController.h"
#include "UI/Flow/ProcessController.h"
#include "UI/Flow/Restore/RestorePathViewController.h"
#include "UI/Flow/UIMainFlow.h"
#include "UI/Flow/Update/UpdateBackupPathViewController.h"
#include "UI/ScreenStyle.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"
#include "WizardFixture.h"

namespace palmora::test {
namespace {

using WizardFlowTest = WizardFixture;

// Follows the list from empty to two units and back to empty. The button and the hint must match
// the list at both ends, and the selection must not move when a second unit arrives.
TEST_F(WizardFlowTest, FirstUnitIsSelectedAutomaticallyAndASecondOneChangesNothing) {
    launch();
    auto* selection = shown<DeviceSelectionViewController>();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->tableView()->count(), 0);
    EXPECT_TRUE(selection->labelEmptyHint()->isVisible());
    EXPECT_FALSE(selection->buttonSelect()->isEnabled());
    // The key goes to the empty list, where it must neither leave the screen nor pick a row that
    // does not exist.
    QTest::keyClick(selection->tableView(), Qt::Key_Return);  // nothing to choose
    EXPECT_EQ(shown<DeviceSelectionViewController>(), selection);

    ports->plug("ttySIM0");
    ASSERT_TRUE(waitFor([&] { return selection->tableView()->count() == 1; }));
    EXPECT_EQ(selection->tableView()->currentRow(), 0);
    EXPECT_TRUE(selection->buttonSelect()->isEnabled());
    // Each row: the port, then the serial number, the firmware and the grade in words.
    EXPECT_EQ(selection->tableView()->item(0)->text().section('\n', 0, 0), "ttySIM0");
    // The text after the first line break is compared as one piece. It is built from the same
    // translated keys, so a new wording of a translation does not break the test, while a change
    // in order or separators does.
    EXPECT_EQ(selection->tableView()->item(0)->text().section('\n', 1),
              text("ZODIDU_USB serial number %1 · firmware %2").arg("SIMttySIM0", "0x1A") + " · " +
                  text("ZODIDU_Ready for every task"));
    EXPECT_FALSE(selection->labelEmptyHint()->isVisible());

    ports->plug("ttySIM1");
    ASSERT_TRUE(waitFor([&] { return selection->tableView()->count() == 2; }));
    EXPECT_EQ(selection->tableView()->currentRow(), 0);

    ports->unplug("ttySIM0");
    ASSERT_TRUE(waitFor([&] { return selection->tableView()->count() == 1; }));
    // The second unit moves up: with ttySIM0 gone, row 0 now holds ttySIM1.
    EXPECT_EQ(selection->tableView()->item(0)->text().section('\n', 0, 0), "ttySIM1");
    ports->unplug("ttySIM1");
    ASSERT_TRUE(waitFor([&] { return selection->tableView()->count() == 0; }));
    EXPECT_FALSE(selection->buttonSelect()->isEnabled());
    EXPECT_TRUE(selection->labelEmptyHint()->isVisible());
}

TEST_F(WizardFlowTest, MenuEnablesTasksByTheUnitsGrade) {
    struct Case {
        // Goes into the version answer of a unit made for this round; the three flags say which
        // menu buttons must then be enabled.
        uint8_t firmwareBuild;
        bool backup, restore, update;
    };
    // The newest layout has firmware build 0x1A: newer firmware may only be backed up.
    for (const Case& c : {Case{0x1A, true, true, true}, Case{0x1B, true, false, false}}) {
        SCOPED_TRACE(c.firmwareBuild);
        auto unit = std::make_shared<VirtualUnit>();
        Bytes version = VirtualUnit::defaultVersionAnswer();
        // Byte 3 of the version answer carries the firmware build. The rest stays at the default,
        // so the build alone makes the difference between the two rounds.
        version[3] = c.firmwareBuild;
        unit->setVersionAnswer(version);
        // The order counts for openMainMenu: it plugs a default unit just when there is none, and
        // launches just when there is no delegate. So this unit is plugged first and the old
        // delegate dropped, and the new launch then takes the new ports.
        ports = SimulatedPortSystem::create(timing);
        ports->plug("ttySIM0", unit);
        delegate.reset();
        auto* menu = openMainMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->buttonBackup()->isEnabled(), c.backup);
        EXPECT_EQ(menu->buttonBackupRestore()->isEnabled(), c.restore);
        EXPECT_EQ(menu->buttonFirmwareUpdate()->isEnabled(), c.update);
        EXPECT_EQ(menu->labelVersion()->text(), "9.8.7");
        EXPECT_FALSE(menu->buttonExpanded()->isVisible());
        // A forbidden task says why beside it; an allowed one says nothing more.
        EXPECT_FALSE(menu->labelBackupReason()->isVisible());
        // A reason is visible exactly when its task is forbidden: with build 0x1B both reasons
        // show, with 0x1A neither does.
        EXPECT_EQ(menu->labelBackupRestoreReason()->isVisible(), !c.restore);
        EXPECT_EQ(menu->labelFirmwareUpdateReason()->isVisible(), !c.update);
        if (!c.update) {
            EXPECT_EQ(menu->labelFirmwareUpdateReason()->text(),
                      text("ZODIDU_The unit's firmware is newer than this program knows: only a backup is possible. "
                           "Install a newer version of this program."));
        }
        // The whole row is the task: a click on a forbidden one's text does nothing, on an allowed one starts it.
        if (c.restore) continue;
        // Reached with build 0x1B alone. The forbidden row is clicked first, because the click on
        // the allowed one leaves the menu.
        QTest::mouseClick(menu->labelBackupRestorDescription(), Qt::LeftButton);
        EXPECT_EQ(shown<MainMenuController>(), menu);
        QTest::mouseClick(menu->labelBackupDescription(), Qt::LeftButton);
        EXPECT_NE(shown<BackupSavePathController>(), nullptr);
    }
}

// The plain good case. The file is read back with the loader, so the success shown on the screen
// is backed by a backup that can really be loaded.
TEST_F(WizardFlowTest, BackupRunsToFinishedAndReturnsToTheMainMenu) {
    const QString target = path("unit.k4t9");
    auto* process = runBackup(target);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->labelState()->text(), text("ZODIDU_Process successfully completed"));
    EXPECT_EQ(process->progressView()->value(), process->progressView()->maximum());
    EXPECT_EQ(mainWindow()->windowTitle(), text("ZODIDU_Process"));
    EXPECT_TRUE(BackupFileLoader::loadBackup(target).ok());

    QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);
    // There is no wait here: the click itself must bring the menu back.
    EXPECT_NE(shown<MainMenuController>(), nullptr);
}

// Runs the same failing backup twice, once to a new path and once over an existing file. The new
// file must be gone afterwards, and the existing one must keep its bytes.
TEST_F(WizardFlowTest, FailedBackupRemovesOnlyTheFileItCreated) {
    for (const bool earlierBackup : {false, true}) {
        SCOPED_TRACE(earlierBackup);
        // Both rounds share the temporary folder, so each has its own name; otherwise the first
        // round could influence the second.
        const QString target = path(earlierBackup ? "earlier.k4t9" : "new.k4t9");
        if (earlierBackup) {
            // The inner scope closes the file, which writes its content out before the backup
            // starts.
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("an earlier backup\r\n");
        }
        ports = SimulatedPortSystem::create(timing);
        // Memory reads are answered with an error, so the backup cannot complete.
        ports->plug()->setErrorAnswer(VirtualUnit::ModId::MemoryRead, VirtualUnit::ErrorCode::Unknown);
        delegate.reset();
        // In the second round the target exists, and runBackup agrees to the question about
        // replacing it. Even after that consent the earlier content has to survive, because no
        // complete backup took its place.
        auto* process = runBackup(target);
        ASSERT_NE(process, nullptr);
        EXPECT_EQ(process->labelState()->text(), text("ZODIDU_An error has occurred. Please try again."));
        EXPECT_TRUE(process->labelState()->property("errorText").toBool());
        if (earlierBackup) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("an earlier backup\r\n"));
        } else {
            EXPECT_FALSE(QFile::exists(target));
        }
        QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);
        EXPECT_NE(shown<MainMenuController>(), nullptr);
    }
}

// A file of another kind and a damaged backup are both refused on the screen, each with its own cause.
TEST_F(WizardFlowTest, RestoreOfAFileThatIsNoBackupSaysSoAndStays) {
    // The first content lacks the k4t9 head. The other two start with it and fail further on, so
    // each case leads to a different cause in the message. The two fragments are what the message
    // must contain in English and in German.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* english;
        const char* german;
    } cases[] = {
        {"another kind", "shopping list\n", "is not a backup", "ist keine Datensicherung"},
        {"bad check sum", QByteArray("k4t9;1\r\n0000;00\r\n\r\n") + QByteArray(40, '0'), "its check sum does not match",
         "Ihre Prüfsumme passt nicht"},
        {"bad rows", "k4t9;1\r\nzz", "is damaged", "ist beschädigt"},
    };
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonBackupRestore(), Qt::LeftButton);
    auto languages = delegate->environment()->languages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is named after its case: "bad check sum" becomes bad_check_sum.k4t9.
        const QString file = path(QStringLiteral("%1.k4t9").arg(QString::fromUtf8(c.name).replace(' ', '_')));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        for (const char* code : {"en", "de"}) {
            // The language changes while the path screen is open, so the same screen has to give
            // its next message in the new language.
            languages->setLanguage(*languages->languageForCode(code));
            auto* screen = enterPath<RestorePathViewController>(file);
            // Checked without waiting: the warning must be up when the click on Next returns.
            ASSERT_NE(dialogs->pending(), nullptr);
            const QString message = dialogs->pending()->alert.message;
            EXPECT_TRUE(
                message.startsWith(text("The backup was not recognized. Please use a different backup.", code)));
            EXPECT_TRUE(message.contains(QString::fromUtf8(code == QLatin1String("en") ? c.english : c.german)))
                << message.toStdString();
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(file)));
            EXPECT_EQ(dialogs->pending()->alert.style, DialogPresenterInterface::AlertStyle::Warning);
            dialogs->answer(0);
            // Gives the event loop a moment, so that a change of screen queued by the answer would
            // show before the next check.
            QTest::qWait(20);
            EXPECT_EQ(shown<RestorePathViewController>(), screen);
        }
        // Refusing a file must not touch it: the 14 bytes of the shopping list are still 14 after
        // both languages.
        EXPECT_EQ(QFile(file).size(), c.bytes.size());
    }
    languages->setLanguage(*languages->languageForCode("en"));
}

// One wizard does all three tasks in a row, going back to the menu after each. The restore uses
// the file the backup has just written, so the two must agree on the format.
TEST_F(WizardFlowTest, RestoreAndUpdateOfTheSimulatedUnitComplete) {
    const QString backup = path("unit.k4t9");
    auto* process = runBackup(backup);
    ASSERT_NE(process, nullptr);
    QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);

    auto* menu = shown<MainMenuController>();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonBackupRestore(), Qt::LeftButton);
    // Restore and update write to the unit and ask first; startTask waits for that question and
    // agrees.
    startTask<RestorePathViewController>(backup);
    process = waitForEnd();
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->labelState()->text(), text("ZODIDU_Process successfully completed"));
    QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);

    menu = shown<MainMenuController>();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonFirmwareUpdate(), Qt::LeftButton);
    const QString beforeUpdate = path("before-update.k4t9");
    startTask<UpdateBackupPathViewController>(beforeUpdate);
    process = waitForEnd();
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->labelState()->text(), text("ZODIDU_Process successfully completed"));
    // A success text alone would not prove a write. The unit's flash records show that firmware
    // reached it, and the next check that the update saved a loadable backup.
    EXPECT_FALSE(ports->unit()->flashRecords().empty());
    EXPECT_TRUE(BackupFileLoader::loadBackup(beforeUpdate).ok());
    // A successful update has nothing to add on its last screen; the note is for cases such as a
    // failed update, where it names the backup.
    EXPECT_FALSE(process->labelNote()->isVisible());
}

// A backup whose catalogue line cannot be written succeeds and says so on its finish screen; an
// update whose journal cannot be written is refused before it starts, naming the journal.
TEST_F(WizardFlowTest, TheFilesTheToolKeepsNeverFailInSilence) {
    const QString catalogue = BackupCatalogue::defaultPath();
    // An existing file would keep mkpath from creating a folder of that name. The condition holds
    // when there is no file or when it could be removed.
    ASSERT_TRUE(!QFile::exists(catalogue) || QFile::remove(catalogue));
    // A folder at this path makes opening the file fail for any user, while taking away write
    // permission would not stop root.
    ASSERT_TRUE(QDir().mkpath(catalogue));  // a folder where the file belongs
    auto* process = runBackup(path("uncatalogued.k4t9"));
    // Removed before the result is checked, so that a failed assertion below does not leave the
    // folder behind. rmdir takes away empty folders alone, so nothing may have been put into it
    // either.
    ASSERT_TRUE(QDir().rmdir(catalogue));
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->labelState()->text(), text("ZODIDU_Process successfully completed"));
    EXPECT_TRUE(process->labelNote()->isVisible());
    EXPECT_TRUE(process->labelNote()->text().contains(QDir::toNativeSeparators(catalogue)))
        << process->labelNote()->text().toStdString();
    QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);

    const QString journal = UpdateJournal::defaultPath();
    ASSERT_TRUE(!QFile::exists(journal) || QFile::remove(journal));
    // The same trick as for the catalogue, with the opposite outcome: a missing catalogue line is
    // just reported, but without its journal the update must not begin.
    ASSERT_TRUE(QDir().mkpath(journal));
    auto* menu = shown<MainMenuController>();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonFirmwareUpdate(), Qt::LeftButton);
    const QString target = path("refused-update.k4t9");
    // enterPath and not startTask, because the dialog that follows is the refusal and not the
    // question to agree to.
    enterPath<UpdateBackupPathViewController>(target);
    ASSERT_TRUE(waitFor([&] { return dialogs->pending() != nullptr; }));
    EXPECT_TRUE(dialogs->pending()->alert.message.contains(QDir::toNativeSeparators(journal)))
        << dialogs->pending()->alert.message.toStdString();
    dialogs->answer(0);
    ASSERT_TRUE(QDir().rmdir(journal));
    // The refusal has to come before any work: no firmware in the unit, and no backup file at the
    // chosen path.
    EXPECT_TRUE(ports->unit()->flashRecords().empty());
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(WizardFlowTest, FailedUpdateKeepsItsBackupAndSaysWhereItIs) {
    // The fault hits memory writes. The backup at the start of the update reads and so completes;
    // the update fails afterwards.
    ports->plug()->addFault({VirtualUnit::Fault::Kind::ErrorAnswer, VirtualUnit::ModId::MemoryWrite, 0, 0,
                             VirtualUnit::ErrorCode::WriteInvalidAdr});
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonFirmwareUpdate(), Qt::LeftButton);
    const QString target = path("before-update.k4t9");
    startTask<UpdateBackupPathViewController>(target);
    auto* process = waitForEnd();
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->labelState()->text(), text("ZODIDU_An error has occurred. Please try again."));
    // Unlike a failed backup, a failed update must leave its file in place, complete and loadable,
    // since the unit may already have been changed.
    EXPECT_TRUE(BackupFileLoader::loadBackup(target).ok());
    EXPECT_TRUE(process->labelNote()->isVisible());
    EXPECT_TRUE(process->labelNote()->text().contains(target));
}

// Pulls the cable in the middle of a backup and follows what comes after: the selection screen,
// one alert, the end of the running flow, the removal of the partial file, and a list that still
// takes the unit when it returns.
TEST_F(WizardFlowTest, UnpluggingDuringATaskInterruptsAndShowsTheSelectionWithoutTheUnit) {
    auto unit = ports->plug();
    // Slows each answer by 20 ms, so that the backup lasts long enough to be caught while it runs.
    unit->setResponseDelay(std::chrono::milliseconds(20));
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
    const QString target = path("interrupted.k4t9");
    enterPath<BackupSavePathController>(target);
    ASSERT_TRUE(waitFor([&] {
        auto* process = shown<ProcessController>();
        // Progress above zero means the backup has begun; a disabled Finished button means it has
        // not ended. The cable must be pulled between the two.
        return process && process->progressView()->value() > 0 && !process->buttonFinished()->isEnabled();
    }));

    ports->unplug();
    // The menu's callback runs first and shows the device selection; then the flow's alert.
    ASSERT_TRUE(waitFor([&] { return dialogs->pending() != nullptr; }));
    EXPECT_EQ(
        dialogs->pending()->alert.message,
        text("ZODIDU_The connection to the device is interrupted. You will be forwarded to the Device selection."));
    EXPECT_EQ(dialogs->pending()->alert.buttons, QStringList{text("ZODIDU_Okay")});
    // The selection is already shown behind the alert, before the alert is answered.
    EXPECT_NE(shown<DeviceSelectionViewController>(), nullptr);
    dialogs->answer(0);
    // The flow lets go of its sub-navigation after the answer, so this waits before the selection
    // screen is judged.
    ASSERT_TRUE(waitFor([&] { return flowControl().runningFlow()->activeSubNavigation() == nullptr; }));
    auto* selection = shown<DeviceSelectionViewController>();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->tableView()->count(), 0);
    EXPECT_FALSE(selection->buttonSelect()->isEnabled());
    // The task ends in the background; the file it was to fill goes away.
    EXPECT_TRUE(waitFor([&] { return !QFile::exists(target); }));
    // Both the menu's callback and the flow take part when the unit goes, yet the user must be
    // told once.
    EXPECT_EQ(dialogs->alerts.size(), 1u);

    // Plugging the same unit in again shows that the selection screen still receives reports after
    // the interrupted task.
    ports->replug();
    ASSERT_TRUE(waitFor([&] { return selection->tableView()->count() == 1; }));
}

TEST_F(WizardFlowTest, BackOnThePathScreenAsksAndNoStays) {
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    // The keyboard serves as well as the mouse: keypad Enter and Return press the focused button.
    QTest::keyClick(menu->buttonBackup(), Qt::Key_Enter, Qt::KeypadModifier);
    auto* screen = shown<BackupSavePathController>();
    ASSERT_NE(screen, nullptr);
    QTest::keyClick(screen->buttonBack(), Qt::Key_Return);
    ASSERT_NE(dialogs->pending(), nullptr);
    EXPECT_EQ(dialogs->pending()->alert.message, text("ZODIDU_Do you really want to return to the main menu?"));
    // The order matters beyond the look: answer() takes the position, so 0 is No and 1 is Yes in
    // the calls below.
    EXPECT_EQ(dialogs->pending()->alert.buttons, (QStringList{text("ZODIDU_No"), text("ZODIDU_Yes")}));
    dialogs->answer(0);
    QTest::qWait(20);
    EXPECT_EQ(shown<BackupSavePathController>(), screen);
    // Cancel must ask the same way as Back; this time the answer is Yes.
    QTest::mouseClick(screen->buttonCancel(), Qt::LeftButton);
    dialogs->answer(1);
    // Compares the pointer, so the menu left earlier has to come back, not a new one.
    ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() == menu; }));
}

TEST_F(WizardFlowTest, ChooseButtonProposesADatedBackupName) {
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
    auto* screen = shown<BackupSavePathController>();
    ASSERT_NE(screen, nullptr);
    // Queues one answer for the scripted file dialog. The detour through x/.. checks that the path
    // is tidied before it reaches the field: home/x/../chosen.k4t9 becomes home/chosen.k4t9.
    dialogs->files.push_back(QDir::homePath() + "/x/../chosen.k4t9");
    QTest::mouseClick(screen->buttonChooseFile(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return screen->textFieldStoragePath()->text().endsWith("/chosen.k4t9"); }));
    EXPECT_EQ(screen->textFieldStoragePath()->text(), QDir::homePath() + "/chosen.k4t9");
    // The dialog records what it was asked. The proposed name depends on the clock, so its form is
    // matched below: eight digits, an underscore, six digits.
    ASSERT_EQ(dialogs->fileRequests.size(), 1u);
    EXPECT_EQ(dialogs->fileRequests[0].kind, DialogPresenterInterface::FileRequest::Kind::Save);
    EXPECT_EQ(dialogs->fileRequests[0].allowedType, "k4t9");
    EXPECT_TRUE(
        QRegularExpression("^triPalm_\\d{8}_\\d{6}\\.k4t9$").match(dialogs->fileRequests[0].proposedName).hasMatch());
    // A cancelled dialog leaves the field as it is.
    QTest::mouseClick(screen->buttonChooseFile(), Qt::LeftButton);
    // The queue held one file, so this second request comes back without one, as if cancelled. The
    // short wait gives a wrong change of the field time to appear.
    QTest::qWait(20);
    EXPECT_EQ(screen->textFieldStoragePath()->text(), QDir::homePath() + "/chosen.k4t9");
}

// Fills in the sheet, switches it off again and saves, then compares the stored options and a
// reopened sheet with what was entered. Switching off must not throw the other values away.
TEST_F(WizardFlowTest, OptionsSheetSavesAndReopensWithTheSameValues) {
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    auto openSheet = [&]() -> ExperimentelViewController* {
        // Calls the handler directly, because the button for it is not visible in the menu.
        menu->onButtonExpandedWithSender();
        // The sheet is a window of its own, so it is looked for among the top-level widgets. A
        // sheet closed earlier may still exist; the visibility check passes over it.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* sheet = qobject_cast<ExperimentelViewController*>(widget); sheet && sheet->isVisible())
                return sheet;
        return nullptr;
    };
    auto* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->checkEnable()->isChecked());
    // While Enable is off the dependent controls are locked, but Okay stays usable, so that the
    // off state itself can be saved.
    EXPECT_FALSE(sheet->checkTrace()->isEnabled());
    EXPECT_FALSE(sheet->buttonOpenDialog()->isEnabled());
    EXPECT_TRUE(sheet->buttonOkay()->isEnabled());

    // click() acts as a user would and toggles the box, so the same call further down switches it
    // off again.
    sheet->checkEnable()->click();
    EXPECT_TRUE(sheet->checkTrace()->isEnabled());
    sheet->textFieldExplicitHexFilePath()->setText("/opt/firmware/other.hex");
    sheet->checkTrace()->setChecked(true);
    sheet->checkFirmwareFore()->setChecked(true);
    // Enable off again: the other values stay and are saved with enabled false.
    sheet->checkEnable()->click();
    EXPECT_FALSE(sheet->checkFirmwareFore()->isEnabled());
    QTest::mouseClick(sheet->buttonOkay(), Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());

    // Reads the options back from the settings store and not from the sheet, so this checks what
    // was really saved.
    auto stored = ExperimentelOptions::load(*settings);
    ASSERT_TRUE(stored.ok());
    EXPECT_FALSE(stored.value().enabled);
    EXPECT_TRUE(stored.value().trace);
    // This box was never touched. Its false between two true values would reveal options stored
    // under each other's names.
    EXPECT_FALSE(stored.value().cleanHexFile);
    EXPECT_TRUE(stored.value().firmwareForce);
    EXPECT_EQ(stored.value().explicitHexFilePath, std::optional<QString>("/opt/firmware/other.hex"));

    auto* again = openSheet();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->checkEnable()->isChecked());
    EXPECT_TRUE(again->checkTrace()->isChecked());
    EXPECT_FALSE(again->checkCleanHexFile()->isChecked());
    EXPECT_TRUE(again->checkFirmwareFore()->isChecked());
    EXPECT_EQ(again->textFieldExplicitHexFilePath()->text(), "/opt/firmware/other.hex");
    QTest::mouseClick(again->buttonOkay(), Qt::LeftButton);
    // The menu must be usable again once the sheet is closed.
    EXPECT_TRUE(menu->buttonBackup()->isEnabled());
}

}  // namespace
}  // namespace palmora::test
