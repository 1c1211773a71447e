#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tasks/GradeRule.h"
#include "Tasks/TaskProgress.h"
#include "UI/Flow/FlowScreen.h"
#include "UI/UnitNotes.h"
#include "USB/Device/Api/ProcessInterface.h"

namespace Ui {
class Process;
}
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace palmora {

// The last screen of every task flow: starts the process that the path screen stored, shows its
// steps, its progress with the time left, its state text and its outcome, and after a failure
// the cause, what to do and the technical details.
class ProcessController final : public FlowScreen {
    Q_OBJECT
public:
    // The steps a task goes through, in order.
    using Step = TaskProgress::Step;

    static std::shared_ptr<ProcessController> create(std::shared_ptr<UIFlowContext> context,
                                                     std::shared_ptr<UIFlowElementContext> elementContext,
                                                     TaskKind task = TaskKind::Backup, bool recovery = false,
                                                     bool firmwareOnly = false);
    ~ProcessController() override;

    QProgressBar* progressView() const;
    QLabel* labelState() const;
    QPushButton* buttonFinished() const;
    QPushButton* buttonCancel() const;
    // Beside Cancel while it is disabled: why the unit may not be left now.
    QLabel* labelCancelReason() const;
    // The unit is being written (firmware or configuration): leaving now would strand it.
    bool writesUnitNow() const;
    // While the unit is written: what a cut now leaves on it and what to do; empty otherwise.
    QString interruptedWriteText() const;
    // The name of a step, as a key of the translation tables.
    static const char* stepKey(Step step);
    QLabel* labelNote() const;
    QLabel* labelSteps() const;
    QLabel* labelStep() const;
    QLabel* labelWarning() const;
    QToolButton* buttonDetails() const;
    QPlainTextEdit* textDetails() const;
    QPushButton* buttonSaveReport() const;
    // After a finished backup: opens the folder that holds the new file.
    QPushButton* buttonShowFile() const;

    // A line of its own under the error text: where the backup that a failed update kept is.
    // The note line also names the cause of a failure, the unit's likely state and what to do.
    void showKeptBackup(const QString& path);
    static QString keptBackupText(const QString& path);
    // When the shown process was started; absent before.
    std::optional<QDateTime> startedAt() const { return _startedAt; }
    bool hasFailed() const { return _failed; }
    bool hasEnded() const { return _ended; }

    const std::vector<Step>& steps() const { return _progress.steps(); }
    // The step under way (or the last one reached); its index in steps().
    int currentStep() const { return _progress.current(); }
    // What a task interrupted in this step has probably left on the unit, and what to do next.
    // Empty when the unit was not written.
    static QString unitStateAfterFailure(TaskKind task, Step step, const QString& keptBackup);
    // The settings of the time left: an estimate needs this many reports and this much time.
    static constexpr int kReportsBeforeEstimate = TaskProgress::kReportsBeforeEstimate;
    static constexpr qint64 kMillisecondsBeforeEstimate = TaskProgress::kTimeBeforeEstimate.count();
    // "about N s left" / "about N min left" for the seconds still to go.
    static QString timeLeftText(double seconds);

public slots:
    void onFinishedClick();
    void onCancelClick();
    void updateVeiw();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void languageDidChange() override;

private:
    ProcessController(TaskKind task, bool recovery, bool firmwareOnly, QWidget* parent = nullptr);
    // The current step writes to the unit.
    bool stepWrites() const;
    // Another task holds the unit: this one is not started, the user is told and taken back.
    void refuseSecondTask();
    // Tells the running-task list and the Cancel button what the task does now.
    void updateWriting();
    void processFinishedWithError(const ErrorPtr& error);
    // A restore cut short in its write is remembered for the unit's return; one that ended is forgotten.
    void noteRestoreOutcome(const ErrorPtr& error);
    void processFinished();
    void showState(const ProcessState& state);
    void showProgress(double fraction);
    // Moves the marker to the step a reported phase begins, if it begins one.
    void followState(ProcessStep step);
    void enterStep(int index);
    // Shows the step just entered: its bar empty, the step line and the steps.
    void showStepEntered();
    void updateSteps();
    void updateStepLine();
    void updateProgressName();
    // The note under the state line: the failure's cause and advice, the unit's state, then the kept backup.
    void updateNote();
    void updateDetails();
    void saveReport();

    std::unique_ptr<Ui::Process> _ui;
    TaskKind _task;
    bool _recovery = false;
    // The entry of the shown run in the list of running tasks, until it ends.
    std::optional<int> _runningTask;
    TaskProgress _progress;
    std::weak_ptr<ProcessInterface> _startedProcess;
    std::optional<QDateTime> _startedAt;
    bool _stateReported = false;
    QString _keptBackup;
    // The catalogue the backup this task saved could not be recorded in; empty when it was.
    // Set when the backup could not be catalogued: the catalogue's path, empty when none is kept.
    std::optional<QString> _notCatalogued;
    // The backup file the run writes, when it writes one.
    QString _runFile;
    // The unit the run started on and, for a restore, the backup it writes.
    UnitNotes::InterruptedRestore _unit;
    ErrorPtr _failure;
    UnitState _leftIn = UnitState::Unknown;  // where the failed run left the unit
    bool _failed = false;
    bool _ended = false;
};

}  // namespace palmora
