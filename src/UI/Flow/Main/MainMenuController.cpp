/*
 * Shows the three tasks for the connected unit, backup, restore and firmware update, and starts
 * the chosen one as a sub-flow of the main flow. The unit's status is graded whenever the screen
 * loads or appears; the result is kept in _status and decides which buttons work and which reasons
 * stand under them. Two notes sit beside the tasks: one for an update that was interrupted, one
 * for an interrupted restore, and the second waits for the first. Finishing an update goes from
 * the journal record and the stored recovery choice through a prepared run and a confirmation to
 * the recovery flow; a backup that can't be used leads to a question whose answer is stored and
 * sent through the same path again. Callbacks that may arrive late hold a QPointer to the screen
 * and give up once it is gone.
 */
#include "UI/Flow/Main/MainMenuController.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "Configuration/ConfigurationLoader.h"
#include "Tasks/BackupCatalogue.h"
#include "Tasks/GradeRule.h"
#include "Tasks/TaskPreparation.h"
#include "Tasks/TaskRun.h"
#include "UI/ErrorTexts.h"
#include "UI/Experimentel/ExperimentelViewController.h"
#include "UI/Flow/Backup/BackupFlow.h"
#include "UI/Flow/ContainerController.h"
#include "UI/Flow/Restore/RestoreFlow.h"
#include "UI/Flow/Restore/RestorePathViewController.h"
#include "UI/Flow/UIMainFlow.h"
#include "UI/Flow/Update/RecoverFlow.h"
#include "UI/Flow/Update/UpdateFlow.h"
#include "UI/IconFont.h"
#include "UI/Localized.h"
#include "UI/RunningTasks.h"
#include "UI/ScreenStyle.h"
#include "UI/UiLog.h"
#include "UI/UnitTexts.h"
#include "USB/Device/Api/Backup/File/BackupFileError.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"
#include "ui_MainMenu.h"

