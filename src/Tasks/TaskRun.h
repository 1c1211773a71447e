#pragma once

#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Configuration/ConfigurationLoaderInterface.h"
#include "Configuration/MigratedBackupData.h"
#include "Experimentel/ExperimentelOptions.h"
#include "Support/Cancellation.h"
#include "Support/Result.h"
#include "Tasks/BackupTarget.h"
#include "Tasks/ChangePreview.h"
#include "Tasks/GradeRule.h"
#include "Tasks/TaskPreparation.h"
#include "Tasks/UpdateJournal.h"
#include "USB/Device/Api/Backup/File/BackupFileInterface.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"
#include "USB/Device/Api/ProcessInterface.h"
#include "USB/Device/Api/Update/Firmware/HexFile.h"
#include "USB/Device/DeviceInterface.h"

namespace palmora {

class DryRunProcess;
class TaskRun;
using TaskRunPtr = std::shared_ptr<TaskRun>;

// One task on one unit, from its inputs to what became of its file, the same for both front ends:
//   prepare()  the inputs checked and loaded, the backup target claimed, before the unit is touched;
//   attach()   the grade rule applied to the unit and the process built;
//   finish()   the target settled after the process ended.
// The front end starts the process and keeps only its words and screens. A run holds everything it
// uses (unit, inputs, catalogue and journal paths, stop token), so several can run side by side.
class TaskRun {
public:
    struct Setup {
        TaskKind kind = TaskKind::Backup;
        // The backup the task writes (backup, update) or reads (restore, verify).
        QString file{};
        QString resourceDirectory{};
        // Made from the resource directory when absent.
        std::shared_ptr<ConfigurationLoaderInterface> loader{};
        // Where the migration starts, whether the written memory is read back, the journal and the
        // catalogue (their default paths unless given), who hears of an update's steps.
        TaskPreparation::TaskChoices choices{};
        // An update: which image and how it is read.
        ExperimentelOptions firmware{};
        // Finishes this interrupted update instead of starting one (kind Update, no target claimed:
        // the kept backup is the journal's and is never removed).
        std::optional<UpdateRecord> recovery{};
        // A restore or verify whose backup the front end read already; read from `file` otherwise.
        std::shared_ptr<BackupFileInterface> backup{};
        // Whether claiming the target makes an empty file at once.
        BackupTarget::Placeholder placeholder = BackupTarget::Placeholder::None;
        // The caller's language for the state texts.
        ProcessInterface::TextFunction text{};
        // Cancelling it stops the run at the next command boundary; handed to the process once.
        CancellationTokenPtr stop{};
        // A restore or an update up to its first write: the target path is checked but not
        // claimed, and the process reads the unit and finds what the task would change.
        bool dryRun = false;
    };

    // What became of the run and its file.
    struct Outcome {
        ErrorPtr error{};
        BackupTarget::AfterFailure file = BackupTarget::AfterFailure::Untouched;
        // The complete backup this run wrote stays at the path.
        bool keptBackup() const { return file == BackupTarget::AfterFailure::KeptBackup; }
        // A file the user had before is unchanged.
        bool leftAsItWas() const { return file == BackupTarget::AfterFailure::LeftAsItWas; }
        // A backup or update that saved its backup: whether the catalogue recorded it (a restore
        // of a file it does not know migrates from the oldest layout).
        std::optional<bool> catalogued{};
        // Where a failed run left the unit.
        UnitState unit = UnitState::Unknown;
    };

    static TaskRunPtr create(Setup setup);
    ~TaskRun();
    TaskRun(const TaskRun&) = delete;
    TaskRun& operator=(const TaskRun&) = delete;

    const Setup& setup() const { return _setup; }
    TaskKind kind() const { return _setup.kind; }
    bool isRecovery() const { return _setup.recovery.has_value(); }
    // Whether the task writes a backup file of its own (a backup, an update that is no recovery).
    bool writesBackup() const;

    // Claims the backup target alone, when the front end wants the path checked before the rest
    // (the wizard's path screen); prepare() claims it otherwise. Nothing for a task without one.
    VoidResult claimTarget();
    // Checks and loads every input; TaskInputError and the file, layout and image errors.
    VoidResult prepare();
    // Applies the grade rule (UnitError.GradeForbids, port `port`) and builds the process. An
    // update also needs the unit's layout (ConfigurationError when none fits).
    VoidResult attach(const DeviceInterfacePtr& device, DeviceStatus grade, const std::string& port);
    // After attach(): the process to start.
    const ProcessPtr& process() const { return _process; }
    const DeviceInterfacePtr& device() const { return _device; }

    // After prepare(): where a restore's or verify's migration starts and why.
    const std::optional<TaskPreparation::MigrationOrigin>& origin() const { return _origin; }
    // The layout the task migrates from: the origin's, or for an update the unit's (after attach()).
    std::optional<int64_t> migratedFrom() const { return _migratedFrom; }
    const BackupTargetPtr& target() const { return _target; }
    // After prepare(), an update: the image it writes.
    const std::optional<HexFile>& firmware() const { return _firmware; }
    // A dry run that ended without error: what the task would change.
    const ChangePreview* changePreview() const;

    // Settles the target after the process ended with `error` (none on success): a failed backup
    // leaves no file of its own, a failed update keeps the backup it completed, a file the user
    // had is never removed. Settles once; later calls return the first outcome.
    Outcome finish(const ErrorPtr& error);
    // Gives up a run that was never started: only the empty file of its claim goes.
    void release();

private:
    explicit TaskRun(Setup setup);
    VoidResult buildProcess(const DeviceInterfacePtr& device);
    VoidResult buildDryRun(const DeviceInterfacePtr& device);

    Setup _setup;
    BackupTargetPtr _target;
    std::shared_ptr<BackupFileInterface> _backup;
    std::optional<MigratedBackupData> _expected;
    std::optional<Configuration> _newest;
    std::optional<HexFile> _firmware;
    std::optional<TaskPreparation::RecoveryInputs> _recovery;
    std::optional<TaskPreparation::MigrationOrigin> _origin;
    std::optional<int64_t> _migratedFrom;
    bool _prepared = false;
    DeviceInterfacePtr _device;
    ProcessPtr _process;
    std::shared_ptr<DryRunProcess> _dryRun;
    mutable std::mutex _finishMutex;
    std::optional<Outcome> _outcome;
    // -1 while no backup was saved, else whether its catalogue line was written (set on the
    // process's thread).
    std::shared_ptr<std::atomic<int>> _catalogued = std::make_shared<std::atomic<int>>(-1);
};

}  // namespace palmora
