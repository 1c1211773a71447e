#pragma once

#include <QString>
#include <memory>

#include "Configuration/Configuration.h"
#include "Support/Dispatch.h"
#include "USB/Device/Api/Backup/BackupApi.h"
#include "USB/Device/Api/Hardware/DeviceSoftwareSwitchApi.h"
#include "USB/Device/Api/Hardware/TimeApi.h"
#include "USB/Device/Api/ProcessInterface.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigration.h"
#include "USB/Device/Api/Restore/RestoreApi.h"
#include "USB/Device/Api/Update/Firmware/HexFileLoadServiceInterface.h"
#include "USB/Device/Api/Update/UpdateApi.h"

namespace palmora {

// Replaces the unit's firmware and keeps its configuration: backup into a file, firmware
// through the boot loader, restore of the migrated backup, clock.
class UpdateProcess final : public ProcessInterface, public std::enable_shared_from_this<UpdateProcess> {
public:
    UpdateProcess(const DeviceInterfacePtr& device, Configuration configuration, QString fileName,
                  std::shared_ptr<HexFileLoadServiceInterface> hexFileLoader,
                  std::shared_ptr<BackupMigration> migration, TimeApi::Clock clock = &QDateTime::currentDateTime,
                  TextFunction text = {});

    void startAsync(ProgressCallback progress, StateCallback state, Completion completion) override;

private:
    void body(const ProgressCallback& progress, const StateCallback& state, const Completion& completion);
    Result<std::shared_ptr<BackupFile>> backup(const ProgressCallback& progress, const CancellationTokenPtr& token);
    VoidResult update(const ProgressCallback& progress, const CancellationTokenPtr& token);
    VoidResult restor(BackupFileInterface& backupFile, const ProgressCallback& progress,
                      const CancellationTokenPtr& token);

    DeviceSoftwareSwitchApi _softwareSwitch;
    UpdateApi _updateApi;
    BackupApi _backupApi;
    RestoreApi _restoreApi;
    Configuration _configuration;
    QString _fileName;
    std::shared_ptr<HexFileLoadServiceInterface> _hexFileLoader;
    std::shared_ptr<BackupMigration> _migration;
    TimeApi _timeApi;
    TextFunction _text;
};

}  // namespace palmora