namespace palmora {

// Builds the widgets and connections only. No context is known yet at this point, so the texts,
// the unit's status and the notes are filled in by viewDidLoad through updateView and
// checkFirmwareUpdateAvaible.
MainMenuController::MainMenuController(QWidget* parent) : FlowScreen(parent), _ui(std::make_unique<Ui::MainMenu>()) {
    _ui->setupUi(this);
    ScreenStyle::prepareButtons(this);
    for (QLabel* title : {_ui->labelBackupTitle, _ui->labelBackupRestoreTitle, _ui->labelFirmwareUpdateTitle}) {
        ScreenStyle::makeHeading(title, 1.1);
    }
    _ui->labelVersion->setForegroundRole(QPalette::PlaceholderText);
    // The order backup, restore, update gives the index into _reasons; updateReasons uses the same
    // order in its own arrays, so a change here has to be made there too.
    QVBoxLayout* rows[] = {_ui->backupTexts, _ui->restoreTexts, _ui->updateTexts};
    for (int i = 0; i < 3; ++i) {
        _reasons[i] = new QLabel(this);
        _reasons[i]->setWordWrap(true);
        _reasons[i]->hide();
        // Below the description, above the row's bottom spacer.
        rows[i]->insertWidget(rows[i]->count() - 1, _reasons[i]);
    }
    // The whole row is the task: its title and description click its button.
    for (QLabel* label :
         {_ui->labelBackupTitle, _ui->labelBackupDescription, _ui->labelBackupRestoreTitle,
          _ui->labelBackupRestorDescription, _ui->labelFirmwareUpdateTitle, _ui->labelFirmwareUpdateDescription}) {
        label->installEventFilter(this);
    }
    // Sits at index 0 of the menu layout, above everything else, and stays hidden until
    // updateRunningTasks has a line to show.
    _labelRunningTasks = new QLabel(this);
    _labelRunningTasks->setObjectName(QStringLiteral("labelRunningTasks"));
    _labelRunningTasks->setWordWrap(true);
    _labelRunningTasks->hide();
    _ui->mainMenuLayout->insertWidget(0, _labelRunningTasks);
    // The offer to repeat an interrupted restore is built in code, not in the form. It starts
    // hidden, and showInterruptedRestore alone fills and shows it.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frameInterruptedRestore"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(frame);
    _labelInterruptedRestore = new QLabel(frame);
    _labelInterruptedRestore->setWordWrap(true);
    _buttonRestoreAgain = new QPushButton(frame);
    _buttonRestoreAgain->setObjectName(QStringLiteral("buttonRestoreAgain"));
    _buttonDismissRestore = new QPushButton(frame);
    _buttonDismissRestore->setObjectName(QStringLiteral("buttonDismissRestore"));
    row->addWidget(_labelInterruptedRestore, 1);
    row->addWidget(_buttonRestoreAgain);
    row->addWidget(_buttonDismissRestore);
    frame->hide();
    _frameInterruptedRestore = frame;
    // The position is looked up from the update's frame instead of being a fixed number, so the
    // row inserted at the top above doesn't shift it: the restore offer lands directly below the
    // unfinished update.
    _ui->mainMenuLayout->insertWidget(_ui->mainMenuLayout->indexOf(_ui->frameUnfinishedUpdate) + 1, frame);
    connect(_buttonRestoreAgain, &QPushButton::clicked, this, &MainMenuController::onButtonRestoreAgainClick);
    connect(_buttonDismissRestore, &QPushButton::clicked, this, &MainMenuController::onButtonDismissRestoreClick);
    connect(_ui->buttonBackup, &QToolButton::clicked, this, &MainMenuController::onButtonBackupClickWithSender);
    connect(_ui->buttonBackupRestore, &QToolButton::clicked, this, &MainMenuController::onButtonRestoreClickWithSender);
    connect(_ui->buttonFirmwareUpdate, &QToolButton::clicked, this, &MainMenuController::onButtonUpdateClickWithSender);
    connect(_ui->buttonDeviceSelection, &QPushButton::clicked, this,
            &MainMenuController::onButtonDeviceSelectionClickWithSender);
    connect(_ui->buttonExpanded, &QToolButton::clicked, this, &MainMenuController::onButtonExpandedWithSender);
    connect(_ui->buttonFinishUpdate, &QPushButton::clicked, this, &MainMenuController::onButtonFinishUpdateClick);
    // Hidden until showUnfinishedUpdate has found a record for the unit; otherwise the frame would
    // appear with no date or file in it.
    _ui->frameUnfinishedUpdate->hide();
}

// Covers a screen destroyed while still registered, that is without viewWillDisappear having run;
// after that method the id is empty and nothing is removed twice.
MainMenuController::~MainMenuController() {
    if (_runningObserver) RunningTasks::shared().removeObserver(*_runningObserver);
}

// The constructor takes no contexts; adopt receives them together with the new screen, so code
// that needs elementContext or environment belongs in viewDidLoad or later.
std::shared_ptr<MainMenuController> MainMenuController::create(std::shared_ptr<UIFlowContext> context,
                                                               std::shared_ptr<UIFlowElementContext> elementContext) {
    return adopt(new MainMenuController(), std::move(context), std::move(elementContext));
}

// These accessors hand out the form's own widgets. They are children of the screen, so a caller
// must neither delete them nor keep them longer than the screen.
QToolButton* MainMenuController::buttonBackup() const { return _ui->buttonBackup; }
QToolButton* MainMenuController::buttonFirmwareUpdate() const { return _ui->buttonFirmwareUpdate; }
QToolButton* MainMenuController::buttonBackupRestore() const { return _ui->buttonBackupRestore; }
QPushButton* MainMenuController::buttonDeviceSelection() const { return _ui->buttonDeviceSelection; }
QToolButton* MainMenuController::buttonExpanded() const { return _ui->buttonExpanded; }
QLabel* MainMenuController::labelVersion() const { return _ui->labelVersion; }
QLabel* MainMenuController::labelBackupTitle() const { return _ui->labelBackupTitle; }
QLabel* MainMenuController::labelBackupDescription() const { return _ui->labelBackupDescription; }
QLabel* MainMenuController::labelFirmwareUpdateTitle() const { return _ui->labelFirmwareUpdateTitle; }
QLabel* MainMenuController::labelFirmwareUpdateDescription() const { return _ui->labelFirmwareUpdateDescription; }
QLabel* MainMenuController::labelBackupRestoreTitle() const { return _ui->labelBackupRestoreTitle; }
QLabel* MainMenuController::labelBackupRestorDescription() const { return _ui->labelBackupRestorDescription; }
QWidget* MainMenuController::frameUnfinishedUpdate() const { return _ui->frameUnfinishedUpdate; }
QLabel* MainMenuController::labelUnfinishedUpdate() const { return _ui->labelUnfinishedUpdate; }
QPushButton* MainMenuController::buttonFinishUpdate() const { return _ui->buttonFinishUpdate; }

// Registers for the loss of the unit, then fills the screen for the first time. updateView runs
// before the status check because updateReasons falls back to the description texts that
// updateView sets.
void MainMenuController::viewDidLoad() {
    if (auto context = elementContext()) {
        QPointer<MainMenuController> self(this);
        // The closure is handed to the element context and may be called after the screen is gone,
        // hence the QPointer. Losing the unit takes the same way back as the device selection
        // button.
        context->addDeviceDisconnectedClosure([self] {
            if (!self) return;
            if (auto flow = self->flow()) flow->back(self.data());
        });
    }
    auto env = environment();
    _ui->labelVersion->setText(env ? env->versionText : QString());
    _ui->buttonExpanded->hide();
    updateView();
    checkFirmwareUpdateAvaible();
}

void MainMenuController::viewWillAppear() {
    // Back from another screen the head lines still name that screen; they are set again here.
    updateView();
    // The unit's status may have changed while another screen was shown, so the buttons are graded
    // again at every appearance and not just on load.
    checkFirmwareUpdateAvaible();
    startObservingLanguage();
    // The id doubles as the flag for being registered: a second appearance without a disappearance
    // in between adds no second observer.
    if (!_runningObserver) {
        QPointer<MainMenuController> self(this);
        _runningObserver = RunningTasks::shared().addObserver([self] {
            if (self) self->updateRunningTasks();
        });
    }
}

void MainMenuController::viewWillDisappear() {
    stopObservingLanguage();
    if (_runningObserver) RunningTasks::shared().removeObserver(*_runningObserver);
    // Emptied so that the next appearance registers again and the destructor doesn't remove an
    // observer that is already gone.
    _runningObserver.reset();
}

// Writes one line for each running task, on whichever unit it runs, and refreshes the notes when
// the text changed. Called by the observer while the screen is shown and by updateView.
void MainMenuController::updateRunningTasks() {
    QStringList lines;
    for (const auto& task : RunningTasks::shared().tasks()) {
        // Recovery is tested first because it runs with the kind Update: without that order,
        // finishing an interrupted update would be listed as an ordinary firmware update. A kind
        // not named here reads as a backup.
        const char* name = task.recovery                    ? "ZODIDU_Finish the update"
                           : task.kind == TaskKind::Restore ? "ZODIDU_Restore"
                           : task.kind == TaskKind::Update  ? "ZODIDU_Firmware-update"
                           : task.kind == TaskKind::Verify  ? "ZODIDU_Verify step"
                                                            : "ZODIDU_Backup";
        // The two-argument arg fills %1 and %2 at once, then each further arg takes the lowest
        // marker left, so the order of the calls must match the numbering. With stepIndex 1,
        // stepCount 5 and progress 0.42 the line says step 2 of 5 and 42 %.
        lines << L("ZODIDU_Still running: %1 on %2, step %3 of %4: %5, %6 %")
                     .arg(L(name), task.port.isEmpty() ? L("ZODIDU_Unknown") : task.port)
                     .arg(task.stepIndex + 1)
                     .arg(task.stepCount)
                     .arg(L(task.stepKey.isEmpty() ? QStringLiteral("ZODIDU_In progress") : task.stepKey))
                     .arg(uiLocale().toString(std::lround(task.progress * 100)));
    }
    // Compared before setText, since afterwards the old text is lost. The comparison keeps the
    // notes from being worked out again for a notification that changes nothing visible.
    const bool changed = _labelRunningTasks->text() != lines.join(QLatin1Char('\n'));
    _labelRunningTasks->setText(lines.join(QLatin1Char('\n')));
    _labelRunningTasks->setVisible(!lines.isEmpty());
    _labelRunningTasks->setAccessibleName(_labelRunningTasks->text());
    // A task that ended may have finished an update, or freed the unit for its note.
    if (changed) showUnfinishedUpdate();
}

// Sets every text in the current language, so it also serves a language change. The order matters
// towards the end: the descriptions must be set before updateReasons reads them.
void MainMenuController::updateView() {
    if (auto flow = this->flow()) {
        flow->setTitle(L("ZODIDU_Menu"));
        flow->setDescription(L("ZODIDU_Choose your next step"));
    }
    _ui->labelBackupTitle->setText(L("ZODIDU_Backup"));
    _ui->labelBackupDescription->setText(L("ZODIDU_Backup the [DEVICENAME] configuration to your computer"));
    _ui->labelFirmwareUpdateTitle->setText(L("ZODIDU_Firmware-update"));
    _ui->labelFirmwareUpdateDescription->setText(L("ZODIDU_Update your [DEVICENAME] to the newest firmware-version"));
    _ui->labelBackupRestoreTitle->setText(L("ZODIDU_Restore"));
    _ui->labelBackupRestorDescription->setText(L("ZODIDU_Restore a saved configuration on your [DEVICENAME]"));
    _ui->buttonDeviceSelection->setText(L("ZODIDU_Device selection"));
    const QColor gray = ScreenStyle::iconColor(this);
    // The buttons carry a glyph, so the task's name is passed along in words as well.
    IconFont::apply(_ui->buttonBackup, IconFont::Glyph::Backup, 50, gray, L("ZODIDU_Backup"), L("ZODIDU_Backup"));
    IconFont::apply(_ui->buttonBackupRestore, IconFont::Glyph::Restore, 50, gray, L("ZODIDU_Restore"),
                    L("ZODIDU_Restore"));
    IconFont::apply(_ui->buttonFirmwareUpdate, IconFont::Glyph::FirmwareUpdate, 50, gray, L("ZODIDU_Firmware-update"),
                    L("ZODIDU_Firmware-update"));
    IconFont::apply(_ui->buttonExpanded, IconFont::Glyph::Expanded, 16, gray, QStringLiteral("…"),
                    L("ZODIDU_Experimental options"));
    // These are the defaults; updateReasons replaces the description with the reason for a task
    // that the unit's status forbids.
    _ui->buttonBackup->setAccessibleDescription(_ui->labelBackupDescription->text());
    _ui->buttonBackupRestore->setAccessibleDescription(_ui->labelBackupRestorDescription->text());
    _ui->buttonFirmwareUpdate->setAccessibleDescription(_ui->labelFirmwareUpdateDescription->text());
    updateReasons();
    _ui->buttonFinishUpdate->setText(L("ZODIDU_Finish the update"));
    _buttonRestoreAgain->setText(L("ZODIDU_Restore again"));
    _buttonDismissRestore->setText(L("ZODIDU_Not now"));
    // Called directly although updateRunningTasks can call it too: that one does so only when its
    // own text changed, and with no task running before and after, the notes would keep their old
    // language.
    showUnfinishedUpdate();
    updateRunningTasks();
}

// Shows under each task why the unit's status forbids it. Without a status there is no reason to
// give, so the three labels are emptied and hidden.
void MainMenuController::updateReasons() {
    const TaskKind tasks[] = {TaskKind::Backup, TaskKind::Restore, TaskKind::Update};
    QToolButton* buttons[] = {_ui->buttonBackup, _ui->buttonBackupRestore, _ui->buttonFirmwareUpdate};
    QLabel* descriptions[] = {_ui->labelBackupDescription, _ui->labelBackupRestorDescription,
                              _ui->labelFirmwareUpdateDescription};
    for (int i = 0; i < 3; ++i) {
        const QString reason = _status ? UnitTexts::forbiddenReason(*_status, tasks[i]) : QString();
        _reasons[i]->setText(reason);
        _reasons[i]->setVisible(!reason.isEmpty());
        // A screen reader reads the button and not the label below it, so the reason takes the
        // place of the description there; once the reason is gone, the description returns.
        buttons[i]->setAccessibleDescription(reason.isEmpty() ? descriptions[i]->text() : reason);
    }
}

// Makes the title and description labels act as their task's button. It acts on the release of the
// left button, and going through click() gives the same path as a press on the button itself.
bool MainMenuController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        QToolButton* button = nullptr;
        if (watched == _ui->labelBackupTitle || watched == _ui->labelBackupDescription) button = _ui->buttonBackup;
        if (watched == _ui->labelBackupRestoreTitle || watched == _ui->labelBackupRestorDescription)
            button = _ui->buttonBackupRestore;
        if (watched == _ui->labelFirmwareUpdateTitle || watched == _ui->labelFirmwareUpdateDescription)
            button = _ui->buttonFirmwareUpdate;
        // For a disabled task the event isn't consumed but goes on to the base class, as does
        // every event that belongs to none of the six labels.
        if (button && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return FlowScreen::eventFilter(watched, event);
}

// Decides about both notes: it fills and shows the one for the unfinished update and then passes
// on whether the restore offer may appear. Call it after anything that changes the journal, the
// recovery choice, the notes or the running tasks.
void MainMenuController::showUnfinishedUpdate() {
    auto context = elementContext();
    auto device = context ? context->device() : nullptr;
    auto env = environment();
    // Without a device there is no record, so a set value also means that device isn't null; the
    // port lookup below relies on that.
    const auto unfinished = device ? TaskPreparation::unfinishedUpdate(device) : std::nullopt;
    // While the recovery itself runs the note would only invite a second one.
    const bool show =
        unfinished && !RunningTasks::shared().runningOn(QString::fromStdString(device->portName().value_or("")));
    if (show) {
        const QString date = uiLocale().toString(unfinished->started.toLocalTime(), QLocale::ShortFormat);
        // Three states matter: no choice means the backup kept by the update is used, a choice
        // with an empty file means firmware only, and a choice with a file names the backup to
        // restore instead.
        const auto choice = env ? env->notes->recoveryChoice(unfinished->id) : std::nullopt;
        // Only the file and the hash from the record are filled in, to ask the catalogue whether
        // that file is still the one the update kept.
        BackupCatalogueEntry kept;
        kept.file = unfinished->backupFile;
        kept.hash = unfinished->backupHash;
        // The note claims the configuration is kept only while the kept file still holds it.
        // clang-format off
        QString text;
        if (choice && choice->backupFile.isEmpty()) {
            text = L("ZODIDU_An update of this unit was interrupted on %1. It is to be finished without restoring the configuration.").arg(date);
        } else if (choice) {
            text = L("ZODIDU_An update of this unit was interrupted on %1. It is to be finished with the backup %2.")
                       .arg(date, QDir::toNativeSeparators(choice->backupFile));
        } else if (BackupCatalogue::state(kept) != BackupCatalogue::FileState::Intact) {
            text = L("ZODIDU_An update of this unit was interrupted on %1. The backup it kept, %2, is missing or was changed.")
                       .arg(date, QDir::toNativeSeparators(unfinished->backupFile));
        } else {
            text = L("ZODIDU_An update of this unit was interrupted on %@. Its configuration is kept in %@.");
            // This text marks its places with %@, which QString::arg doesn't know, so they are
            // replaced by hand from left to right: the first becomes the date, and the search then
            // finds the second for the file. A translation must therefore keep the date before the
            // file.
            text.replace(text.indexOf(QStringLiteral("%@")), 2, date);
            text.replace(text.indexOf(QStringLiteral("%@")), 2, QDir::toNativeSeparators(unfinished->backupFile));
        }
        // clang-format on
        _ui->labelUnfinishedUpdate->setText(text);
        _ui->frameUnfinishedUpdate->setAccessibleName(text);
    }
    // The offer below depends on the record and not on show: while the recovery runs this note is
    // hidden, yet the update is still unfinished and the restore offer has to stay away too.
    _ui->frameUnfinishedUpdate->setVisible(show);
    // Finishing the update restores the configuration itself: the restore's offer waits until then.
    showInterruptedRestore(!unfinished);
}

// Shows the offer to repeat an interrupted restore if allowed is true, the notes hold one for this
// unit and no task runs on its port. Reached through showUnfinishedUpdate, which knows whether an
// update has to be finished first.
void MainMenuController::showInterruptedRestore(bool allowed) {
    auto context = elementContext();
    auto device = context ? context->device() : nullptr;
    auto env = environment();
    const QString port = TaskPreparation::unitPort(device);
    // The note is looked up by serial and port together, as the two button handlers do. It can
    // only be set when device isn't null, so the port lookup after it needs no check of its own.
    const auto restore =
        device && env ? env->notes->interruptedRestore(TaskPreparation::unitSerial(device), port) : std::nullopt;
    // While a task runs on the unit the offer waits: it would only be refused.
    const bool show = allowed && restore &&
                      !RunningTasks::shared().runningOn(QString::fromStdString(device->portName().value_or("")));
    if (show) {
        // clang-format off
        _labelInterruptedRestore->setText(
            L("ZODIDU_The restore of %1 to this unit was interrupted on %2. Its configuration may be partly written: restore the backup again.")
                .arg(QDir::toNativeSeparators(restore->backupFile),
                     uiLocale().toString(restore->when, QLocale::ShortFormat)));
        // clang-format on
        _frameInterruptedRestore->setAccessibleName(_labelInterruptedRestore->text());
    }
    _frameInterruptedRestore->setVisible(show);
}

// Switches each task's button together with its two labels. The labels are clickable through
// eventFilter, so their cursor has to follow as well: a hand over a disabled row would promise a
// click that does nothing.
void MainMenuController::setTaskButtons(bool backup, bool restore, bool update) {
    for (auto [label, enabled] :
         {std::pair{_ui->labelBackupTitle, backup}, std::pair{_ui->labelBackupDescription, backup},
          std::pair{_ui->labelBackupRestoreTitle, restore}, std::pair{_ui->labelBackupRestorDescription, restore},
          std::pair{_ui->labelFirmwareUpdateTitle, update}, std::pair{_ui->labelFirmwareUpdateDescription, update}})
        label->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    _ui->buttonBackup->setEnabled(backup);
    _ui->labelBackupTitle->setEnabled(backup);
    _ui->labelBackupDescription->setEnabled(backup);
    _ui->buttonBackupRestore->setEnabled(restore);
    _ui->labelBackupRestoreTitle->setEnabled(restore);
    _ui->labelBackupRestorDescription->setEnabled(restore);
    _ui->buttonFirmwareUpdate->setEnabled(update);
    _ui->labelFirmwareUpdateTitle->setEnabled(update);
    _ui->labelFirmwareUpdateDescription->setEnabled(update);
}

void MainMenuController::backToDeviceSelection() {
    // Not from inside the appearance of this very screen: the container finishes showing it first.
    QPointer<MainMenuController> self(this);
    // A zero delay runs the step back once control has returned to the event loop. With this as
    // the context object, the timer is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        if (auto flow = self->flow()) flow->back(self.data());
    });
}

