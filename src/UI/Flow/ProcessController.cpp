#include "UI/Flow/ProcessController.h"

#include <QDir>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "Diagnostics/DiagnosticReport.h"
#include "Support/AppLogger.h"
#include "Support/Dispatch.h"
#include "Support/FatalStop.h"
#include "UI/ErrorTexts.h"
#include "UI/Flow/UIFlowNavigation.h"
#include "UI/LayoutTexts.h"
#include "UI/Localized.h"
#include "UI/RunningTasks.h"
#include "UI/ScreenStyle.h"
#include "UI/UiLog.h"
#include "ui_Process.h"

namespace palmora {

namespace {
constexpr int kProgressSteps = 1000;  // the bar's integer range standing for 0.0 ... 1.0
}

ProcessController::ProcessController(QWidget* parent) : FlowScreen(parent), _ui(std::make_unique<Ui::Process>()) {
    _ui->setupUi(this);
    ScreenStyle::prepareButtons(this);
    LayoutTexts::adopt(this);
    _ui->progressView->setRange(0, kProgressSteps);
    _ui->labelNote->hide();
    connect(_ui->buttonFinished, &QPushButton::clicked, this, &ProcessController::onFinishedClick);
    connect(_ui->buttonCancel, &QPushButton::clicked, this, &ProcessController::onCancelClick);
}

ProcessController::~ProcessController() = default;

std::shared_ptr<ProcessController> ProcessController::create(std::shared_ptr<UIFlowContext> context,
                                                             std::shared_ptr<UIFlowElementContext> elementContext) {
    return adopt(new ProcessController(), std::move(context), std::move(elementContext));
}

QProgressBar* ProcessController::progressView() const { return _ui->progressView; }
QLabel* ProcessController::labelState() const { return _ui->labelState; }
QPushButton* ProcessController::buttonFinished() const { return _ui->buttonFinished; }
QPushButton* ProcessController::buttonCancel() const { return _ui->buttonCancel; }
QLabel* ProcessController::labelNote() const { return _ui->labelNote; }

void ProcessController::viewDidLoad() { _ui->buttonFinished->setEnabled(false); }

void ProcessController::viewWillAppear() {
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
    updateNote();
}

void ProcessController::updateVeiw() {
    if (auto flow = this->flow()) {
        flow->setTitle(L("ZODIDU_Process"));
        flow->setDescription(L("ZODIDU_In process"));
    }
    _ui->progressView->setAccessibleName(L("ZODIDU_In process"));
}

void ProcessController::viewDidAppear() {
    auto context = elementContext();
    auto process = context ? context->process() : nullptr;
    if (!process) fatalStop("Missing porcess for element context!");
    // The same stored process is started once, however often the screen appears.
    if (_startedProcess.lock() == process) return;
    _startedProcess = process;
    _startedAt = QDateTime::currentDateTime();
    _failed = false;
    _failure.reset();
    showKeptBackup(QString());
    _stateReported = false;
    _ui->progressView->setRange(0, kProgressSteps);
    _ui->progressView->setValue(0);
    _ui->buttonFinished->setEnabled(false);
    showState(std::nullopt);

    // The callbacks keep the screen's flow (and with it the screen) until the process has ended,
    // so that a failure still reaches the flow after the user has left it.
    QPointer<ProcessController> self(this);
    auto keepFlow = flow();
    // Known until the run ends, also when its screen was left: quitting asks about it and the
    // main menu starts no second task on the unit.
    auto device = context->device();
    const QString port = device ? QString::fromStdString(device->portName().value_or("")) : QString();
    const int task = RunningTasks::shared().begin(port, process->writesToUnit());
    process->startAsync(
        [self, keepFlow](double fraction) {
            postToMain([self, keepFlow, fraction] {
                if (!self) return;
                const double clamped = std::clamp(fraction, 0.0, 1.0);
                self->_ui->progressView->setValue(static_cast<int>(std::lround(clamped * kProgressSteps)));
            });
        },
        [self, keepFlow, task](const std::optional<std::string>& text) {
            postToMain([self, keepFlow, text, task] {
                RunningTasks::shared().setWritingFirmware(
                    task, text && QString::fromStdString(*text) == L("ZODIDU_Firmware is being updated..."));
                if (!self) return;
                self->_stateReported = true;
                self->showState(text);
            });
        },
        [self, keepFlow, task, device = context->device(), file = context->filePath()](const ErrorPtr& error) {
            // Kept for a later diagnostic report.
            QJsonObject result{{"ok", !error}, {"file", file.value_or(QString())}};
            if (error) result["error"] = QString::fromStdString(describe(error));
            DiagnosticReport::recordLastResult(
                result, device ? std::optional(DiagnosticReport::describeUnit(*device)) : std::nullopt);
            postToMain([self, keepFlow, error, task] {
                RunningTasks::shared().end(task);
                if (!self) return;
                if (error) {
                    self->processFinishedWithError(error);
                } else {
                    self->_ui->buttonFinished->setEnabled(true);
                    self->_ui->buttonFinished->setFocus();
                }
            });
        });
}

void ProcessController::showState(const std::optional<std::string>& text) {
    if (_failed) return;
    ScreenStyle::setErrorText(_ui->labelState, false);
    _ui->labelState->setText(text ? L(QString::fromStdString(*text)) : L("ZODIDU_In progress"));
}

void ProcessController::processFinishedWithError(const ErrorPtr& error) {
    UI_LOG_ERROR("processFinishedWithError(_:)", "Process run in error " + describe(error));
    _ui->progressView->setMaximum(kProgressSteps);
    _failed = true;
    _ui->labelState->setText(L("ZODIDU_An error has occurred. Please try again."));
    ScreenStyle::setErrorText(_ui->labelState, true);
    _failure = error;
    updateNote();
    if (auto flow = this->flow()) flow->interruptByError(error, this);
    _ui->buttonFinished->setEnabled(true);
    _ui->buttonFinished->setFocus();
}

QString ProcessController::keptBackupText(const QString& path) {
    return L("ZODIDU_The data backup made before the update was kept: %@")
        .replace(QStringLiteral("%@"), QDir::toNativeSeparators(path));
}

void ProcessController::showKeptBackup(const QString& path) {
    _keptBackup = path;
    updateNote();
}

void ProcessController::updateNote() {
    QStringList lines;
    if (_failure) {
        const QString cause = ErrorTexts::forError(_failure).joined();
        if (!cause.isEmpty()) lines << cause;
    }
    if (!_keptBackup.isEmpty()) lines << keptBackupText(_keptBackup);
    _ui->labelNote->setText(lines.join(QLatin1Char('\n')));
    _ui->labelNote->setVisible(!lines.isEmpty());
}

void ProcessController::onFinishedClick() {
    if (auto flow = this->flow()) flow->next(this);
}

void ProcessController::onCancelClick() {
    if (auto flow = this->flow()) flow->cancel(this);
}

}  // namespace palmora
