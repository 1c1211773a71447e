#pragma once

#include <QString>
#include <memory>

#include "Configuration/Configuration.h"
#include "Support/Dispatch.h"
#include "USB/Device/Api/Backup/BackupApi.h"
#include "USB/Device/Api/Hardware/DeviceSoftwareSwitchApi.h"
#include "USB/Device/Api/Hardware/TimeApi.h"
#include "USB/Device/Api/StoppableProcess.h"

namespace palmora {

// Copies the unit's configuration memory into a backup file: boot loader, read the newest
// layout's range, save, back to the application.
class BackupProcess final : public StoppableProcess, public std::enable_shared_from_this<BackupProcess> {
public:
    BackupProcess(const DeviceInterfacePtr& device, Configuration configuration, QString fileName,
                  TextFunction text = {});

    void startAsync(ProgressCallback progress, StateCallback state, Completion completion) override;

private:
    void body(const ProgressCallback& progress, const StateCallback& state, const Completion& completion,
              uint32_t first, uint32_t last, double startTime);

    BackupApi _backupApi;
    Configuration _configuration;
    QString _fileName;
    DeviceSoftwareSwitchApi _softwareSwitch;
    TimeApi _timeApi;
    TextFunction _text;
};

}  // namespace palmora
