#include "UI/Flow/ProcessController.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "Diagnostics/DiagnosticReport.h"
#include "Support/AppLogger.h"
#include "Support/Cancellation.h"
#include "Support/Dispatch.h"
#include "Support/FatalStop.h"
#include "Tasks/BackupCatalogue.h"
#include "Tasks/TaskPreparation.h"
#include "UI/Announcer.h"
#include "UI/ErrorTexts.h"
#include "UI/Flow/UIFlowNavigation.h"
#include "UI/Flow/UIMenuItemFlow.h"
#include "UI/LayoutTexts.h"
#include "UI/Localized.h"
#include "UI/RecentLog.h"
#include "UI/RunningTasks.h"
#include "UI/ScreenStyle.h"
#include "UI/UiLog.h"
#include "ui_Process.h"

namespace palmora {

namespace {
constexpr int kProgressSteps = 1000;  // the bar's integer range standing for 0.0 ... 1.0
constexpr int kLogLinesInDetails = 40;
// The main window's command that saves a diagnostic report; the details offer it when it exists.
const char* const kReportActionName = "saveDiagnosticReport";

QString stepName(ProcessController::Step step) { return TaskProgress::stepName(step); }

// One line: the translation test reads the keys from the source.
// clang-format off
const char* const kCancelWhileWriting = "ZODIDU_Cancel is not possible while the unit is being written: it could be left unusable.";
// clang-format on
}  // namespace

const char* ProcessController::stepKey(Step step) {
    switch (step) {
        case Step::Backup:
            return "ZODIDU_Backup step";
        case Step::Firmware:
            return "ZODIDU_Firmware step";
        case Step::Restore:
            return "ZODIDU_Restore step";
        case Step::Clock:
            return "ZODIDU_Clock step";
        case Step::Verify:
            return "ZODIDU_Verify step";
    }
    return "ZODIDU_Backup step";
}

ProcessController::ProcessController(TaskKind task, bool recovery, bool firmwareOnly, QWidget* parent)
    : FlowScreen(parent),
      _ui(std::make_unique<Ui::Process>()),
      _task(recovery ? TaskKind::Update : task),
      _recovery(recovery),
      // A recovery without a backup writes the firmware and sets the clock, nothing else.
      _progress(recovery && firmwareOnly ? std::vector<Step>{Step::Firmware, Step::Clock}
                                         : TaskProgress::stepsOf(task, recovery)) {
    _ui->setupUi(this);
    ScreenStyle::prepareButtons(this);
    LayoutTexts::adopt(this);
    _ui->progressView->setRange(0, kProgressSteps);
    Announcer::markAnnouncing(_ui->labelState);
    _ui->labelNote->hide();
    _ui->labelWarning->hide();
    QFont bold = _ui->labelWarning->font();
    bold.setBold(true);
    _ui->labelWarning->setFont(bold);
    _ui->buttonDetails->hide();
    _ui->textDetails->hide();
    _ui->buttonSaveReport->hide();
    _ui->buttonShowFile->hide();
    _ui->labelCancelReason->hide();
    _ui->labelCancelReason->setForegroundRole(QPalette::PlaceholderText);
    // Small enough that the cause and the unit's state above it keep their lines at the window's
    // minimum size; the text scrolls.
    _ui->textDetails->setMinimumHeight(fontMetrics().height() * 4);
    connect(_ui->buttonFinished, &QPushButton::clicked, this, &ProcessController::onFinishedClick);
    connect(_ui->buttonCancel, &QPushButton::clicked, this, &ProcessController::onCancelClick);
    connect(_ui->buttonDetails, &QToolButton::toggled, this, [this](bool open) {
        _ui->buttonDetails->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        _ui->textDetails->setVisible(open);
    });
    connect(_ui->buttonSaveReport, &QPushButton::clicked, this, &ProcessController::saveReport);
    connect(_ui->buttonShowFile, &QPushButton::clicked, this, [this] {
        auto env = environment();
        if (!env || !env->dialogs || _runFile.isEmpty() || env->dialogs->showInFolder(_runFile)) return;
        // No file manager took it: the folder is named, so that the user can go there.
        const QString folder = QDir::toNativeSeparators(QFileInfo(_runFile).absolutePath());
        // clang-format off
        env->dialogs->showAlert(this, {DialogPresenterInterface::AlertStyle::Informational,
                                       L("ZODIDU_No file manager could be opened. The backup is in the folder %@.").replace(QStringLiteral("%@"), folder),
                                       {L("ZODIDU_Okay")}}, [](int) {});
        // clang-format on
    });
}

// Defined here because the header only forward-declares Ui::Process, and the unique_ptr needs the
// complete type to delete it.
ProcessController::~ProcessController() = default;

std::shared_ptr<ProcessController> ProcessController::create(std::shared_ptr<UIFlowContext> context,
                                                             std::shared_ptr<UIFlowElementContext> elementContext,
                                                             TaskKind task, bool recovery, bool firmwareOnly) {
    return adopt(new ProcessController(task, recovery, firmwareOnly), std::move(context), std::move(elementContext));
}

QProgressBar* ProcessController::progressView() const { return _ui->progressView; }
QLabel* ProcessController::labelState() const { return _ui->labelState; }
QPushButton* ProcessController::buttonFinished() const { return _ui->buttonFinished; }
QPushButton* ProcessController::buttonCancel() const { return _ui->buttonCancel; }
QLabel* ProcessController::labelCancelReason() const { return _ui->labelCancelReason; }
QLabel* ProcessController::labelNote() const { return _ui->labelNote; }
QLabel* ProcessController::labelSteps() const { return _ui->labelSteps; }
QLabel* ProcessController::labelStep() const { return _ui->labelStep; }
QLabel* ProcessController::labelWarning() const { return _ui->labelWarning; }
QToolButton* ProcessController::buttonDetails() const { return _ui->buttonDetails; }
QPlainTextEdit* ProcessController::textDetails() const { return _ui->textDetails; }
QPushButton* ProcessController::buttonSaveReport() const { return _ui->buttonSaveReport; }
QPushButton* ProcessController::buttonShowFile() const { return _ui->buttonShowFile; }

// Stays disabled until processFinished or processFinishedWithError enables it, so the flow cannot
// be continued from this button during a run.
void ProcessController::viewDidLoad() { _ui->buttonFinished->setEnabled(false); }

void ProcessController::viewWillAppear() {
    // Sets the texts anew on each appearance, since the language is observed only between
    // viewWillAppear and viewWillDisappear.
    updateVeiw();
    startObservingLanguage();
}

void ProcessController::viewWillDisappear() { stopObservingLanguage(); }

void ProcessController::languageDidChange() {
    updateVeiw();
    // The buttons' texts come from the layout; they follow the language as well.
    LayoutTexts::apply(_ui->buttonCancel);
    LayoutTexts::apply(_ui->buttonFinished);
    // No report follows a failure, so its line and the note follow the language here.
    if (_failed) _ui->labelState->setText(L("ZODIDU_An error has occurred. Please try again."));
    // The note is built from the stored error and backup path, not from its old text, so it can be
    // rebuilt in the new language.
    updateNote();
}

void ProcessController::updateVeiw() {
    // The head line tells whether the task is still running.
    const char* description = !_ended ? "ZODIDU_In process" : _failed ? "ZODIDU_Not completed" : "ZODIDU_Completed";
    // A screen left while its run goes on leaves the window's head lines to the screen shown now.
    if (auto flow = this->flow(); flow && isCurrentScreen()) {
        flow->setTitle(L("ZODIDU_Process"));
        flow->setDescription(L(description));
    }
    _ui->labelCancelReason->setText(L(kCancelWhileWriting));
    _ui->labelWarning->setText(_task == TaskKind::Backup
                                   ? L("ZODIDU_Do not unplug the unit until the task has ended.")
                                   : L("ZODIDU_Do not unplug the unit while it is being written."));
    _ui->buttonDetails->setText(L("ZODIDU_Details"));
    _ui->buttonSaveReport->setText(L("ZODIDU_Save diagnostic report..."));
    _ui->buttonShowFile->setText(L("ZODIDU_Show in folder"));
    _ui->textDetails->setAccessibleName(L("ZODIDU_Details"));
    updateSteps();
    updateStepLine();
}

void ProcessController::viewDidAppear() {
    auto context = elementContext();
    auto process = context ? context->process() : nullptr;
    if (!process) fatalStop("Missing porcess for element context!");
    // The same stored process is started once, however often the screen appears.
    if (_startedProcess.lock() == process) return;
    // The one place a task starts: a unit that runs one already gets no second, whoever asked.
    auto device = context->device();
    const QString port = device ? QString::fromStdString(device->portName().value_or("")) : QString();
    const auto task = RunningTasks::shared().begin(port, _task, process->writesToUnit(), _recovery);
    if (!task) {
        refuseSecondTask();
        return;
    }
    _runningTask = task;
    RecentLog::install();
    _startedProcess = process;
    _startedAt = QDateTime::currentDateTime();
    _failed = false;
    _ended = false;
    _failure.reset();
    _leftIn = UnitState::Unknown;
    showKeptBackup(QString());
    _stateReported = false;
    Announcer::quiet(_ui->labelState);
    _ui->labelState->setAccessibleDescription(QString());
    _ui->progressView->setRange(0, kProgressSteps);
    _ui->buttonFinished->setEnabled(false);
    _ui->buttonDetails->setChecked(false);
    _ui->buttonDetails->hide();
    _ui->buttonSaveReport->hide();
    _ui->buttonShowFile->hide();
    _runFile = _task == TaskKind::Backup ? context->filePath().value_or(QString()) : QString();
    // Known now: once the cable is pulled the unit's serial number can no longer be read.
    _unit = {TaskPreparation::unitSerial(device),
             TaskPreparation::unitPort(device),
             _task == TaskKind::Restore && !_recovery ? context->filePath().value_or(QString()) : QString(),
             {}};
    _ui->labelWarning->show();
    enterStep(0);
    showState({});
    updateVeiw();

    // The callbacks keep the screen's flow (and with it the screen) until the process has ended,
    // so that a failure still reaches the flow after the user has left it.
    QPointer<ProcessController> self(this);
    auto keepFlow = flow();
    // Known until the run ends, also when its screen was left: quitting asks about it and the
    // main menu shows it and starts no second task on the unit.
    updateWriting();
    // The flow's run settles its file when the process ends, whether or not the screen still stands.
    auto menuFlow = std::dynamic_pointer_cast<UIMenuItemFlow>(keepFlow);
    TaskRunPtr run = menuFlow && menuFlow->run() && menuFlow->run()->process() == process ? menuFlow->run() : nullptr;
    if (run) RunningTasks::shared().setAbandon(*task, [run] { run->finish(std::make_shared<CancellationError>()); });
    process->startAsync(
        [self](double fraction) {
            postToMain([self, fraction] {
                if (self) self->showProgress(fraction);
            });
        },
        [self](const ProcessState& state) {
            postToMain([self, state] {
                if (!self) return;
                self->_stateReported = true;
                self->showState(state);
            });
        },
        [self, keepFlow, task = *task, run, device = context->device(),
         file = context->filePath()](const ErrorPtr& error) {
            // Kept for a later diagnostic report.
            QJsonObject result{{"ok", !error}, {"file", file.value_or(QString())}};
            if (error) result["error"] = QString::fromStdString(describe(error));
            DiagnosticReport::recordLastResult(
                result, device ? std::optional(DiagnosticReport::describeUnit(*device)) : std::nullopt);
            postToMain([self, keepFlow, error, task, run] {
                TaskRun::Outcome outcome;
                if (run) outcome = run->finish(error);
                const bool notCatalogued = outcome.catalogued == false;
                // Known before the task's end reaches the main menu, which then offers it.
                if (self) self->noteRestoreOutcome(error);
                RunningTasks::shared().end(task);
                if (!self) return;
                self->_runningTask.reset();
                if (notCatalogued)
                    self->_notCatalogued = run->setup().choices.cataloguePath.value_or(BackupCatalogue::defaultPath());
                self->_leftIn = outcome.unit;
                if (error) {
                    self->processFinishedWithError(error);
                } else {
                    self->processFinished();
                }
                self->updateNote();
            });
        });
}

void ProcessController::enterStep(int index) {
    _progress.enterStep(index);
    showStepEntered();
}

void ProcessController::showStepEntered() {
    _ui->progressView->setValue(0);
    updateSteps();
    updateStepLine();
    updateWriting();
}

bool ProcessController::stepWrites() const {
    if (_task == TaskKind::Backup || _task == TaskKind::Verify) return false;
    const Step step = _progress.currentStep();
    return step == Step::Firmware || step == Step::Restore;
}

bool ProcessController::writesUnitNow() const { return !_ended && _runningTask && stepWrites(); }

QString ProcessController::interruptedWriteText() const {
    // The run may have failed a moment before the unplug reached the screens.
    const bool cut = writesUnitNow() || (_failed && stepWrites());
    return cut ? unitStateAfterFailure(_task, _progress.currentStep(), _keptBackup) : QString();
}

void ProcessController::updateWriting() {
    const bool writing = writesUnitNow();
    if (_runningTask) {
        auto& tasks = RunningTasks::shared();
        tasks.setWriting(*_runningTask, writing, writing && _progress.currentStep() == Step::Firmware);
        tasks.setProgress(*_runningTask, _progress.current(), static_cast<int>(_progress.steps().size()),
                          QString::fromLatin1(stepKey(_progress.currentStep())), _progress.fraction());
    }
    // Leaving now would leave the unit half written; the reason stands where the button is.
    _ui->buttonCancel->setEnabled(!writing);
    _ui->labelCancelReason->setVisible(writing);
    _ui->buttonCancel->setAccessibleDescription(writing ? _ui->labelCancelReason->text() : QString());
}

void ProcessController::refuseSecondTask() {
    auto flow = this->flow();
    if (auto menuFlow = std::dynamic_pointer_cast<UIMenuItemFlow>(flow)) menuFlow->releaseRunTarget();
    unitIsFree();
    if (flow) flow->leave(true);
}

void ProcessController::showProgress(double fraction) {
    if (_ended) return;
    const int before = _progress.current();
    if (!_progress.progress(fraction)) return;
    if (_progress.current() != before) {
        showStepEntered();
        return;
    }
    _ui->progressView->setValue(static_cast<int>(std::lround(_progress.fraction() * kProgressSteps)));
    updateStepLine();
    if (_runningTask)
        RunningTasks::shared().setProgress(*_runningTask, _progress.current(),
                                           static_cast<int>(_progress.steps().size()),
                                           QString::fromLatin1(stepKey(_progress.currentStep())), _progress.fraction());
}

void ProcessController::followState(ProcessStep reported) {
    if (_progress.followState(reported)) showStepEntered();
}

void ProcessController::updateSteps() {
    QStringList parts;
    const auto& steps = _progress.steps();
    const int current = _progress.current();
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
        const QString name = QStringLiteral("%1. %2").arg(i + 1).arg(stepName(steps[i]).toHtmlEscaped());
        const bool done = i < current || (_ended && !_failed);
        if (i == current && !(_ended && !_failed)) {
            parts << QStringLiteral("<b>▶ %1</b>").arg(name);
        } else {
            parts << (done ? QStringLiteral("✓ %1").arg(name) : name);
        }
    }
    _ui->labelSteps->setText(parts.join(QStringLiteral("&nbsp;&nbsp;›&nbsp;&nbsp;")));
    _ui->labelSteps->setAccessibleName(
        L("ZODIDU_Step %1 of %2: %3").arg(current + 1).arg(steps.size()).arg(stepName(steps[current])));
}

