#include "USB/Device/Api/Restore/RestoreProcess.h"

#include "Support/AppLogger.h"
#include "Support/Timer.h"
#include "USB/Device/Api/ProcessSupport.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigrationError.h"
#include "USB/Device/Api/Restore/Migrate/OriginalBytesBackup.h"
#include "USB/Device/Api/Verify/VerifyApi.h"
#include "USB/Device/DeviceError.h"

namespace palmora {

RestoreProcess::RestoreProcess(const DeviceInterfacePtr& device, std::shared_ptr<BackupFileInterface> backupFile,
                               std::shared_ptr<BackupMigration> migration, TimeApi::Clock clock, TextFunction text)
    : _restoreApi(device),
      _softwareSwitch(device),
      _backupFile(std::move(backupFile)),
      _timeApi(device, std::move(clock)),
      _migration(std::move(migration)),
      _text(std::move(text)) {
    stopsWith({&_restoreApi, &_softwareSwitch, &_timeApi});
}

void RestoreProcess::startAsync(ProgressCallback progress, StateCallback state, Completion completion) {
    StopWatch watch;
    watch.start();
    // The run owns its queue; the queue lets go of itself when the body has ended.
    auto queue = std::make_shared<SerialQueue>("RestoreProcess");
    auto self = shared_from_this();
    // The closure holds both the process and the queue, so the caller may drop its own reference
    // while the restore runs.
    queue->async([self, queue, progress = std::move(progress), state = std::move(state),
                  completion = std::move(completion),
                  start = *watch.startTime] { self->body(progress, state, completion, start); });
}

void RestoreProcess::body(const ProgressCallback& progress, const StateCallback& state, const Completion& completion,
                          double startTime) {
    StopWatch watch;
    watch.startTime = startTime;
    auto errorEnd = [&](const ErrorPtr& error) {
        LOG_INFO("Restore done with error in " + seconds(watch.elapsed()));
        completion(error);
    };
    CancellationTokenSource source;

    report(state, _text, ProcessStep::StartingUnit, "ZODIDU_Start [DEVICE NAME]");
    report(progress, 0);
    auto application = _softwareSwitch.startApplicationSync(source.token, progress);
    if (!application.ok()) return errorEnd(application.error());
    if (!application.value())
        return completion(
            DeviceError::openError(DeviceError::OpenReason::ApplicationNotStarted, "Can not start application"));

    OriginalBytesBackup backup(*_backupFile);
    auto migration = _migration->migrate(backup, _migrationOrigin, _migrationTarget);
    if (!migration.ok()) return errorEnd(migration.error());
    if (!migration.value()) return completion(BackupMigrationError::invalidBackup());
    const MigratedBackupData& data = migration.value()->data;
    if (_migrated) _migrated(migration.value()->report);

    VerifyApi verifyApi(_restoreApi.device);
    verifyApi.setStopToken(stopToken());
    auto fill = paddingFill(backup, data, verifyApi, source.token);
    if (!fill.ok()) {
        leftUnit(verifyApi.leftIn());
        return errorEnd(fill.error());
    }

    report(state, _text, ProcessStep::Restore, "ZODIDU_Restore backup...");
    auto written = _restoreApi.restoreBlocksSync(RestoreApi::blocks(data, fill.value()), source.token, progress);
    if (!written.ok()) return errorEnd(written.error());

    if (_verify) {
        // Before the clock, so that setting it stays the last thing the task does; the read
        // ends with the application started again.
        auto verified = verifyApi.verifyWritten(RestoreApi::writtenCells(data, fill.value()), migration.value()->target,
                                                source.token, progress, state, _text);
        if (!verified.ok()) {
            leftUnit(verifyApi.leftIn());
            return errorEnd(verified.error());
        }
    } else {
        auto again = _softwareSwitch.startApplicationSync(source.token, progress);
        if (!again.ok()) LOG_ERROR("Starting application ignore error " + again.error()->describe());
        if (!again.ok() || !again.value())
            LOG_WARNING("Application can not be startet after backup. Application may be broken.");
    }

    auto clock = _timeApi.setTimeSync(source.token);
    if (!clock.ok()) return errorEnd(clock.error());

    report(state, _text, ProcessStep::Completed, "ZODIDU_Process successfully completed");
    completion(nullptr);
    LOG_INFO("Restore done in " + seconds(watch.elapsed()));
}

}  // namespace palmora
