#pragma once

#include <QString>
#include <memory>

#include "Configuration/Configuration.h"
#include "Support/Dispatch.h"
#include "USB/Device/Api/Backup/BackupApi.h"
#include "USB/Device/Api/Hardware/DeviceSoftwareSwitchApi.h"
#include "USB/Device/Api/Hardware/TimeApi.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigration.h"
#include "USB/Device/Api/Restore/RestoreApi.h"
#include "USB/Device/Api/StoppableProcess.h"
#include "USB/Device/Api/Update/Firmware/HexFileLoadServiceInterface.h"
#include "USB/Device/Api/Update/UpdateApi.h"

namespace palmora {

class StopWatch;

// Replaces the unit's firmware and keeps its configuration: backup into a file, firmware
// through the boot loader, restore of the migrated backup, clock.
class UpdateProcess final : public StoppableProcess, public std::enable_shared_from_this<UpdateProcess> {
public:
    UpdateProcess(const DeviceInterfacePtr& device, Configuration configuration, QString fileName,
                  std::shared_ptr<HexFileLoadServiceInterface> hexFileLoader,
                  std::shared_ptr<BackupMigration> migration, TimeApi::Clock clock = &QDateTime::currentDateTime,
                  TextFunction text = {});

    void startAsync(ProgressCallback progress, StateCallback state, Completion completion) override;
    bool writesToUnit() const override { return true; }

    // The milestones of a run, told on the run's queue as each is reached.
    enum class Step {
        FirmwareStarting,    // the backup is saved and fits the new layout; the firmware phase begins
        FirmwareWritten,     // every record of the image is written
        ApplicationStarted,  // the new application runs
        Restored,            // the migrated backup is written
        Verified,            // the unit holds what was written (only with verification)
        ClockSet,
    };
    void setStepHandler(std::function<void(Step)> handler) { _stepReached = std::move(handler); }
    // Finishing an interrupted update: the run reads no backup and writes this one, kept from then.
    void setKeptBackup(std::shared_ptr<BackupFile> backup) { _keptBackup = std::move(backup); }
    // Finishing one whose backup is lost, as the user chose: the firmware, the application and the
    // clock, nothing read or restored; the unit keeps whatever its memory holds.
    void setFirmwareOnly(bool firmwareOnly) { _firmwareOnly = firmwareOnly; }

    // Set before the start. The layout version the unit's memory is kept in (the migration
    // starts there; absent: the oldest; it ends at the layout of the firmware the unit reports
    // once the new one runs); with verification the written cells are read back before the
    // clock; the handlers hear of the backup once it is saved and of the migration before it is
    // written, on the run's queue.
    void setMigrationOrigin(std::optional<int64_t> layout) { _migrationOrigin = layout; }
    void setVerification(bool verify) { _verify = verify; }
    void setMigrationHandler(std::function<void(const MigrationReport&)> handler) { _migrated = std::move(handler); }
    void setBackupSavedHandler(std::function<void(const BackupFile&)> handler) { _backupSaved = std::move(handler); }

private:
    void body(const ProgressCallback& progress, const StateCallback& state, const Completion& completion);
    void firmwareOnly(const ProgressCallback& progress, const StateCallback& state, const Completion& completion,
                      const StopWatch& watch);
    Result<std::shared_ptr<BackupFile>> backup(const ProgressCallback& progress, const CancellationTokenPtr& token);
    VoidResult update(const ProgressCallback& progress, const CancellationTokenPtr& token);
    struct Restored {
        MigratedBackupData cells;  // what the unit holds where it was written
        Configuration layout;      // the layout written
    };
    VoidResult startApplication(const ProgressCallback& progress, const CancellationTokenPtr& token);
    Result<Restored> restor(BackupFileInterface& backupFile, const ProgressCallback& progress,
                            const CancellationTokenPtr& token, const std::function<void(Step)>& reached);

    DeviceSoftwareSwitchApi _softwareSwitch;
    UpdateApi _updateApi;
    BackupApi _backupApi;
    RestoreApi _restoreApi;
    Configuration _configuration;
    QString _fileName;
    std::shared_ptr<HexFileLoadServiceInterface> _hexFileLoader;
    std::shared_ptr<BackupMigration> _migration;
    TimeApi _timeApi;
    std::optional<int64_t> _migrationOrigin;
    bool _verify = false;
    std::function<void(const MigrationReport&)> _migrated;
    std::function<void(const BackupFile&)> _backupSaved;
    TextFunction _text;
    std::function<void(Step)> _stepReached;
    std::shared_ptr<BackupFile> _keptBackup;
    bool _firmwareOnly = false;
};

}  // namespace palmora