QString ProcessController::timeLeftText(double seconds) { return TaskProgress::timeLeftText(seconds); }

void ProcessController::updateStepLine() {
    const auto& steps = _progress.steps();
    if (steps.empty()) return;
    // A finished task needs no step line; a failed one keeps the step it stopped in.
    if (_ended && !_failed) {
        _ui->labelStep->clear();
        _ui->progressView->setAccessibleDescription(QString());
        updateProgressName();
        return;
    }
    const int current = _progress.current();
    QString line = L("ZODIDU_Step %1 of %2: %3").arg(current + 1).arg(steps.size()).arg(stepName(steps[current]));
    if (!_ended) {
        line +=
            QStringLiteral(" — ") + uiLocale().toString(std::lround(_progress.fraction() * 100)) + QStringLiteral(" %");
        // The rate measured in this step, once enough of it has passed to mean something.
        if (const auto left = _progress.secondsLeft()) line += QStringLiteral(", ") + timeLeftText(*left);
    }
    _ui->labelStep->setText(line);
    _ui->progressView->setAccessibleDescription(line);
    updateProgressName();
}

void ProcessController::updateProgressName() {
    // The bar is named by the step and what it does now; once the task has ended, by its outcome.
    const auto& steps = _progress.steps();
    const int current = _progress.current();
    const QString head =
        _ended ? L(_failed ? "ZODIDU_Not completed" : "ZODIDU_Completed")
               : L("ZODIDU_Step %1 of %2: %3").arg(current + 1).arg(steps.size()).arg(stepName(steps[current]));
    const QString state = _ui->labelState->text();
    _ui->progressView->setAccessibleName(state.isEmpty() ? head : head + QStringLiteral(" — ") + state);
}

