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

// Writes a backup back into the unit: application, migrate to the newest layout, write,
// application again, clock. The file on disk is never touched.
class RestoreProcess final : public StoppableProcess, public std::enable_shared_from_this<RestoreProcess> {
public:
    RestoreProcess(const DeviceInterfacePtr& device, std::shared_ptr<BackupFileInterface> backupFile,
                   std::shared_ptr<BackupMigration> migration, TimeApi::Clock clock = &QDateTime::currentDateTime,
                   TextFunction text = {});

    void startAsync(ProgressCallback progress, StateCallback state, Completion completion) override;
    bool writesToUnit() const override { return true; }

    // The layout version the migration starts at; absent: the oldest. Set before the start.
    void setMigrationOrigin(std::optional<int64_t> layout) { _migrationOrigin = layout; }
    // With a layout (the newest), the last step reads the memory back and fails with
    // VerifyError when the unit does not hold what was written. Set before the start.
    void setVerification(std::optional<Configuration> layout) { _verification = std::move(layout); }

private:
    void body(const ProgressCallback& progress, const StateCallback& state, const Completion& completion,
              double startTime);

    RestoreApi _restoreApi;
    DeviceSoftwareSwitchApi _softwareSwitch;
    std::shared_ptr<BackupFileInterface> _backupFile;
    TimeApi _timeApi;
    std::shared_ptr<BackupMigration> _migration;
    std::optional<int64_t> _migrationOrigin;
    std::optional<Configuration> _verification;
    TextFunction _text;
};

}  // namespace palmora
