#pragma once

#include <memory>
#include <optional>

#include "Tasks/BackupCatalogue.h"
#include "Tasks/UpdateJournal.h"
#include "UI/Flow/FlowScreen.h"
#include "UI/UnitNotes.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"

namespace Ui {
class MainMenu;
}
class QLabel;
class QPushButton;
class QToolButton;

namespace palmora {

// The three tasks, enabled by the chosen unit's grade; each starts its task flow.
class MainMenuController final : public FlowScreen {
    Q_OBJECT
public:
    static std::shared_ptr<MainMenuController> create(std::shared_ptr<UIFlowContext> context,
                                                      std::shared_ptr<UIFlowElementContext> elementContext);
    ~MainMenuController() override;

    QToolButton* buttonBackup() const;
    QToolButton* buttonFirmwareUpdate() const;
    QToolButton* buttonBackupRestore() const;
    QPushButton* buttonDeviceSelection() const;
    QToolButton* buttonExpanded() const;
    QLabel* labelVersion() const;
    QLabel* labelBackupTitle() const;
    QLabel* labelBackupDescription() const;
    QLabel* labelFirmwareUpdateTitle() const;
    QLabel* labelFirmwareUpdateDescription() const;
    QLabel* labelBackupRestoreTitle() const;
    QLabel* labelBackupRestorDescription() const;
    QWidget* frameUnfinishedUpdate() const;
    QLabel* labelUnfinishedUpdate() const;
    QPushButton* buttonFinishUpdate() const;
    // A restore of this unit that was cut short while it wrote: offered again, or declined.
    QWidget* frameInterruptedRestore() const { return _frameInterruptedRestore; }
    QLabel* labelInterruptedRestore() const { return _labelInterruptedRestore; }
    QPushButton* buttonRestoreAgain() const { return _buttonRestoreAgain; }
    QPushButton* buttonDismissRestore() const { return _buttonDismissRestore; }

    // Enables the task buttons by the unit's grade; without a unit (or its identification) it
    // returns to the device selection.
    void checkFirmwareUpdateAvaible();

public slots:
    void onButtonBackupClickWithSender();
    void onButtonRestoreClickWithSender();
    void onButtonUpdateClickWithSender();
    void onButtonDeviceSelectionClickWithSender();
    void onButtonExpandedWithSender();
    // Finishes the unit's interrupted update through the process screen.
    void onButtonFinishUpdateClick();
    // Starts the interrupted restore again with the same backup; the restore screen asks first.
    void onButtonRestoreAgainClick();
    void onButtonDismissRestoreClick();
    void updateView();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void languageDidChange() override { updateView(); }

public:
    // Under each task the grade forbids: why, and what to do. Hidden while the task is allowed.
    // Which task still runs on which unit, with its progress, until it ends.
    QLabel* labelRunningTasks() const { return _labelRunningTasks; }
    QLabel* labelBackupReason() const { return _reasons[0]; }
    QLabel* labelBackupRestoreReason() const { return _reasons[1]; }
    QLabel* labelFirmwareUpdateReason() const { return _reasons[2]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* _reasons[3] = {nullptr, nullptr, nullptr};
    QLabel* _labelRunningTasks = nullptr;
    std::optional<int> _runningObserver;
    void updateRunningTasks();
    // The status of the unit the buttons were last set for; absent when none was known.
    std::optional<DeviceStatus> _status;
    void updateReasons();
    explicit MainMenuController(QWidget* parent = nullptr);
    template <class TaskFlow>
    void startTask();
    void setTaskButtons(bool backup, bool restore, bool update);
    void backToDeviceSelection();
    // Shows or hides the note about an interrupted update of the unit.
    void showUnfinishedUpdate();
    // The note of a cut restore, when `allowed` (no interrupted update of the unit is noted).
    void showInterruptedRestore(bool allowed);
    // The kept backup of an interrupted update is gone or changed: another backup of this unit
    // (the catalogue's newest, or a file), or the firmware without a restore.
    void offerWaysOn(const UpdateRecord& record, const ErrorPtr& error);
    void finishUpdateWith(const QString& updateId, const UnitNotes::RecoveryChoice& choice);
    std::optional<BackupCatalogueEntry> otherBackupOfUnit(const QStringList& unusable) const;
    QWidget* _frameInterruptedRestore = nullptr;
    QLabel* _labelInterruptedRestore = nullptr;
    QPushButton* _buttonRestoreAgain = nullptr;
    QPushButton* _buttonDismissRestore = nullptr;

    std::unique_ptr<Ui::MainMenu> _ui;
};

}  // namespace palmora