void ProcessController::showState(const ProcessState& state) {
    if (_failed) return;
    ScreenStyle::setErrorText(_ui->labelState, false);
    followState(state.step);
    _ui->labelState->setText(state.text ? L(QString::fromStdString(*state.text)) : L("ZODIDU_In progress"));
    updateProgressName();
}

void ProcessController::noteRestoreOutcome(const ErrorPtr& error) {
    auto env = environment();
    if (!env || _unit.backupFile.isEmpty()) return;
    if (!error) {
        env->notes->forgetInterruptedRestore(_unit.serial, _unit.port);
        return;
    }
    // Offered again when the unit comes back: its configuration may be half written.
    if (_progress.currentStep() != Step::Restore) return;
    auto restore = _unit;
    restore.when = QDateTime::currentDateTime();
    env->notes->recordInterruptedRestore(restore);
}

void ProcessController::processFinished() {
    _ended = true;
    updateWriting();
    _ui->labelWarning->hide();
    _ui->buttonShowFile->setVisible(!_runFile.isEmpty());
    updateVeiw();
    Announcer::announce(_ui->labelState);
    _ui->buttonFinished->setEnabled(true);
    _ui->buttonFinished->setFocus();
}

void ProcessController::processFinishedWithError(const ErrorPtr& error) {
    UI_LOG_ERROR("processFinishedWithError(_:)", "Process run in error " + describe(error));
    _ui->progressView->setMaximum(kProgressSteps);
    _failed = true;
    _ended = true;
    updateWriting();
    _ui->labelWarning->hide();
    _ui->labelState->setText(L("ZODIDU_An error has occurred. Please try again."));
    ScreenStyle::setErrorText(_ui->labelState, true);
    _failure = error;
    updateNote();
    updateDetails();
    updateVeiw();
    Announcer::announce(_ui->labelState);
    if (auto flow = this->flow()) flow->interruptByError(error, this);
    _ui->buttonFinished->setEnabled(true);
    _ui->buttonFinished->setFocus();
}

