/*
 * Drives the wizard's backup, restore and update screens with simulated clicks against a virtual
 * unit, and checks what the user is asked before anything is written. Alerts are held by the
 * scripted presenter until a test ends them by button index; the answer is queued on a zero timer,
 * so the event loop has to run before its effect can be seen. Rounds that return to the menu click
 * Cancel on the path screen and answer the return question with button 1, because the next round
 * starts from the main menu. Expected wording comes from text() for the chosen language, and
 * comparing the unit's memory before and after shows that a cancelled question wrote nothing.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QToolButton>

#include "UI/Flow/Restore/RestorePathViewController.h"
#include "UI/Flow/Update/UpdateBackupPathViewController.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"
#include "WizardFixture.h"

namespace palmora::test {
namespace {

// Adds a language switch and small file helpers to the wizard fixture. The switch acts on the
// running delegate, so a test can go through several languages without launching the wizard again.
class WizardConfirmationTest : public WizardFixture {
protected:
    // The lookup result is dereferenced unchecked, so the code must be one the wizard has a
    // language for; the tests here pass "en" and "de".
    void setLanguage(const QString& code) {
        const auto& languages = delegate->environment()->languages;
        languages->setLanguage(*languages->languageForCode(code));
    }
    // Returns void because ASSERT_TRUE needs it. A failed open ends this helper only, not the test
    // that called it.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened reads as empty, just like an empty file, so compare the result
    // with non-empty bytes if a missing file has to fail the test.
    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Before the unit is written the user reads what is about to happen to which unit, in either
// language, and Cancel (the default) leaves the unit and the files as they were.
TEST_F(WizardConfirmationTest, RestoreAndUpdateNameTheUnitAndTheFileAndCancelTouchesNothing) {
    // A real backup comes first: the restore rounds need a file to name, and the process screen's
    // finish button leads to the main menu where the rounds begin.
    const QString backup = path("unit.k4t9");
    ASSERT_NE(runBackup(backup), nullptr);
    QTest::mouseClick(shown<ProcessController>()->buttonFinished(), Qt::LeftButton);
    // Taken once, after the backup, and compared after every cancelled question, so a write in an
    // early round would also show in the later ones.
    const Bytes memoryBefore = ports->unit()->memory();
    for (const QString code : {"en", "de"}) {
        SCOPED_TRACE(code.toStdString());
        setLanguage(code);
        for (const bool update : {false, true}) {
            SCOPED_TRACE(update);
            auto* menu = shown<MainMenuController>();
            ASSERT_NE(menu, nullptr);
            // pending() returns the oldest unanswered alert, so an alert left from the previous
            // round would be examined in place of the new question.
            dialogs->alerts.clear();
            const QString file = update ? path("before-update-" + code + ".k4t9") : backup;
            if (update) {
                QTest::mouseClick(menu->buttonFirmwareUpdate(), Qt::LeftButton);
                enterPath<UpdateBackupPathViewController>(file);
            } else {
                QTest::mouseClick(menu->buttonBackupRestore(), Qt::LeftButton);
                enterPath<RestorePathViewController>(file);
            }
            ASSERT_NE(dialogs->pending(), nullptr);
            // A reference into the presenter's vector: it holds only until another alert is
            // pushed, so all its uses come before the question is answered.
            const auto& alert = dialogs->pending()->alert;
            EXPECT_TRUE(alert.message.contains(file)) << alert.message.toStdString();
            // The simulated port's converter carries the serial number "SIM" and the port's name.
            EXPECT_TRUE(alert.message.contains(
                text("ZODIDU_port %1, USB serial number %2, firmware %3", code).arg("ttySIM0", "SIMttySIM0", "0x1A")))
                << alert.message.toStdString();
            if (update) {
                // The comparison stops at the first opening parenthesis. It covers the words
                // before the unit's name and so needs neither that name nor the version filled in.
                EXPECT_TRUE(alert.message.contains(
                    text("ZODIDU_Update the firmware of the unit (%1) to version %2?", code).section('(', 0, 0)));
            }
            // The front button has index 0, the index answered next, so this also establishes that
            // the answer below really is Cancel.
            EXPECT_EQ(alert.buttons.front(), text("ZODIDU_Cancel", code));
            dialogs->answer(0);
            // Runs the queued answer and leaves a wrongly started process some time to show itself
            // before the checks that nothing happened.
            QTest::qWait(50);
            // Still on the path screen; nothing reached the unit, and the update left no empty file.
            EXPECT_EQ(shown<ProcessController>(), nullptr);
            EXPECT_EQ(ports->unit()->memory(), memoryBefore);
            EXPECT_TRUE(ports->unit()->flashRecords().empty());
            if (update) {
                EXPECT_FALSE(QFileInfo::exists(file));
            }
            // Both path screens are handled through their common base, so one line serves restore
            // and update. The cast checks nothing at run time: the embedded screen must be a
            // PathScreen here.
            auto* screen = static_cast<PathScreen*>(mainWindow()->containerController()->embeddedScreen());
            QTest::mouseClick(screen->buttonCancel(), Qt::LeftButton);
            dialogs->answer(1);
            ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
        }
    }
}

// Runs the update question against two units, one already on the image's firmware and one on an
// older build, in both languages. The remark about writing the same firmware again must appear for
// the first and be absent for the second.
TEST_F(WizardConfirmationTest, AnUpdateToTheFirmwareTheUnitRunsSaysSoInItsQuestion) {
    // The image brings firmware 0x1A, as the newest layout says.
    for (const uint8_t build : {uint8_t{0x1A}, uint8_t{0x19}}) {
        SCOPED_TRACE(int(build));
        // Each build gets a unit and port system of its own. The delegate is let go before the
        // ports are replaced, and the main menu is then opened anew on the new unit.
        auto unit = std::make_shared<VirtualUnit>();
        Bytes version = VirtualUnit::defaultVersionAnswer();
        version[3] = build;
        unit->setVersionAnswer(version);
        delegate.reset();
        ports = SimulatedPortSystem::create(timing);
        ports->plug("ttySIM0", unit);
        ASSERT_NE(openMainMenu(), nullptr);
        for (const QString code : {"en", "de"}) {
            SCOPED_TRACE(code.toStdString());
            setLanguage(code);
            QTest::mouseClick(shown<MainMenuController>()->buttonFirmwareUpdate(), Qt::LeftButton);
            auto* screen = enterPath<UpdateBackupPathViewController>(path("same-" + code + ".k4t9"));
            ASSERT_NE(dialogs->pending(), nullptr);
            const QString same =
                text("ZODIDU_The unit already runs firmware %1: the update writes the same firmware again.", code)
                    .arg("0x1A");
            // Compares two truth values, so it fails in both directions: build 0x1A must bring the
            // sentence, and build 0x19 must not.
            EXPECT_EQ(dialogs->pending()->alert.message.contains(same), build == 0x1A)
                << dialogs->pending()->alert.message.toStdString();
            dialogs->answer(0);
            // Delivers the queued Cancel before the screen's own Cancel is clicked, so that the
            // first question is finished when the return question is raised.
            QApplication::processEvents();
            QTest::mouseClick(screen->buttonCancel(), Qt::LeftButton);
            dialogs->answer(1);
            ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
        }
    }
}

// Covers both ways to name an existing file: typed, where No must keep the screen and the file,
// and picked in the save dialog, where the backup must run without a further question.
TEST_F(WizardConfirmationTest, ATypedExistingBackupIsReplacedOnlyWhenTheUserAgrees) {
    const QString target = path("earlier.k4t9");
    writeFile(target, "an earlier backup\r\n");
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
    auto* screen = enterPath<BackupSavePathController>(target);
    ASSERT_NE(dialogs->pending(), nullptr);
    EXPECT_EQ(dialogs->pending()->alert.message,
              text("ZODIDU_%@ already exists. Do you want to replace it?").replace("%@", target));
    EXPECT_EQ(dialogs->pending()->alert.buttons, (QStringList{text("ZODIDU_No"), text("ZODIDU_Yes")}));
    dialogs->answer(0);
    QTest::qWait(50);
    // Compares the pointer, so the very same screen has to be showing, not a new one of the same
    // type.
    EXPECT_EQ(shown<BackupSavePathController>(), screen);
    EXPECT_EQ(readFile(target), QByteArray("an earlier backup\r\n"));

    // Chosen in the save dialog, which asked already: no second question.
    dialogs->files.push_back(target);
    // The field already holds this very path from typing. Without clearing it the wait below would
    // succeed at once, before the dialog's answer had arrived.
    screen->textFieldStoragePath()->clear();
    QTest::mouseClick(screen->buttonChooseFile(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return screen->textFieldStoragePath()->text() == target; }));
    QTest::mouseClick(screen->buttonNext(), Qt::LeftButton);
    // The streamed message is evaluated only when the assertion fails, which is when an alert
    // exists, so the null pointer of the passing case is not dereferenced.
    ASSERT_EQ(dialogs->pending(), nullptr) << dialogs->pending()->alert.message.toStdString();
    ASSERT_NE(waitForEnd(), nullptr);
    // The file held plain text before, so loading it as a backup shows that its content was
    // replaced.
    EXPECT_TRUE(BackupFileLoader::loadBackup(target).ok());
}

// Follows the proposed path from the first visit, where it lies in the home folder, to the update
// screen after a backup was saved elsewhere.
TEST_F(WizardConfirmationTest, ThePathFieldProposesADatedNameInTheFolderOfTheLastBackup) {
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
    auto* screen = shown<BackupSavePathController>();
    ASSERT_NE(screen, nullptr);
    const QFileInfo first(screen->textFieldStoragePath()->text());
    EXPECT_EQ(first.absolutePath(), QDir::homePath());
    EXPECT_TRUE(QRegularExpression("^triPalm_\\d{8}_\\d{6}\\.k4t9$").match(first.fileName()).hasMatch());

    // A folder other than home, so the later proposal can only come from the remembered backup and
    // not from the default.
    QDir(files.path()).mkdir("backups");
    const QString target = path("backups/mine.k4t9");
    enterPath<BackupSavePathController>(target);
    auto* process = waitForEnd();
    ASSERT_NE(process, nullptr);
    QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);
    ASSERT_NE(shown<MainMenuController>(), nullptr);
    // The folder is remembered in the settings, and the update's screen proposes it as well.
    EXPECT_EQ(settings->value(PathScreen::lastBackupFolderKey).toString(), path("backups"));
    QTest::mouseClick(shown<MainMenuController>()->buttonFirmwareUpdate(), Qt::LeftButton);
    auto* update = shown<UpdateBackupPathViewController>();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(QFileInfo(update->textFieldStoragePath()->text()).absolutePath(), path("backups"));
    // Escape is Back, which asks the return question.
    QTest::keyClick(update->textFieldStoragePath(), Qt::Key_Escape);
    ASSERT_NE(dialogs->pending(), nullptr);
    EXPECT_EQ(dialogs->pending()->alert.message, text("ZODIDU_Do you really want to return to the main menu?"));
}

// Follows one backup from the end of its run to the restore screen: showing it in the file
// manager, the message when there is none, its entry in the recent list, and the loss of that
// entry once the file has changed.
TEST_F(WizardConfirmationTest, AfterABackupItsFolderCanBeShownAndTheRestoreScreenOffersIt) {
    const QString target = path("offered.k4t9");
    auto* process = runBackup(target);
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(process->buttonShowFile()->isVisible());
    QTest::mouseClick(process->buttonShowFile(), Qt::LeftButton);
    // The presenter is handed the path of the backup file itself, while the message further down
    // names only the folder.
    EXPECT_EQ(dialogs->shownFolders, std::vector<QString>{target});
    EXPECT_EQ(dialogs->pending(), nullptr);
    // Without a file manager the user is told so and where to go, in the chosen language.
    dialogs->fileManager = false;
    const auto& languages = delegate->environment()->languages;
    for (const QString& code : {QStringLiteral("de"), QStringLiteral("en")}) {
        languages->setLanguage(*languages->languageForCode(code));
        QTest::mouseClick(process->buttonShowFile(), Qt::LeftButton);
        ASSERT_NE(dialogs->pending(), nullptr);
        EXPECT_EQ(dialogs->pending()->alert.message,
                  text("ZODIDU_No file manager could be opened. The backup is in the folder %@.", code)
                      .replace(QStringLiteral("%@"), QDir::toNativeSeparators(files.path())));
        ASSERT_TRUE(dialogs->answer(0));
        QApplication::processEvents();
    }
    QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);

    QTest::mouseClick(shown<MainMenuController>()->buttonBackupRestore(), Qt::LeftButton);
    auto* screen = shown<RestorePathViewController>();
    ASSERT_NE(screen, nullptr);
    // The newest first; earlier runs of this test binary may have added more.
    ASSERT_TRUE(screen->listRecentBackups()->isVisible());
    auto* newest = screen->listRecentBackups()->item(0);
    // An entry starts with the path followed by a line break. Including the break keeps a longer
    // path with the same beginning from matching.
    EXPECT_TRUE(newest->text().startsWith(target + "\n")) << newest->text().toStdString();
    EXPECT_TRUE(newest->text().contains("ttySIM0"));
    // Emptied so that the path found afterwards must have come from the click on the entry.
    screen->textFieldStoragePath()->clear();
    // Item views take their mouse events on the viewport, and visualItemRect() gives viewport
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(screen->listRecentBackups()->viewport(), Qt::LeftButton, {},
                      screen->listRecentBackups()->visualItemRect(newest).center());
    EXPECT_EQ(screen->textFieldStoragePath()->text(), target);

    // A backup changed since it was written is not offered.
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("x");
    // Closing flushes the added byte to disk before the restore screen is opened again and looks
    // at the backup.
    file.close();
    QTest::mouseClick(screen->buttonCancel(), Qt::LeftButton);
    dialogs->answer(1);
    ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    QTest::mouseClick(shown<MainMenuController>()->buttonBackupRestore(), Qt::LeftButton);
    screen = shown<RestorePathViewController>();
    ASSERT_NE(screen, nullptr);
    // Every row is checked, not just the first, since other backups may be listed; an empty list
    // passes too.
    for (int row = 0; row < screen->listRecentBackups()->count(); ++row)
        EXPECT_FALSE(screen->listRecentBackups()->item(row)->text().startsWith(target + "\n"));
}

// "What will change" reads the unit and lists, in either language, the settings the restore
// would write by name with both values; an unchanged restore and an update to the same firmware
// say so. Nothing is written, and the question then stands again with Cancel as its default.
TEST_F(WizardConfirmationTest, WhatWillChangeListsTheSettingsInEitherLanguage) {
    const QString backup = path("unit.k4t9");
    ASSERT_NE(runBackup(backup), nullptr);
    QTest::mouseClick(shown<ProcessController>()->buttonFinished(), Qt::LeftButton);
    mainWindow()->resize(mainWindow()->minimumSize());
    // The byte as the backup has just saved it, hence the value a restore would bring back.
    const uint8_t channel = ports->unit()->readMemory(0x10, 1)[0];
    struct Case {
        const char* code;
        bool changed;
        bool update;
    };
    for (const auto& c :
         {Case{"en", true, false}, Case{"de", true, false}, Case{"en", false, false}, Case{"de", false, true}}) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(code.toStdString() + (c.update ? " update" : c.changed ? " changed" : " unchanged"));
        setLanguage(code);
        // Flipping all bits gives a different value whatever the byte was: 0x05 becomes 0xFA, and
        // the list must then read FA → 05. The unchanged cases write the saved value back, undoing
        // the case before. The snapshot follows this write, so it includes it.
        ports->unit()->writeMemory(0x10, {static_cast<uint8_t>(c.changed ? channel ^ 0xFF : channel)});
        const Bytes memoryBefore = ports->unit()->memory();
        auto* menu = shown<MainMenuController>();
        ASSERT_NE(menu, nullptr);
        dialogs->alerts.clear();
        if (c.update) {
            QTest::mouseClick(menu->buttonFirmwareUpdate(), Qt::LeftButton);
            enterPath<UpdateBackupPathViewController>(path("before-update.k4t9"));
        } else {
            QTest::mouseClick(menu->buttonBackupRestore(), Qt::LeftButton);
            enterPath<RestorePathViewController>(backup);
        }
        ASSERT_NE(dialogs->pending(), nullptr);
        const QString go = text(c.update ? "ZODIDU_Update" : "ZODIDU_Restore", code);
        EXPECT_EQ(dialogs->pending()->alert.buttons,
                  (QStringList{text("ZODIDU_Cancel", code), go, text("ZODIDU_What will change", code)}));
        // Copied, not referenced: the next alert is added to the same vector and may move its
        // elements.
        const QString question = dialogs->pending()->alert.message;
        dialogs->answer(2);
        // The second alert comes only after the unit has been read. The first is already marked as
        // answered, so whatever is pending now is the new one.
        ASSERT_TRUE(waitFor([&] { return dialogs->pending() != nullptr; }));
        const auto& alert = dialogs->pending()->alert;
        EXPECT_TRUE(alert.message.startsWith(question + "\n\n" + text("ZODIDU_What will change", code)))
            << alert.message.toStdString();
        // The third button is gone, as its list is now part of the message; Cancel keeps index 0.
        EXPECT_EQ(alert.buttons, (QStringList{text("ZODIDU_Cancel", code), go}));
        if (c.changed) {
            EXPECT_TRUE(alert.message.contains(text("ZODIDU_%1 settings change (now → after):", code).arg(1)))
                << alert.message.toStdString();
            // Two upper-case digits with a leading zero, so 5 gives "05" and 250 gives "FA".
            const auto hex = [](int byte) { return QString::number(byte, 16).toUpper().rightJustified(2, '0'); };
            EXPECT_TRUE(alert.message.contains("Radio.0.Channel.0: " + hex(channel ^ 0xFF) + " → " + hex(channel)))
                << alert.message.toStdString();
        } else {
            const char* same = c.update ? "ZODIDU_The update changes no setting: the unit holds these values already."
                                        : "ZODIDU_The restore changes no setting: the unit holds these values already.";
            // Checks the end of the message, so no list of settings may follow the sentence.
            EXPECT_TRUE(alert.message.endsWith(text(same, code))) << alert.message.toStdString();
        }
        dialogs->answer(0);
        QTest::qWait(50);
        EXPECT_EQ(ports->unit()->memory(), memoryBefore);
        EXPECT_TRUE(ports->unit()->flashRecords().empty());
        EXPECT_EQ(shown<ProcessController>(), nullptr);
        auto* screen = static_cast<PathScreen*>(mainWindow()->containerController()->embeddedScreen());
        QTest::mouseClick(screen->buttonCancel(), Qt::LeftButton);
        dialogs->answer(1);
        ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    }
}

// Selecting a recent backup says how many of its settings differ from the unit, read from the
// unit once and in the language shown; nothing is written.
TEST_F(WizardConfirmationTest, ARecentBackupSaysOnSelectionHowManySettingsDifferFromTheUnit) {
    const QString target = path("recent.k4t9");
    ASSERT_NE(runBackup(target), nullptr);
    QTest::mouseClick(shown<ProcessController>()->buttonFinished(), Qt::LeftButton);
    mainWindow()->resize(mainWindow()->minimumSize());
    const uint8_t channel = ports->unit()->readMemory(0x10, 1)[0];
    for (const QString code : {"en", "de"}) {
        SCOPED_TRACE(code.toStdString());
        setLanguage(code);
        QTest::mouseClick(shown<MainMenuController>()->buttonBackupRestore(), Qt::LeftButton);
        auto* screen = shown<RestorePathViewController>();
        ASSERT_NE(screen, nullptr);
        auto* list = screen->listRecentBackups();
        // Captures the variable list by reference, so after list is pointed at the reopened screen
        // the same lambda clicks there. Row 0 is the backup just made, the newest entry.
        auto select = [&] {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        };
        select();
        ASSERT_TRUE(waitFor([&] {
            return screen->labelSelectionInfo()->text() == text("ZODIDU_No setting differs from the unit.", code);
        })) << screen->labelSelectionInfo()->text().toStdString();
        EXPECT_TRUE(screen->labelSelectionInfo()->isVisible());
        // Counted once the first comparison is shown; the same count after the second selection
        // means that the unit was not asked again.
        const auto reads = ports->unit()->commandCount(0xFD);
        // Read once per visit: a change made now is not seen until the screen is shown again.
        ports->unit()->writeMemory(0x10, {static_cast<uint8_t>(channel ^ 0xFF)});
        select();
        EXPECT_EQ(screen->labelSelectionInfo()->text(), text("ZODIDU_No setting differs from the unit.", code));
        EXPECT_EQ(ports->unit()->commandCount(0xFD), reads);
        QTest::mouseClick(screen->buttonCancel(), Qt::LeftButton);
        dialogs->answer(1);
        ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
        QTest::mouseClick(shown<MainMenuController>()->buttonBackupRestore(), Qt::LeftButton);
        // Reopening the menu item starts a new visit, so the screen and its list are fetched
        // again; the earlier pointers belong to the screen that was left.
        screen = shown<RestorePathViewController>();
        ASSERT_NE(screen, nullptr);
        list = screen->listRecentBackups();
        select();
        ASSERT_TRUE(waitFor([&] {
            return screen->labelSelectionInfo()->text() ==
                   text("ZODIDU_%1 settings differ from the unit.", code).arg(1);
        })) << screen->labelSelectionInfo()->text().toStdString();
        EXPECT_EQ(ports->unit()->readMemory(0x10, 1)[0], channel ^ 0xFF) << "nothing is written";
        // Puts the saved value back, because the next language's round begins by expecting no
        // difference.
        ports->unit()->writeMemory(0x10, {channel});
        QTest::mouseClick(screen->buttonCancel(), Qt::LeftButton);
        dialogs->answer(1);
        ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    }
}

}  // namespace
}  // namespace palmora::test
