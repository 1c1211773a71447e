/*
 * Drives the wizard through a fixed sequence of screens on a simulated unit and saves pictures of
 * its windows. start() queues the whole sequence first: a round in English, one in German, then a
 * dark main menu. poll() runs from the event loop, waits until the current step's condition holds,
 * performs its action and moves on, so a step relies on the screen left by the one before. The
 * actions work the wizard's own controls and change the simulated unit's delay, faults and plugs
 * to bring about the states to be pictured.
 */
#include "ScreenshotTour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <iostream>

#include "SimulatedPortSystem.h"
#include "UI/AppDelegate.h"
#include "UI/Experimentel/ExperimentelViewController.h"
#include "UI/Flow/Backup/BackupSavePathController.h"
#include "UI/Flow/ContainerController.h"
#include "UI/Flow/Main/DeviceSelectionViewController.h"
#include "UI/Flow/Main/MainMenuController.h"
#include "UI/Flow/ProcessController.h"
#include "UI/Flow/Restore/RestorePathViewController.h"
#include "UI/Flow/Update/UpdateBackupPathViewController.h"
#include "UI/LanguageWindowController.h"
#include "UI/MainWindowController.h"
#include "UI/SelectLanguageViewController.h"
#include "UI/UIFlowControl.h"
#include "VirtualUnit.h"

namespace palmora::gui {

namespace {
// Both the pause between two looks at a step that is not ready and the amount that each such look
// adds to _waitedMs.
constexpr int kPollMs = 40;
// The limit for one step, not for the tour, as poll() resets the count when a step is ready. 1500
// failed looks of 40 ms add up to 60000, which is still allowed; the next one makes 60040 and ends
// the tour.
constexpr int kStepTimeoutMs = 60000;
// Plugging, replugging and unplugging have to use the same name, because the second round looks
// for the port that the first one created.
constexpr const char* kNewerPort = "ttySIM1";

// Qt lists hidden windows among the top-level widgets too, so the sheet has to be visible as well
// as of the right type. Null means that none is open, which one step waits for.
ExperimentelViewController* openSheet() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* sheet = qobject_cast<ExperimentelViewController*>(widget); sheet && sheet->isVisible()) return sheet;
    }
    return nullptr;
}

// Finds a message box the same way. Steps wait for a box to appear, and others wait for null so
// that they do not click on a screen behind a question.
QMessageBox* openAlert() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
    }
    return nullptr;
}

// The affirmative button (Yes, Replace, Start) or the other one.
void answer(QMessageBox* box, bool accept) {
    if (!box) return;
    // A confirmation that offers "What will change" has the task's own button before it.
    const QString changes = localizedText(QStringLiteral("ZODIDU_What will change"));
    // The fallback for a box whose affirmative button does not have AcceptRole, such as Qt's
    // standard Yes button with its YesRole.
    QAbstractButton* go = nullptr;
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == changes) continue;
        // With accept set, this takes the first button in AcceptRole; without it, the first one in
        // a different role.
        if ((box->buttonRole(button) == QMessageBox::AcceptRole) == accept) {
            button->click();
            return;
        }
        // A later candidate replaces an earlier one, so without an AcceptRole button the last one
        // that is neither the escape button nor "What will change" is clicked.
        if (accept && button != box->escapeButton()) go = button;
    }
    if (go) go->click();
}

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3f));
    dark.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0x7e, 0xc6));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    // Has to follow the calls above: setColor() without a group sets the colour for all groups and
    // would overwrite the grey of disabled texts.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return dark;
}
}  // namespace

ScreenshotTour::ScreenshotTour(AppDelegate& delegate, std::shared_ptr<SimulatedPortSystem> ports, QString directory)
    : _delegate(delegate), _ports(std::move(ports)), _directory(std::move(directory)) {}

QWidget* ScreenshotTour::mainWindow() const { return _delegate.flowControl().mainWindowController(); }