QString ProcessController::keptBackupText(const QString& path) {
    // The text marks its gap with %@, which QString::arg does not recognise, so the path is put in
    // with replace.
    return L("ZODIDU_The data backup made before the update was kept: %@")
        .replace(QStringLiteral("%@"), QDir::toNativeSeparators(path));
}

// The keys stay whole on one line each, as the translation tables hold them.
// clang-format off
QString ProcessController::unitStateAfterFailure(TaskKind task, Step step, const QString& keptBackup) {
    const QString backup = QDir::toNativeSeparators(keptBackup);
    switch (task) {
        case TaskKind::Backup:
        // These tasks do not write to the unit, so there is no state to warn about and updateNote
        // adds no line.
        case TaskKind::Verify:
            return {};
        case TaskKind::Restore:
            // By the clock step the restore's writing has filled the bar, so the milder text
            // applies. A failure in the verify step gets the stronger one below, because the
            // written data is then in doubt.
            if (step == Step::Clock)
                return L("ZODIDU_The configuration was written; only the unit's clock may be wrong. Restore the backup again to set it.");
            return L("ZODIDU_The unit's configuration may be partly written. Restore this backup again before you use the unit.");
        case TaskKind::Update:
            switch (step) {
                case Step::Backup:
                    return L("ZODIDU_Nothing was written to the unit yet. Unplug it, plug it in again and start the update once more.");
                case Step::Firmware:
                    return L("ZODIDU_The unit is probably in its boot loader with partly written firmware. Run the update again to finish it.");
                case Step::Restore:
                case Step::Clock:
                case Step::Verify:
                    // Without a kept backup there is no path to name, so the advice falls back to
                    // the user's last backup.
                    if (backup.isEmpty())
                        return L("ZODIDU_The new firmware is installed, but the configuration may be partly written. Restore your last backup.");
                    return L("ZODIDU_The new firmware is installed, but the configuration may be partly written. Restore the kept backup %@.")
                        .replace(QStringLiteral("%@"), backup);
            }
    }
    return {};
}

