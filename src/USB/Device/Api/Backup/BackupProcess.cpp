#include "USB/Device/Api/Backup/BackupProcess.h"

#include "Support/AppLogger.h"
#include "Support/Timer.h"
#include "USB/Device/Api/ProcessSupport.h"
#include "USB/Device/DeviceError.h"

namespace palmora {

BackupProcess::BackupProcess(const DeviceInterfacePtr& device, Configuration configuration, QString fileName,
                             TextFunction text)
    : _backupApi(device),
      _configuration(std::move(configuration)),
      _fileName(std::move(fileName)),
      _softwareSwitch(device),
      _timeApi(device),
      _text(std::move(text)) {
    stopsWith({&_backupApi, &_softwareSwitch, &_timeApi});
}

void BackupProcess::startAsync(ProgressCallback progress, StateCallback state, Completion completion) {
    auto range = readAddressRange(_configuration.header);
    if (!range.ok()) {
        completion(range.error());
        return;
    }
    StopWatch watch;
    watch.start();
    // The run owns its queue; the queue lets go of itself when the body has ended.
    auto queue = std::make_shared<SerialQueue>("BackupProcess");
    // The object must already be owned by a shared_ptr, or shared_from_this throws; the captured
    // pointer keeps it alive while the body runs.
    auto self = shared_from_this();
    queue->async([self, queue, progress = std::move(progress), state = std::move(state),
                  completion = std::move(completion), range = range.value(), start = *watch.startTime] {
        self->body(progress, state, completion, range.first, range.last, start);
    });
}

void BackupProcess::body(const ProgressCallback& progress, const StateCallback& state, const Completion& completion,
                         uint32_t first, uint32_t last, double startTime) {
    StopWatch watch;
    watch.startTime = startTime;
    auto errorEnd = [&](const ErrorPtr& error) {
        LOG_INFO("Backup done with error in " + seconds(watch.elapsed()));
        completion(error);
    };
    CancellationTokenSource source;

    auto bootLoader = _softwareSwitch.startBootLoaderSync(source.token, progress);
    if (!bootLoader.ok()) return errorEnd(bootLoader.error());
    if (!bootLoader.value())
        return completion(
            DeviceError::openError(DeviceError::OpenReason::BootLoaderNotStarted, "Bootloader can not be started"));

    report(state, _text, ProcessStep::Backup, "ZODIDU_Create the data backup...");
    auto file = _backupApi.backupSync(first, last, source.token, progress);
    // The unit was only read: whatever failed, its application can run again.
    if (!file.ok()) {
        if (isStop(file.error())) {
            leftUnit(returnToApplicationAfterStop(_backupApi.device));
        } else {
            leftUnit(returnToApplication(_backupApi.device));
        }
        return errorEnd(file.error());
    }

    auto saved = file.value()->save(_fileName);
    if (!saved.ok()) {
        leftUnit(returnToApplication(_backupApi.device));
        return errorEnd(saved.error());
    }

    report(state, _text, ProcessStep::StartingUnit, "ZODIDU_Start [DEVICE NAME]");
    auto application = _softwareSwitch.startApplicationSync(source.token, progress);
    // The backup is saved: a stop now only skips ahead to putting the unit back.
    if (!application.ok() && isStop(application.error()) && returnToApplicationAfterStop(_backupApi.device))
        application = true;
    if (!application.ok()) LOG_ERROR("Starting application ignore error " + application.error()->describe());
    if (!application.ok() || !application.value())
        LOG_WARNING("Application can not be startet after backup. Application may be broken.");

    report(state, _text, ProcessStep::Completed, "ZODIDU_Process successfully completed");
    LOG_INFO("Backup done in " + seconds(watch.elapsed()));
    completion(nullptr);
}

}  // namespace palmora
