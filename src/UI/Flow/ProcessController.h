#pragma once

#include <QDateTime>
#include <memory>
#include <optional>
#include <string>

#include "UI/Flow/FlowScreen.h"

namespace Ui {
class Process;
}
class QLabel;
class QProgressBar;
class QPushButton;

namespace palmora {

// The last screen of every task flow: starts the process that the path screen stored, shows its
// progress, its state text and its outcome.
class ProcessController final : public FlowScreen {
    Q_OBJECT
public:
    static std::shared_ptr<ProcessController> create(std::shared_ptr<UIFlowContext> context,
                                                     std::shared_ptr<UIFlowElementContext> elementContext);
    ~ProcessController() override;

    QProgressBar* progressView() const;
    QLabel* labelState() const;
    QPushButton* buttonFinished() const;
    QPushButton* buttonCancel() const;
    QLabel* labelNote() const;

    // A line of its own under the error text: where the backup that a failed update kept is.
    // The note line also names the cause of a failure and what to do about it.
    void showKeptBackup(const QString& path);
    static QString keptBackupText(const QString& path);
    // When the shown process was started; absent before.
    std::optional<QDateTime> startedAt() const { return _startedAt; }
    bool hasFailed() const { return _failed; }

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
    explicit ProcessController(QWidget* parent = nullptr);
    void processFinishedWithError(const ErrorPtr& error);
    void showState(const std::optional<std::string>& text);
    // The note under the state line: the failure's cause and advice, then the kept backup.
    void updateNote();

    std::unique_ptr<Ui::Process> _ui;
    std::weak_ptr<ProcessInterface> _startedProcess;
    std::optional<QDateTime> _startedAt;
    bool _stateReported = false;
    QString _keptBackup;
    ErrorPtr _failure;
    bool _failed = false;
};

}  // namespace palmora
