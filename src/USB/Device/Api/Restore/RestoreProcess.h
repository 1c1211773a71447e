#pragma once

#include <memory>

#include "Configuration/Configuration.h"
#include "Support/Dispatch.h"
#include "USB/Device/Api/Backup/File/BackupFileInterface.h"
#include "USB/Device/Api/Hardware/DeviceSoftwareSwitchApi.h"
#include "USB/Device/Api/Hardware/TimeApi.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigration.h"
#include "USB/Device/Api/Restore/RestoreApi.h"
#include "USB/Device/Api/StoppableProcess.h"

namespace palmora {

// Writes a backup back into the unit: application, migrate to the layout the unit runs, write,
// read back what was written (or start the application again), clock. The file on disk is never
// touched.
class RestoreProcess final : public StoppableProcess, public std::enable_shared_from_this<RestoreProcess> {
public:
    RestoreProcess(const DeviceInterfacePtr& device, std::shared_ptr<BackupFileInterface> backupFile,
                   std::shared_ptr<BackupMigration> migration, TimeApi::Clock clock = &QDateTime::currentDateTime,
                   TextFunction text = {});

    void startAsync(ProgressCallback progress, StateCallback state, Completion completion) override;
    bool writesToUnit() const override { return true; }

    // Set before the start. The layout version the migration starts at (absent: the oldest) and
    // the one it writes (absent: the newest).
    void setMigrationOrigin(std::optional<int64_t> layout) { _migrationOrigin = layout; }
    void setMigrationTarget(std::optional<int64_t> layout) { _migrationTarget = layout; }
    // Whether the cells written are read back before the clock is set; the run fails with
    // VerifyError when the unit does not hold them.
    void setVerification(bool verify) { _verify = verify; }
    // Hears what the migration did, on the run's queue, before anything is written.
    void setMigrationHandler(std::function<void(const MigrationReport&)> handler) { _migrated = std::move(handler); }

private:
    void body(const ProgressCallback& progress, const StateCallback& state, const Completion& completion,
              double startTime);

    RestoreApi _restoreApi;
    DeviceSoftwareSwitchApi _softwareSwitch;
    std::shared_ptr<BackupFileInterface> _backupFile;
    TimeApi _timeApi;
    std::shared_ptr<BackupMigration> _migration;
    std::optional<int64_t> _migrationOrigin;
    std::optional<int64_t> _migrationTarget;
    bool _verify = false;
    std::function<void(const MigrationReport&)> _migrated;
    TextFunction _text;
};

}  // namespace palmora