// Gives the screen embedded in the main window if it is of the asked type and really visible,
// otherwise null. Steps call it anew in the condition and in the action instead of keeping the
// pointer, since the wizard may have moved to another screen in between.
template <class Screen>
Screen* ScreenshotTour::shown() const {
    auto* window = _delegate.flowControl().mainWindowController();
    if (!window || !window->isVisible()) return nullptr;
    auto* screen = qobject_cast<Screen*>(window->containerController()->embeddedScreen());
    return screen && screen->isVisible() ? screen : nullptr;
}

// Only queues the step; both functions run later from poll(). They must therefore capture local
// values by copy. An empty act makes a step that just waits.
void ScreenshotTour::add(QString what, std::function<bool()> ready, std::function<void()> act) {
    _steps.push_back({std::move(what), std::move(ready), std::move(act)});
}

// Takes the whole window that holds the widget, so passing a screen also pictures the frame around
// it. The name comes without its ending: "03-main-menu-en" becomes 03-main-menu-en.png. A null
// widget is skipped, and a picture that cannot be written is reported while the tour goes on.
void ScreenshotTour::save(QWidget* widget, const QString& name) {
    if (!widget) return;
    const QString path = QDir(_directory).filePath(name + QStringLiteral(".png"));
    if (!widget->window()->grab().save(path))
        std::cerr << "palmora-config-screenshots: can not save " << path.toStdString() << "\n";
}

void ScreenshotTour::start() {
    QDir().mkpath(_directory);
    // The first round meets the language window that is already open; the second has to open it
    // from the running wizard.
    addRound(QStringLiteral("en"), true);
    addRound(QStringLiteral("de"), false);
    // A dark desktop theme chosen while the wizard is open.
    add(
        "dark palette", [] { return true; }, [] { QApplication::setPalette(darkPalette()); });
    // The German round ends in the main menu, so the dark picture needs no further navigation and
    // carries "de" in its name.
    add(
        "main menu, dark", [this] { return shown<MainMenuController>() != nullptr; },
        [this] { save(mainWindow(), "20-main-menu-dark-de"); });
    // Reached only after each earlier step has become ready in time, so _succeeded stands for a
    // complete walk through the steps.
    add(
        "done", [] { return true; },
        [this] {
            _succeeded = true;
            QApplication::quit();
        });
    QTimer::singleShot(kPollMs, this, &ScreenshotTour::poll);
}

// Handles at most one step for each call and then sets a timer for the next look, which gives the
// wizard's own events time to run in between.
void ScreenshotTour::poll() {
    if (_current >= _steps.size()) return;
    Step& step = _steps[_current];
    if (!step.ready()) {
        _waitedMs += kPollMs;
        if (_waitedMs > kStepTimeoutMs) {
            std::cerr << "palmora-config-screenshots: screenshot tour stuck at: " << step.what.toStdString() << "\n";
            QApplication::exit(1);
            return;
        }
        QTimer::singleShot(kPollMs, this, &ScreenshotTour::poll);
        return;
    }
    _waitedMs = 0;
    // Moved on before the action runs, so a step is not performed twice. The next look is
    // scheduled only once the action has returned, so an action that blocked in an event loop of
    // its own would hold up the tour.
    ++_current;
    if (step.act) step.act();
    // A moment for the screen to settle (texts, layout) before the next look.
    QTimer::singleShot(150, this, &ScreenshotTour::poll);
}