// clang-format on
void ProcessController::showKeptBackup(const QString& path) {
    _keptBackup = path;
    // An empty path removes the line again, and hides the note if no failure fills it.
    updateNote();
}

void ProcessController::updateNote() {
    QStringList lines;
    if (_failure) {
        const QString cause = ErrorTexts::forError(_failure).joined();
        if (!cause.isEmpty()) lines << cause;
        // Where the run knows it left the unit in its boot loader, that is said rather than guessed.
        // clang-format off
        const QString unit = _leftIn == UnitState::BootLoader
                                 ? L("ZODIDU_The unit stays in its boot loader. Unplug it and plug it in again to start its application.")
                                 : unitStateAfterFailure(_task, _progress.currentStep(), _keptBackup);
        // clang-format on
        if (!unit.isEmpty()) lines << unit;
    }
    if (!_keptBackup.isEmpty()) lines << keptBackupText(_keptBackup);
    // clang-format off
    if (_notCatalogued && _notCatalogued->isEmpty())
        lines << L("ZODIDU_No backup catalogue is kept, as no home folder is known. A restore of this backup then starts from the oldest memory layout.");
    else if (_notCatalogued)
        lines << L("ZODIDU_The backup could not be recorded in the backup catalogue %1. A restore of it then starts from the oldest memory layout.")
                     .arg(QDir::toNativeSeparators(*_notCatalogued));
    // clang-format on
    _ui->labelNote->setText(lines.join(QLatin1Char('\n')));
    _ui->labelNote->setVisible(!lines.isEmpty());
    // A failure's cause and advice are read with its outcome.
    _ui->labelState->setAccessibleDescription(_failure ? _ui->labelNote->text() : QString());
}

