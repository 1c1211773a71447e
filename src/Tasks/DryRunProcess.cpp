/*
 * Reads the unit's configuration memory once and works out what a restore or an update would
 * change in it. The job runs on a queue of its own: it settles which cells to read, reads them
 * through the verify API, has ChangePreview compare them with the planned write, and stores the
 * result before it reports success. Each path through the job calls the completion once, and a
 * failed step ends it there.
 */
#include "Tasks/DryRunProcess.h"

#include "Configuration/HexNumber.h"
#include "Support/AppLogger.h"
#include "Support/Dispatch.h"
#include "Support/Timer.h"
#include "Tasks/TaskPreparation.h"
#include "USB/Device/Api/ProcessSupport.h"

namespace palmora {

DryRunProcess::DryRunProcess(const DeviceInterfacePtr& device, std::shared_ptr<BackupFileInterface> backup,
                             int64_t origin, std::optional<Configuration> unitLayout,
                             std::shared_ptr<ConfigurationLoaderInterface> loader, TextFunction text)
    : _verifyApi(device),
      _backup(std::move(backup)),
      _origin(origin),
      _unitLayout(std::move(unitLayout)),
      _loader(std::move(loader)),
      _text(std::move(text)) {
    stopsWith({&_verifyApi});
}

void DryRunProcess::startAsync(ProgressCallback progress, StateCallback state, Completion completion) {
    auto queue = std::make_shared<SerialQueue>("DryRunProcess");
    auto self = shared_from_this();
    // The job holds the queue as well as the process, so both live until body has returned even if
    // the caller lets go of them.
    queue->async([self, queue, progress = std::move(progress), state = std::move(state),
                  completion = std::move(completion)] { self->body(progress, state, completion); });
}

void DryRunProcess::body(const ProgressCallback& progress, const StateCallback& state, const Completion& completion) {
    StopWatch watch;
    watch.start();
    auto newest = TaskPreparation::newestConfiguration(*_loader);
    if (!newest.ok()) return completion(newest.error());
    // One read that covers every cell the task would write and, for an update, every cell its
    // backup would read.
    MigratedBackupData span;
    if (_backup) {
        // Planning comes before the read, so a backup that can not be migrated fails without the
        // unit being read.
        auto plan = TaskPreparation::planRestore(*_backup, _loader, _origin, _target);
        if (!plan.ok()) return completion(plan.error());
        span = std::move(plan.value().data);
    } else if (_unitLayout) {
        // An update has no backup yet, so the span is just the two ends of the layout: 0x100 and
        // 0x1FF give two entries. A header text that is no number adds none.
        for (const auto* text : {&_unitLayout->header.startAddress, &_unitLayout->header.endAddress})
            if (auto address = hexNumber<uint64_t>(*text)) span.insert(Entry{*address, 0});
    }
    report(state, _text, ProcessStep::Backup, "ZODIDU_Read the configuration of the unit...");
    report(progress, 0);
    CancellationTokenSource source;
    auto memory = _verifyApi.readMemorySync(span, newest.value(), source.token, progress);
    if (!memory.ok()) return completion(memory.error());
    // For an update the memory just read is both sides at once: the unit's present state and the
    // source to migrate.
    auto preview =
        ChangePreview::find(*memory.value(), _backup ? *_backup : *memory.value(), _origin, _loader, _target);
    if (!preview.ok()) return completion(preview.error());
    _preview = std::move(preview).value();
    _memory = memory.value();
    LOG_INFO("Dry run found " + std::to_string(_preview.changes.size()) + " settings that would change, in " +
             seconds(watch.elapsed()));
    report(state, _text, ProcessStep::Completed, "ZODIDU_Process successfully completed");
    completion(nullptr);
}

}  // namespace palmora