// Queues one pass through the wizard, starting at the language window and ending in the main menu.
// The order matters: later steps use files, faults and unit states that earlier ones have left.
// The language code is part of the picture and backup names, which keeps the two rounds from
// overwriting each other's files.
void ScreenshotTour::addRound(const QString& code, bool first) {
    // Captures just this, so the steps can hold copies that stay valid after addRound() has
    // returned.
    auto languageScreen = [this]() -> SelectLanguageViewController* {
        auto* window = _delegate.flowControl().languageWindowController();
        return window && window->isVisible() ? window->contentViewController() : nullptr;
    };
    if (!first) {
        add(
            "open the language window", [] { return true; }, [this] { _delegate.languageWindow(); });
    }
    add(
        "language window", [languageScreen] { return languageScreen() != nullptr; },
        [languageScreen, code] {
            auto* screen = languageScreen();
            // The row in the table is taken to be the index in languages(). Selecting it previews
            // the language; choose() in the next step accepts it.
            for (size_t i = 0; i < screen->languages().size(); ++i) {
                if (screen->languages()[i].code == code) screen->tableView()->setCurrentRow(static_cast<int>(i));
            }
        });
    // Needs no condition of its own: poll() waits 150 ms after the selection, which gives the
    // window time to show its new texts.
    add(
        "language previewed", [] { return true; },
        [this, languageScreen, code] {
            save(languageScreen(), "01-language-" + code);
            languageScreen()->choose();
        });
    if (!first) {
        // The main window kept its place: the menu, from which the device selection is one step back.
        add(
            "main menu in the new language", [this] { return shown<MainMenuController>() != nullptr; },
            [this] { shown<MainMenuController>()->buttonDeviceSelection()->click(); });
    }
    // The screen can be visible before a unit is listed, so the step also waits for an entry and
    // for the Select button to be enabled.
    add(
        "device selection",
        [this] {
            auto* screen = shown<DeviceSelectionViewController>();
            return screen && !screen->items().empty() && screen->buttonSelect()->isEnabled();
        },
        [this, code] {
            save(mainWindow(), "02-device-selection-" + code);
            shown<DeviceSelectionViewController>()->selectDevice();
        });
    add(
        "main menu", [this] { return shown<MainMenuController>() != nullptr; },
        [this, code] {
            save(mainWindow(), "03-main-menu-" + code);
            shown<MainMenuController>()->onButtonExpandedWithSender();
        });
    // The options sheet, which the wizard offers nowhere; left without saving, so that the
    // stored options stay as they are.
    add(
        "options sheet", [] { return openSheet() != nullptr; },
        [this, code] {
            auto* sheet = openSheet();
            save(sheet, "12-options-" + code);
            sheet->done(QDialog::Rejected);
        });
    // The menu is still visible behind the open sheet, so the sheet has to be gone as well before
    // Backup is clicked.
    add(
        "menu after the sheet", [this] { return shown<MainMenuController>() != nullptr && !openSheet(); },
        [this] { shown<MainMenuController>()->buttonBackup()->click(); });

    // A path error and the return question.
    add(
        "backup path, empty", [this] { return shown<BackupSavePathController>() != nullptr; },
        [this] {
            // An empty path is refused and the wizard stays on this screen. The next two steps
            // count on that when they use the same controller without checking for null.
            shown<BackupSavePathController>()->textFieldStoragePath()->clear();
            shown<BackupSavePathController>()->buttonNext()->click();
        });
    add(
        "path error", [] { return true; },
        [this, code] {
            save(mainWindow(), "04-path-error-" + code);
            auto* screen = shown<BackupSavePathController>();
            // The folder is not created anywhere in the tour, so the path is well formed but
            // cannot be used, which brings up a different message from the empty one.
            screen->textFieldStoragePath()->setText(_files.filePath(QStringLiteral("no-such-folder/backup.k4t9")));
            screen->buttonNext()->click();
        });
    add(
        "missing folder", [] { return true; },
        [this, code] {
            save(mainWindow(), "24-missing-folder-" + code);
            shown<BackupSavePathController>()->buttonCancel()->click();
        });
    // Cancel leads to a question first; accepting it returns the wizard to the main menu, where
    // the real backup starts.
    add(
        "return question", [] { return openAlert() != nullptr; },
        [this, code] {
            QMessageBox* box = openAlert();
            save(box, "05-return-question-" + code);
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::AcceptRole) button->click();
            }
        });

    // Backup.
    const QString backupPath = _files.filePath("backup-" + code + ".k4t9");
    add(
        "main menu again", [this] { return shown<MainMenuController>() != nullptr && !openAlert(); },
        [this] { shown<MainMenuController>()->buttonBackup()->click(); });
    add(
        "backup path", [this] { return shown<BackupSavePathController>() != nullptr; },
        [this, backupPath] { shown<BackupSavePathController>()->textFieldStoragePath()->setText(backupPath); });
    add(
        "backup path typed", [] { return true; },
        [this, code] {
            save(mainWindow(), "06-backup-path-" + code);
            shown<BackupSavePathController>()->buttonNext()->click();
        });
    // An enabled Finished button marks the end of a task, not its success: the failing update
    // below waits for the same sign.
    add(
        "backup finished",
        [this] {
            auto* screen = shown<ProcessController>();
            return screen && screen->buttonFinished()->isEnabled();
        },
        [this, code] {
            save(mainWindow(), "07-backup-finished-" + code);
            shown<ProcessController>()->buttonFinished()->click();
        });

    // Restore of that backup.
    add(
        "menu for restore", [this] { return shown<MainMenuController>() != nullptr; },
        [this] { shown<MainMenuController>()->buttonBackupRestore()->click(); });
    add(
        "restore path", [this] { return shown<RestorePathViewController>() != nullptr; },
        [this, backupPath] { shown<RestorePathViewController>()->textFieldStoragePath()->setText(backupPath); });
    add(
        "restore path typed", [] { return true; },
        [this, code] {
            save(mainWindow(), "08-restore-path-" + code);
            shown<RestorePathViewController>()->buttonNext()->click();
        });
    // The restore asks before it writes to the unit, so the box is pictured and then accepted to
    // let the task start.
    add(
        "restore confirmation", [] { return openAlert() != nullptr; },
        [this, code] {
            save(openAlert(), "14-restore-confirmation-" + code);
            answer(openAlert(), true);
        });
    add(
        "restore finished",
        [this] {
            auto* screen = shown<ProcessController>();
            return screen && screen->buttonFinished()->isEnabled();
        },
        [this] { shown<ProcessController>()->buttonFinished()->click(); });

    // Firmware update, caught while the firmware is written.
    const QString updatePath = _files.filePath("update-" + code + ".k4t9");
    add(
        "menu for update", [this] { return shown<MainMenuController>() != nullptr; },
        [this] {
            // Slow enough that the firmware's write is caught under way, with Cancel disabled.
            _ports->unit()->setResponseDelay(std::chrono::milliseconds(2));
            // Clicked after the delay has been changed, so the slower answers apply to the whole
            // update.
            shown<MainMenuController>()->buttonFirmwareUpdate()->click();
        });
    add(
        "update path", [this] { return shown<UpdateBackupPathViewController>() != nullptr; },
        [this, updatePath] { shown<UpdateBackupPathViewController>()->textFieldStoragePath()->setText(updatePath); });
    add(
        "update path typed", [] { return true; },
        [this, code] {
            save(mainWindow(), "09-update-path-" + code);
            shown<UpdateBackupPathViewController>()->buttonNext()->click();
        });
    add(
        "update confirmation", [] { return openAlert() != nullptr; },
        [this, code] {
            save(openAlert(), "15-update-confirmation-" + code);
            answer(openAlert(), true);
        });
    add(
        "update running",
        [this] {
            auto* screen = shown<ProcessController>();
            if (!screen) return false;
            const auto* bar = screen->progressView();
            // Compared with the text in the language now in use, so the same condition works in
            // both rounds.
            const bool firmware =
                screen->labelState()->text() == localizedText(QStringLiteral("ZODIDU_Firmware is being updated..."));
            // Far enough into the firmware for the time left to be known.
            const bool timeLeft = screen->labelStep()->text().contains(QLatin1Char(','));
            // Aims at the middle of the run: with a maximum of 100, values from 41 to 79 match. An
            // enabled Finished button is accepted as well, so an update that slips past this range
            // between two looks does not leave the tour stuck; the picture then shows its end.
            return screen->buttonFinished()->isEnabled() ||
                   (firmware && timeLeft && bar->value() > bar->maximum() * 2 / 5 &&
                    bar->value() < bar->maximum() * 4 / 5);
        },
        [this, code] { save(mainWindow(), "10-process-running-" + code); });
    add(
        "update finished",
        [this] {
            auto* screen = shown<ProcessController>();
            return screen && screen->buttonFinished()->isEnabled();
        },
        [this, code] {
            // Ends the slow answers as soon as the running picture is taken, so the tasks that
            // follow are quick again.
            _ports->unit()->setResponseDelay(std::chrono::milliseconds(0));
            save(mainWindow(), "11-update-finished-" + code);
            shown<ProcessController>()->buttonFinished()->click();
        });

    // An update that fails after its backup: the red line and where the backup was kept.
    const QString failedPath = _files.filePath("failed-update-" + code + ".k4t9");
    add(
        "menu for a failing update", [this] { return shown<MainMenuController>() != nullptr; },
        [this] {
            // The fault makes the unit answer a memory write with an error. It is set before the
            // update is started and stays in force until the failure has been shown.
            _ports->unit()->addFault({VirtualUnit::Fault::Kind::ErrorAnswer, VirtualUnit::ModId::MemoryWrite, 0, 0,
                                      VirtualUnit::ErrorCode::WriteInvalidAdr});
            shown<MainMenuController>()->buttonFirmwareUpdate()->click();
        });
    add(
        "failing update path", [this] { return shown<UpdateBackupPathViewController>() != nullptr; },
        [this, failedPath] {
            auto* screen = shown<UpdateBackupPathViewController>();
            screen->textFieldStoragePath()->setText(failedPath);
            screen->buttonNext()->click();
        });
    add(
        "failing update confirmation", [] { return openAlert() != nullptr; }, [] { answer(openAlert(), true); });
    // Uses the same condition as a successful end; the fault set before is what makes this one a
    // failure.
    add(
        "update failed",
        [this] {
            auto* screen = shown<ProcessController>();
            return screen && screen->buttonFinished()->isEnabled();
        },
        [this] {
            // Has to be cleared before the unfinished update is taken up again below, or its
            // memory writes could meet the same error.
            _ports->unit()->clearFaults();
            shown<ProcessController>()->buttonDetails()->click();
        });
    // The details open after the click, so the step waits for their text to be visible before the
    // picture.
    add(
        "update failed, details open",
        [this] { return shown<ProcessController>() && shown<ProcessController>()->textDetails()->isVisible(); },
        [this, code] {
            save(mainWindow(), "13-update-failed-" + code);
            shown<ProcessController>()->buttonFinished()->click();
        });
    // The interrupted update is offered for finishing; finished, the note goes.
    add(
        "unfinished update banner",
        [this] {
            auto* menu = shown<MainMenuController>();
            return menu && menu->frameUnfinishedUpdate()->isVisible();
        },
        [this, code, failedPath] {
            save(mainWindow(), "16-unfinished-update-" + code);
            // The kept backup moved away: the ways on are offered; back in place, it finishes.
            QFile::rename(failedPath, failedPath + QStringLiteral(".away"));
            // Clicked after the file has been renamed, so the wizard looks for the backup while it
            // is missing.
            shown<MainMenuController>()->buttonFinishUpdate()->click();
        });
    add(
        "ways on", [] { return openAlert() != nullptr; },
        [this, code, failedPath] {
            save(openAlert(), "26-ways-on-" + code);
            // Leaves the question without choosing one of the ways on. The file then gets its old
            // name back, so the next attempt finds it.
            openAlert()->escapeButton()->click();
            QFile::rename(failedPath + QStringLiteral(".away"), failedPath);
        });
    add(
        "unfinished update again", [this] { return shown<MainMenuController>() != nullptr && !openAlert(); },
        [this] { shown<MainMenuController>()->buttonFinishUpdate()->click(); });
    // This time the backup is in place, so the wizard asks for confirmation instead of offering
    // other ways.
    add(
        "finish confirmation", [] { return openAlert() != nullptr; },
        [this, code] {
            save(openAlert(), "23-finish-confirmation-" + code);
            answer(openAlert(), true);
        });
    add(
        "recovery finished",
        [this] {
            auto* screen = shown<ProcessController>();
            return screen && screen->buttonFinished()->isEnabled();
        },
        [this, code] {
            save(mainWindow(), "17-update-finished-again-" + code);
            shown<ProcessController>()->buttonFinished()->click();
        });

    // A backup onto an existing file asks first.
    add(
        "menu for a second backup", [this] { return shown<MainMenuController>() != nullptr; },
        [this] { shown<MainMenuController>()->buttonBackup()->click(); });
    add(
        "second backup path", [this] { return shown<BackupSavePathController>() != nullptr; },
        [this, backupPath] {
            // The same path as in the first backup of this round; the file exists by now, and that
            // is what brings up the replace question.
            shown<BackupSavePathController>()->textFieldStoragePath()->setText(backupPath);
            shown<BackupSavePathController>()->buttonNext()->click();
        });
    add(
        "replace question", [] { return openAlert() != nullptr; },
        [this, code] {
            save(openAlert(), "18-replace-question-" + code);
            answer(openAlert(), true);
        });
    add(
        "second backup finished",
        [this] {
            auto* screen = shown<ProcessController>();
            return screen && screen->buttonFinished()->isEnabled();
        },
        [this] { shown<ProcessController>()->buttonFinished()->click(); });

    // A backup left running through Cancel: the menu says which task runs where, and how far.
    const QString leftPath = _files.filePath("left-running-" + code + ".k4t9");
    add(
        "menu for a backup left running", [this] { return shown<MainMenuController>() != nullptr; },
        [this] {
            // Keeps the backup running long enough for it to be left through Cancel and then
            // pictured from the menu.
            _ports->unit()->setResponseDelay(std::chrono::milliseconds(6));
            shown<MainMenuController>()->buttonBackup()->click();
        });
    add(
        "backup left running, path", [this] { return shown<BackupSavePathController>() != nullptr; },
        [this, leftPath] {
            shown<BackupSavePathController>()->textFieldStoragePath()->setText(leftPath);
            shown<BackupSavePathController>()->buttonNext()->click();
        });
    add(
        "backup left running, under way",
        [this] {
            auto* screen = shown<ProcessController>();
            // Waits until more than a fifth is done, for instance 21 of 100, so that the menu has
            // some progress to show.
            return screen && screen->progressView()->value() > screen->progressView()->maximum() / 5;
        },
        [this] { shown<ProcessController>()->buttonCancel()->click(); });
    add(
        "backup left running, return question", [] { return openAlert() != nullptr; },
        [] { answer(openAlert(), true); });
    add(
        "backup left running, menu",
        [this] {
            // The running-tasks label is the sign that the backup goes on after its screen was
            // left. The alert has to be closed too, or the picture would be taken behind it.
            auto* menu = shown<MainMenuController>();
            return menu && menu->labelRunningTasks()->isVisible() && !openAlert();
        },
        [this, code] {
            save(mainWindow(), "22-task-running-in-menu-" + code);
            // The backup no longer needs to be slow once it is pictured, so the rest is sped up.
            _ports->unit()->setResponseDelay(std::chrono::milliseconds(0));
        });
    // Waits with no action until the backup has ended, so that the unplugging that comes next does
    // not cut it off.
    add(
        "backup left running, ended",
        [this] {
            auto* menu = shown<MainMenuController>();
            return menu && !menu->labelRunningTasks()->isVisible();
        },
        nullptr);

    // No unit: the hint. Then a unit whose firmware is newer than the tool knows: backup only,
    // with the reason beside the other tasks.
    add(
        "unplug", [this] { return shown<MainMenuController>() != nullptr; }, [this] { _ports->unplug(); });
    add(
        "no unit",
        [this] {
            auto* screen = shown<DeviceSelectionViewController>();
            return screen && screen->items().empty() && screen->labelEmptyHint()->isVisible() && !openAlert();
        },
        [this, code] {
            save(mainWindow(), "19-no-unit-" + code);
            // The second round finds it where the first one left it.
            if (_ports->replug(kNewerPort)) return;
            auto newer = std::make_shared<VirtualUnit>();
            Bytes version = VirtualUnit::defaultVersionAnswer();
            version[3] = 0x1B;
            newer->setVersionAnswer(version);
            newer->setHistoryLimit(0);
            // The simulated ports get the unit under kNewerPort, which the backup-only step uses
            // to pull it again.
            _ports->plug(kNewerPort, newer);
        });
    add(
        "newer unit listed",
        [this] {
            auto* screen = shown<DeviceSelectionViewController>();
            return screen && !screen->items().empty() && screen->buttonSelect()->isEnabled();
        },
        [this] { shown<DeviceSelectionViewController>()->selectDevice(); });
    add(
        "backup only", [this] { return shown<MainMenuController>() != nullptr; },
        [this, code] {
            save(mainWindow(), "21-backup-only-" + code);
            // The newer unit is pulled before the usual one returns. The next step accepts any
            // listed unit that can be selected, so it should not find the newer one still there.
            _ports->unplug(kNewerPort);
            _ports->replug();
        });
    add(
        "unit back",
        [this] {
            auto* screen = shown<DeviceSelectionViewController>();
            return screen && !screen->items().empty() && screen->buttonSelect()->isEnabled() && !openAlert();
        },
        [this] { shown<DeviceSelectionViewController>()->selectDevice(); });
    add(
        "back in the menu", [this] { return shown<MainMenuController>() != nullptr; },
        [this] {
            // Slow enough that the pull is caught while the configuration is written.
            _ports->unit()->setResponseDelay(std::chrono::milliseconds(10));
            // Starts a restore from the backup made at the beginning of the round, this time in
            // order to interrupt it.
            shown<MainMenuController>()->buttonBackupRestore()->click();
        });

    // A restore cut short in its write: once the unit is back, the menu offers it again.
    add(
        "restore to be cut", [this] { return shown<RestorePathViewController>() != nullptr; },
        [this, backupPath] {
            shown<RestorePathViewController>()->textFieldStoragePath()->setText(backupPath);
            shown<RestorePathViewController>()->buttonNext()->click();
        });
    add(
        "restore to be cut, confirmation", [] { return openAlert() != nullptr; }, [] { answer(openAlert(), true); });
    // Pulls the unit only while the task reports that it is writing and some progress has been
    // made; an earlier pull would not leave a half-written configuration.
    add(
        "restore writing",
        [this] {
            auto* screen = shown<ProcessController>();
            return screen && screen->writesUnitNow() && screen->progressView()->value() > 0;
        },
        [this] { _ports->unplug(); });
    // Losing the unit during the write raises an alert, which has to be accepted before the device
    // selection can be used.
    add(
        "restore cut, alert", [] { return openAlert() != nullptr; }, [] { answer(openAlert(), true); });
    add(
        "restore cut, no unit",
        [this] {
            auto* screen = shown<DeviceSelectionViewController>();
            return screen && screen->items().empty() && !openAlert();
        },
        [this] {
            // The unit object can still be reached while unplugged. Its delay goes back to 0
            // before it returns, so the repeated restore runs quickly.
            _ports->unit()->setResponseDelay(std::chrono::milliseconds(0));
            _ports->replug();
        });
    add(
        "restore cut, unit back",
        [this] {
            auto* screen = shown<DeviceSelectionViewController>();
            return screen && !screen->items().empty() && screen->buttonSelect()->isEnabled() && !openAlert();
        },
        [this] { shown<DeviceSelectionViewController>()->selectDevice(); });
    // The offer appears in the menu once the unit has been selected again. Taking it leads
    // straight to a confirmation, without asking for the path.
    add(
        "restore offered again",
        [this] {
            auto* menu = shown<MainMenuController>();
            return menu && menu->frameInterruptedRestore()->isVisible();
        },
        [this, code] {
            save(mainWindow(), "25-restore-again-" + code);
            shown<MainMenuController>()->buttonRestoreAgain()->click();
        });
    add(
        "restore again, confirmation", [] { return openAlert() != nullptr; }, [] { answer(openAlert(), true); });
    add(
        "restore again, finished",
        [this] {
            auto* screen = shown<ProcessController>();
            return screen && screen->buttonFinished()->isEnabled();
        },
        [this] { shown<ProcessController>()->buttonFinished()->click(); });
    // A completed restore has to remove the offer, and a menu that kept it would end the tour by
    // timeout. The round stops here in the main menu, which is where the next round and the dark
    // picture begin.
    add(
        "menu without the offer",
        [this] {
            auto* menu = shown<MainMenuController>();
            return menu && !menu->frameInterruptedRestore()->isVisible();
        },
        nullptr);
}

}  // namespace palmora::gui