void ProcessController::updateDetails() {
    if (!_failure) return;
    QString text = QString::fromStdString(describe(_failure));
    // Read when the failure is handled, so the text holds the lines that led up to it;
    // languageDidChange does not rebuild it.
    const QString log = RecentLog::lastLines(kLogLinesInDetails);
    if (!log.isEmpty()) text += QStringLiteral("\n\n") + log;
    _ui->textDetails->setPlainText(text);
    // Moving the cursor to the end scrolls down, and for a long last line also sideways, so the
    // horizontal bar is reset after it.
    _ui->textDetails->moveCursor(QTextCursor::End);
    // The newest lines in view, from their beginning.
    _ui->textDetails->horizontalScrollBar()->setValue(0);
    _ui->buttonDetails->show();
    // The button is offered only if the window holds the action, as saveReport does nothing
    // without it.
    _ui->buttonSaveReport->setVisible(window() && window()->findChild<QAction*>(QLatin1String(kReportActionName)));
}

void ProcessController::saveReport() {
    // Looked up again at each click rather than stored, so no pointer to an action outlives it.
    if (auto* action = window() ? window()->findChild<QAction*>(QLatin1String(kReportActionName)) : nullptr)
        action->trigger();
}

void ProcessController::onFinishedClick() {
    if (!isShownScreen()) return;
    if (auto flow = this->flow()) flow->next(this);
}

void ProcessController::onCancelClick() {
    if (!isShownScreen() || writesUnitNow()) return;
    if (auto flow = this->flow()) flow->cancel(this);
}

}  // namespace palmora