// Grades the unit's status and sets the buttons and reasons from it. Without a device or its info
// nothing can be graded, so the three tasks are switched off and the screen returns to the device
// selection.
void MainMenuController::checkFirmwareUpdateAvaible() {
    auto context = elementContext();
    auto device = context ? context->device() : nullptr;
    if (!device) {
        UI_LOG_ERROR("checkFirmwareUpdateAvaible()", "Device is not definde");
        _status.reset();
        setTaskButtons(false, false, false);
        updateReasons();
        backToDeviceSelection();
        return;
    }
    auto info = device->info();
    if (!info) {
        UI_LOG_ERROR("checkFirmwareUpdateAvaible()",
                     "Device info is not definde on port " + device->portName().value_or("nil"));
        setTaskButtons(false, false, false);
        backToDeviceSelection();
        return;
    }
    const DeviceStatus status = info->deviceStatus();
    // Stored before updateReasons, which reads the member; updateView uses it again later to give
    // the reasons in another language without asking the unit.
    _status = status;
    updateReasons();
    // Each task is graded by itself, so a status may forbid one and allow another: a unit can, for
    // example, be open to an update while its backup row is disabled and shows the reason.
    setTaskButtons(gradeAllows(status, TaskKind::Backup), gradeAllows(status, TaskKind::Restore),
                   gradeAllows(status, TaskKind::Update));
}

