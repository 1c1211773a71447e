#include "USB/Device/Api/Update/UpdateProcess.h"

#include "Support/AppLogger.h"
#include "Support/Timer.h"
#include "USB/Device/Api/Hardware/VersionApi.h"
#include "USB/Device/Api/ProcessSupport.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigrationError.h"
#include "USB/Device/Api/Restore/Migrate/OriginalBytesBackup.h"
#include "USB/Device/Api/Verify/VerifyApi.h"
#include "USB/Device/DeviceError.h"

namespace palmora {

UpdateProcess::UpdateProcess(const DeviceInterfacePtr& device, Configuration configuration, QString fileName,
                             std::shared_ptr<HexFileLoadServiceInterface> hexFileLoader,
                             std::shared_ptr<BackupMigration> migration, TimeApi::Clock clock, TextFunction text)
    : _softwareSwitch(device),
      _updateApi(device),
      _backupApi(device),
      _restoreApi(device),
      _configuration(std::move(configuration)),
      _fileName(std::move(fileName)),
      _hexFileLoader(std::move(hexFileLoader)),
      _migration(std::move(migration)),
      _timeApi(device, std::move(clock)),
      _text(std::move(text)) {
    stopsWith({&_softwareSwitch, &_updateApi, &_backupApi, &_restoreApi, &_timeApi});
}

void UpdateProcess::startAsync(ProgressCallback progress, StateCallback state, Completion completion) {
    // The run owns its queue; the queue lets go of itself when the body has ended.
    auto queue = std::make_shared<SerialQueue>("UpdateProcess");
    // Keeps this object alive until the body has ended, even if the caller lets go of it. The
    // object must already be held by a shared_ptr for this to work.
    auto self = shared_from_this();
    queue->async([self, queue, progress = std::move(progress), state = std::move(state),
                  completion = std::move(completion)] { self->body(progress, state, completion); });
}

void UpdateProcess::body(const ProgressCallback& progress, const StateCallback& state, const Completion& completion) {
    StopWatch watch;
    watch.start();
    CancellationTokenSource source;
    auto errorEnd = [&](const ErrorPtr& error) {
        LOG_INFO("Update process run in error with time " + seconds(watch.elapsed()));
        completion(error);
    };

    auto reached = [this](Step step) {
        if (_stepReached) _stepReached(step);
    };

    if (_firmwareOnly) return firmwareOnly(progress, state, completion, watch);

    Result<std::shared_ptr<BackupFile>> backupFile = _keptBackup;
    if (!_keptBackup) {
        report(progress, 0);
        report(state, _text, ProcessStep::Backup, "ZODIDU_Create the data backup...");
        backupFile = backup(progress, source.token);
        if (!backupFile.ok()) return errorEnd(backupFile.error());
        if (_backupSaved) _backupSaved(*backupFile.value());
    }

    // A backup that cannot be carried to the new layout would be lost once the firmware is
    // replaced: try it on a copy while the unit still runs its old firmware.
    BackupFile trial;
    for (const auto& [address, value] : backupFile.value()->hexDataRecords()) trial.writeByte(address, value);
    auto fits = _migration->migrate(trial, _migrationOrigin, std::nullopt);
    if (!fits.ok() || !fits.value()) {
        LOG_ERROR("Update stopped before the firmware: the backup can not be migrated");
        return errorEnd(fits.ok() ? BackupMigrationError::invalidBackup() : fits.error());
    }

    reached(Step::FirmwareStarting);
    report(progress, 0);
    report(state, _text, ProcessStep::Firmware, "ZODIDU_Firmware is being updated...");
    auto updated = update(progress, source.token);
    if (!updated.ok()) {
        // Only the recovery may write the image again; nothing here starts the application.
        leftUnit(UnitState::NoFirmware);
        return errorEnd(updated.error());
    }
    reached(Step::FirmwareWritten);

    report(progress, 0);
    report(state, _text, ProcessStep::Restore, "ZODIDU_Data backup is being restored...");
    auto restored = restor(*backupFile.value(), progress, source.token, reached);
    if (!restored.ok()) return errorEnd(restored.error());
    reached(Step::Restored);

    if (_verify) {
        // Before the clock, so that setting it stays the last thing the run does.
        VerifyApi verifyApi(_restoreApi.device);
        verifyApi.setStopToken(stopToken());
        auto verified = verifyApi.verifyWritten(restored.value().cells, restored.value().layout, source.token, progress,
                                                state, _text);
        if (!verified.ok()) {
            leftUnit(verifyApi.leftIn());
            return errorEnd(verified.error());
        }
        reached(Step::Verified);
    }

    auto clock = _timeApi.setTimeSync(source.token);
    if (!clock.ok()) return errorEnd(clock.error());
    reached(Step::ClockSet);

    report(state, _text, ProcessStep::Completed, "ZODIDU_Process successfully completed");
    completion(nullptr);
    LOG_INFO("Update done in " + seconds(watch.elapsed()));
}

void UpdateProcess::firmwareOnly(const ProgressCallback& progress, const StateCallback& state,
                                 const Completion& completion, const StopWatch& watch) {
    CancellationTokenSource source;
    auto reached = [this](Step step) {
        if (_stepReached) _stepReached(step);
    };
    reached(Step::FirmwareStarting);
    report(progress, 0);
    report(state, _text, ProcessStep::Firmware, "ZODIDU_Firmware is being updated...");
    if (auto updated = update(progress, source.token); !updated.ok()) {
        leftUnit(UnitState::NoFirmware);
        return completion(updated.error());
    }
    reached(Step::FirmwareWritten);
    if (auto started = startApplication(progress, source.token); !started.ok()) return completion(started.error());
    reached(Step::ApplicationStarted);
    auto clock = _timeApi.setTimeSync(source.token);
    if (!clock.ok()) return completion(clock.error());
    reached(Step::ClockSet);
    report(state, _text, ProcessStep::Completed, "ZODIDU_Process successfully completed");
    completion(nullptr);
    LOG_INFO("Firmware written without a restore in " + seconds(watch.elapsed()));
}

VoidResult UpdateProcess::startApplication(const ProgressCallback& progress, const CancellationTokenPtr& token) {
    auto application = _softwareSwitch.startApplicationSync(token, progress);
    if (!application.ok()) {
        // The whole image is written: the new application can run.
        if (isStop(application.error()))
            leftUnit(returnToApplicationAfterStop(_restoreApi.device));
        else
            leftUnit(UnitState::BootLoader);
        return application.error();
    }
    if (!application.value()) {
        leftUnit(UnitState::BootLoader);
        return DeviceError::openError(DeviceError::OpenReason::ApplicationNotStarted, "Can not start application");
    }
    return {};
}

Result<std::shared_ptr<BackupFile>> UpdateProcess::backup(const ProgressCallback& progress,
                                                          const CancellationTokenPtr& token) {
    StopWatch watch;
    watch.start();
    auto bootLoader = _softwareSwitch.startBootLoaderSync(token, progress);
    if (!bootLoader.ok()) return bootLoader.error();
    if (!bootLoader.value())
        return DeviceError::openError(DeviceError::OpenReason::BootLoaderNotStarted, "Can not start bootloader");

    auto range = readAddressRange(_configuration.header);
    if (!range.ok()) return range.error();
    auto file = _backupApi.backupSync(range.value().first, range.value().last, token, progress);
    // The unit was only read: whatever failed, its application can run again.
    if (!file.ok()) {
        if (isStop(file.error())) {
            leftUnit(returnToApplicationAfterStop(_backupApi.device));
        } else {
            leftUnit(returnToApplication(_backupApi.device));
        }
        return file.error();
    }
    auto saved = file.value()->save(_fileName);
    if (!saved.ok()) {
        leftUnit(returnToApplication(_backupApi.device));
        return saved.error();
    }

    auto application = _softwareSwitch.startApplicationSync(token, progress);
    if (!application.ok()) {
        if (isStop(application.error()))
            leftUnit(returnToApplicationAfterStop(_backupApi.device));
        else
            leftUnit(UnitState::BootLoader);
        return application.error();
    }
    if (!application.value()) LOG_WARNING("Application can not be startet after backup. Application may be broken.");
    LOG_INFO("Backup done in " + seconds(watch.elapsed()));
    return file.value();
}

VoidResult UpdateProcess::update(const ProgressCallback& progress, const CancellationTokenPtr& token) {
    StopWatch watch;
    watch.start();
    auto bootLoader = _softwareSwitch.startBootLoaderSync(token, progress);
    if (!bootLoader.ok()) return bootLoader.error();
    if (!bootLoader.value())
        return DeviceError::openError(DeviceError::OpenReason::BootLoaderNotStarted, "Can not start bootloader");

    auto image = _hexFileLoader->loadHexFile();
    if (!image.ok()) return image.error();
    auto written = _updateApi.updateSync(image.value(), token, progress);
    if (!written.ok()) return written;
    LOG_INFO("Update done in " + seconds(watch.elapsed()));
    return {};
}

Result<UpdateProcess::Restored> UpdateProcess::restor(BackupFileInterface& backupFile, const ProgressCallback& progress,
                                                      const CancellationTokenPtr& token,
                                                      const std::function<void(Step)>& reached) {
    StopWatch watch;
    watch.start();
    if (auto started = startApplication(progress, token); !started.ok()) return started.error();
    reached(Step::ApplicationStarted);

    // The memory must take the layout of the firmware that runs now, which need not be the newest
    // the product data knows: ask the unit.
    auto version = VersionApi(_restoreApi.device).versionSync(token);
    if (!version.ok()) return version.error();
    auto target = _migration->layoutForFirmware(version.value().firmwareBuild);
    if (!target.ok()) return target.error();
    LOG_INFO("The unit runs firmware build " + std::to_string(version.value().firmwareBuild) + ": restoring layout " +
             std::to_string(target.value()));

    OriginalBytesBackup backup(backupFile);
    auto migration = _migration->migrate(backup, _migrationOrigin, target.value());
    if (!migration.ok()) return migration.error();
    if (!migration.value()) return BackupMigrationError::invalidBackup();
    const MigratedBackupData& data = migration.value()->data;
    if (_migrated) _migrated(migration.value()->report);

    VerifyApi reader(_restoreApi.device);
    reader.setStopToken(stopToken());
    auto fill = paddingFill(backup, data, reader, token);
    if (!fill.ok()) return fill.error();
    auto written = _restoreApi.restoreBlocksSync(RestoreApi::blocks(data, fill.value()), token, progress);
    if (!written.ok()) return written.error();
    LOG_INFO("Restore done in " + seconds(watch.elapsed()));
    return Restored{RestoreApi::writtenCells(data, fill.value()), std::move(migration.value()->target)};
}

}  // namespace palmora