// The common start of the three tasks: it needs a main flow around this screen and a free unit,
// otherwise the click has no effect here. The task flow gets the main flow's element context and
// container, so it works on the same unit in the same window.
template <class TaskFlow>
void MainMenuController::startTask() {
    auto main = std::dynamic_pointer_cast<UIMainFlow>(flow());
    if (!main || !unitIsFree()) return;
    auto task = TaskFlow::create(main->elementContext(), main->containerController(), main);
    // The running flow before its first screen appears: that screen is then the current one.
    main->setActiveSubNavigation(task);
    task->start();
}

void MainMenuController::onButtonBackupClickWithSender() { startTask<BackupFlow>(); }
void MainMenuController::onButtonRestoreClickWithSender() { startTask<RestoreFlow>(); }
void MainMenuController::onButtonUpdateClickWithSender() { startTask<UpdateFlow>(); }

namespace {

// A failure that lies with the backup to restore, not with the image or the journal: another
// backup, or none, is a way on.
bool backupProblem(const ErrorPtr& error) {
    // Any error of the backup file itself counts. Of the input errors only the listed kinds do;
    // the rest, and any other type of error, would remain with a different backup, so they end in
    // a plain message.
    if (dynamic_cast<const BackupFileError*>(error.get())) return true;
    const auto* input = dynamic_cast<const TaskInputError*>(error.get());
    if (!input) return false;
    switch (input->kind()) {
        case TaskInputError::Case::BackupMissing:
        case TaskInputError::Case::KeptBackupChanged:
        case TaskInputError::Case::NotRegularFile:
        case TaskInputError::Case::InputTooLarge:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Finds a backup of this unit that can stand in for the unusable ones, which are given as absolute
// paths. It walks the catalogue from its last entry back and returns the first match, or nothing
// without a device or a match.
std::optional<BackupCatalogueEntry> MainMenuController::otherBackupOfUnit(const QStringList& unusable) const {
    auto context = elementContext();
    auto device = context ? context->device() : nullptr;
    if (!device) return std::nullopt;
    const QString serial = TaskPreparation::unitSerial(device);
    const QString port = TaskPreparation::unitPort(device);
    const auto entries = BackupCatalogue().load().entries;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // A unit with a serial matches by serial alone, whatever port it was on. One without
        // matches by port, and only entries that have no serial either, so a backup of a known
        // other unit on the same port isn't taken for its own.
        const bool ofUnit = serial.isEmpty() ? it->serial.isEmpty() && it->port == port : it->serial == serial;
        if (!ofUnit || unusable.contains(QFileInfo(it->file).absoluteFilePath())) continue;
        // A listed file may have been deleted or altered since, so an entry that isn't intact is
        // passed over and the search goes on to an older one.
        if (BackupCatalogue::state(*it) == BackupCatalogue::FileState::Intact) return *it;
    }
    return std::nullopt;
}

// Asks how to go on when the backup for the recovery can't be used: another known backup, a file
// picked by the user, or firmware only. Cancel stores nothing, so the note and the earlier choice
// stay as they were.
void MainMenuController::offerWaysOn(const UpdateRecord& record, const ErrorPtr& error) {
    auto env = environment();
    if (!env || !env->dialogs) return;
    const auto choice = env->notes->recoveryChoice(record.id);
    // Both the backup kept by the update and one chosen earlier are ruled out. Otherwise a chosen
    // file that failed would be proposed again at once.
    QStringList unusable{QFileInfo(record.backupFile).absoluteFilePath()};
    if (choice && !choice->backupFile.isEmpty()) unusable << QFileInfo(choice->backupFile).absoluteFilePath();
    const auto other = otherBackupOfUnit(unusable);
    const QString cause = ErrorTexts::forError(error).joined();
    DialogPresenterInterface::Alert alert;
    alert.style = DialogPresenterInterface::AlertStyle::Warning;
    // clang-format off
    alert.message = L("ZODIDU_The interrupted update can not be finished.") + QStringLiteral("\n\n") +
                    (cause.isEmpty() ? L("ZODIDU_An error has occurred. Please try again.") : cause) + QStringLiteral("\n\n") +
                    L("ZODIDU_Choose another backup of this unit to restore after the firmware, or finish the firmware without restoring the configuration.");
    if (other)
        alert.message += QStringLiteral("\n") + L("ZODIDU_The newest other backup of this unit is %1, made on %2.")
                                                     .arg(QDir::toNativeSeparators(other->file), uiLocale().toString(other->date.toLocalTime(), QLocale::ShortFormat));
    // clang-format on
    alert.buttons = {L("ZODIDU_Cancel")};
    if (other) alert.buttons << L("ZODIDU_Restore the newest");
    alert.buttons << L("ZODIDU_Choose a backup file...") << L("ZODIDU_Finish without a restore");
    // The indexes follow the button list. With another backup it is Cancel 0, newest 1, file 2, no
    // restore 3; without one it is Cancel 0, file 1, no restore 2, and useOther is -1 to match no
    // button. A new button must be added in both places.
    const int useOther = other ? 1 : -1;
    const int chooseFile = other ? 2 : 1;
    const int withoutRestore = chooseFile + 1;
    // The answer comes later, so the closure takes copies of the id, folder and file instead of
    // referring to record, which belongs to the caller.
    QPointer<MainMenuController> self(this);
    const QString id = record.id;
    const QString folder = QFileInfo(record.backupFile).absolutePath();
    const QString otherFile = other ? other->file : QString();
    env->dialogs->showAlert(this, alert,
                            [self, id, folder, otherFile, useOther, chooseFile, withoutRestore](int button) {
                                // The user may have left this screen while the question was open;
                                // an answer then must not start anything.
                                if (!self || !self->isShownScreen()) return;
                                if (button == useOther) return self->finishUpdateWith(id, {otherFile});
                                // The empty file name is the stored form of firmware only;
                                // onButtonFinishUpdateClick and showUnfinishedUpdate both read it
                                // that way.
                                if (button == withoutRestore) return self->finishUpdateWith(id, {QString()});
                                if (button != chooseFile) return;
                                auto env = self->environment();
                                if (!env || !env->dialogs) return;
                                DialogPresenterInterface::FileRequest request;
                                request.kind = DialogPresenterInterface::FileRequest::Kind::Open;
                                request.allowedType = QStringLiteral("k4t9");
                                request.currentPath = folder + QLatin1Char('/');
                                // Choosing a file is a second wait, so the screen is checked
                                // again. No path means the dialog was cancelled, and nothing is
                                // stored.
                                env->dialogs->chooseFile(self, request, [self, id](const std::optional<QString>& path) {
                                    if (self && path && self->isShownScreen()) self->finishUpdateWith(id, {*path});
                                });
                            });
}

// Stores the choice and runs the finish again from the start, so the new backup goes through the
// same checks. If it fails too, offerWaysOn asks once more, now with that file ruled out as well.
void MainMenuController::finishUpdateWith(const QString& updateId, const UnitNotes::RecoveryChoice& choice) {
    auto env = environment();
    if (!env) return;
    // Chosen once: the note no longer claims the kept backup, and the question names the choice.
    env->notes->chooseRecovery(updateId, choice);
    showUnfinishedUpdate();
    onButtonFinishUpdateClick();
}

// Prepares the recovery of an interrupted update, asks for confirmation and then starts it. All
// the inputs are checked before the question, so the user isn't asked to confirm a run that can't
// begin.
void MainMenuController::onButtonFinishUpdateClick() {
    auto context = elementContext();
    auto device = context ? context->device() : nullptr;
    auto env = environment();
    if (!device || !env || !unitIsFree()) return;
    const auto unfinished = TaskPreparation::unfinishedUpdate(device);
    // The record may be gone since the note was drawn; refreshing the note then hides it instead
    // of leaving a button that does nothing.
    if (!unfinished) return showUnfinishedUpdate();
    // A copy, because a chosen backup changes its file, hash and layout for this run only. The
    // unchanged record in unfinished is still needed by offerWaysOn.
    UpdateRecord record = *unfinished;
    const auto choice = env->notes->recoveryChoice(record.id);
    const bool firmwareOnly = choice && choice->backupFile.isEmpty();
    if (choice && !firmwareOnly) {
        // Another backup in place of the lost one: migrated from the layout it was read with.
        record.backupFile = QFileInfo(choice->backupFile).absoluteFilePath();
        const auto hash = BackupCatalogue::hashLineOfFile(record.backupFile);
        // A file whose hash can't be read leaves an empty one here, replacing the hash of the kept
        // backup: that one belongs to a different file and must not stay beside the new path.
        record.backupHash = hash.value_or(QString());
        ConfigurationLoader loader(env->resourceDirectory);
        // The layout from the journal describes the kept backup. It is replaced only if the origin
        // of the chosen file can be told from its hash; otherwise the recorded layout stays.
        if (auto origin = TaskPreparation::restoreOriginOfHash(hash, loader); origin.ok())
            record.layout = origin.value().layout;
    }
    TaskRun::Setup setup;
    setup.kind = TaskKind::Update;
    setup.recovery = record;
    setup.file = record.backupFile;
    setup.choices.firmwareOnly = firmwareOnly;
    setup.resourceDirectory = env->resourceDirectory;
    auto languages = env->languages;
    // The closure holds its own copy of languages and doesn't touch the screen, so the run can ask
    // for texts after the menu is gone. Without languages the key itself is the text.
    setup.text = [languages](const std::string& key) {
        return languages ? languages->localizedText(QString::fromStdString(key)).toStdString() : key;
    };
    auto run = TaskRun::create(std::move(setup));
    auto ready = run->prepare();
    // Only a failure of prepare is sorted this way, before the unit is attached. The unchanged
    // record is passed on, since offerWaysOn adds the chosen file to the unusable ones by itself.
    if (!ready.ok() && backupProblem(ready.error())) {
        UI_LOG_ERROR("onButtonFinishUpdateClick()", "Recovery backup can not be used " + describe(ready.error()));
        return offerWaysOn(*unfinished, ready.error());
    }
    // Attached only after prepare succeeded. The result goes into the same variable, so the check
    // below handles a failure of either step; a unit without info is attached with the status
    // Invalid.
    if (ready.ok()) {
        const auto info = device->info();
        ready = run->attach(device, info ? info->deviceStatus() : DeviceStatus::Invalid,
                            TaskPreparation::unitPort(device).toStdString());
    }
    if (!ready.ok()) {
        UI_LOG_ERROR("onButtonFinishUpdateClick()", "Recovery inputs can not be used " + describe(ready.error()));
        // The cause in words; the technical text stays in the log.
        const QString cause = ErrorTexts::forError(ready.error()).joined();
        if (env->dialogs)
            env->dialogs->showAlert(
                this,
                {DialogPresenterInterface::AlertStyle::Warning,
                 L("ZODIDU_The interrupted update can not be finished.") + QStringLiteral("\n\n") +
                     (cause.isEmpty() ? L("ZODIDU_An error has occurred. Please try again.") : cause),
                 {L("ZODIDU_Okay")}},
                [](int) {});
        return;
    }
    // Asked first, naming the unit, the image and the backup restored (or that none is).
    const QString unit = UnitTexts::identity(*device, env->deviceConnectionManager.get());
    const QString image = UnitTexts::targetFirmware(env->resourceDirectory);
    // Used in two of the three messages, as firmware only names no backup. The values go into one
    // arg call together, so a path that happens to contain %1 or %2 isn't taken for a marker and
    // replaced.
    const QString backup = QDir::toNativeSeparators(record.backupFile);
    // One line each: the translation test reads the keys from the source.
    // clang-format off
    const QString message =
        firmwareOnly ? L("ZODIDU_Finish the interrupted update of the unit %1 without a restore? The firmware %2 is written again; no configuration is restored, so check the unit's settings afterwards.").arg(unit, image)
        : choice     ? L("ZODIDU_Finish the interrupted update of the unit %1? The firmware %2 is written again, then the backup %3 is restored.").arg(unit, image, backup)
                     : L("ZODIDU_Finish the interrupted update of the unit %1? The firmware %2 is written again, then the configuration kept in %3 is restored.").arg(unit, image, backup);
    // clang-format on
    QPointer<MainMenuController> self(this);
    env->dialogs->showAlert(
        this,
        {DialogPresenterInterface::AlertStyle::Warning, message, {L("ZODIDU_Cancel"), L("ZODIDU_Finish the update")}},
        [self, run, device, firmwareOnly](int button) {
            // Button 1 is the one that finishes the update; 0 is Cancel and drops the prepared run
            // with this closure.
            if (!self || button != 1) return;
            auto context = self->elementContext();
            // Everything checked before the question is checked again, because the unit may have
            // been unplugged, exchanged or put to work meanwhile. The device has to be the very
            // one the run was attached to.
            if (!context || context->device() != device || !self->isShownScreen() || !self->unitIsFree()) return;
            context->setProcess(run->process());
            auto main = std::dynamic_pointer_cast<UIMainFlow>(self->flow());
            if (!main) return;
            auto task = RecoverFlow::create(main->elementContext(), main->containerController(), main, firmwareOnly);
            // The flow gets the run that was prepared and confirmed before it starts, so it
            // carries out what the message described and doesn't build a run of its own.
            task->setRun(run);
            main->setActiveSubNavigation(task);
            task->start();
        });
}

// Opens the restore flow and fills in the backup whose restore was interrupted. The note is read
// again at the click; if it is gone, the frames are refreshed and nothing starts.
void MainMenuController::onButtonRestoreAgainClick() {
    auto context = elementContext();
    auto device = context ? context->device() : nullptr;
    auto env = environment();
    auto main = std::dynamic_pointer_cast<UIMainFlow>(flow());
    if (!device || !env || !main || !isShownScreen()) return;
    const auto restore =
        env->notes->interruptedRestore(TaskPreparation::unitSerial(device), TaskPreparation::unitPort(device));
    if (!restore) return showUnfinishedUpdate();
    if (!unitIsFree()) return;
    auto task = RestoreFlow::create(main->elementContext(), main->containerController(), main);
    main->setActiveSubNavigation(task);
    task->start();
    // The same backup, checked and confirmed as any restore is.
    if (auto* screen = dynamic_cast<RestorePathViewController*>(task->activeElement().get())) {
        screen->textFieldStoragePath()->setText(QDir::toNativeSeparators(restore->backupFile));
        // Pressing next in code keeps the usual checks in the path: a backup that was moved or
        // changed meanwhile is met there as with a path typed in.
        screen->onNextClickWithSender();
    }
}

// Forgets the interrupted restore under the same serial and port it is looked up with, so the
// refresh after it no longer finds a note and hides the offer. The backup file isn't touched here.
void MainMenuController::onButtonDismissRestoreClick() {
    auto context = elementContext();
    auto device = context ? context->device() : nullptr;
    if (auto env = environment(); env && device)
        env->notes->forgetInterruptedRestore(TaskPreparation::unitSerial(device), TaskPreparation::unitPort(device));
    showUnfinishedUpdate();
}

void MainMenuController::onButtonDeviceSelectionClickWithSender() {
    if (auto flow = this->flow()) flow->back(this);
}

// The unit may be in another state after the experimental options, so the callback grades it again
// and updates the buttons.
void MainMenuController::onButtonExpandedWithSender() {
    QPointer<MainMenuController> self(this);
    ExperimentelViewController::present(this, environment(), [self] {
        if (self) self->checkFirmwareUpdateAvaible();
    });
}

}  // namespace palmora
