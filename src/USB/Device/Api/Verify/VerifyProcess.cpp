/*
 * Runs one verification on a serial queue of its own: startAsync moves the callbacks into body,
 * which has the VerifyApi read and compare, then calls the completion last, with null on success
 * or the error.
 */
#include "USB/Device/Api/Verify/VerifyProcess.h"

#include "Support/AppLogger.h"
#include "Support/Dispatch.h"
#include "Support/Timer.h"
#include "USB/Device/Api/ProcessSupport.h"

namespace palmora {

VerifyProcess::VerifyProcess(const DeviceInterfacePtr& device, MigratedBackupData expected, Configuration newest,
                             TextFunction text)
    : _verifyApi(device), _expected(std::move(expected)), _newest(std::move(newest)), _text(std::move(text)) {
    stopsWith({&_verifyApi});
}

void VerifyProcess::startAsync(ProgressCallback progress, StateCallback state, Completion completion) {
    // The run owns its queue; the queue lets go of itself when the body has ended.
    auto queue = std::make_shared<SerialQueue>("VerifyProcess");
    // Keeps this object alive until body has ended, even if the caller lets go; it must therefore
    // already be owned by a shared_ptr.
    auto self = shared_from_this();
    queue->async([self, queue, progress = std::move(progress), state = std::move(state),
                  completion = std::move(completion)] { self->body(progress, state, completion); });
}

void VerifyProcess::body(const ProgressCallback& progress, const StateCallback& state, const Completion& completion) {
    StopWatch watch;
    watch.start();
    CancellationTokenSource source;
    auto verified = _verifyApi.verifyWritten(_expected, _newest, source.token, progress, state, _text);
    if (!verified.ok()) {
        // Recorded before the completion runs, so a caller told of the failure can already rely on
        // where the unit was left.
        leftUnit(_verifyApi.leftIn());
        LOG_INFO("Verify done with error in " + seconds(watch.elapsed()));
        return completion(verified.error());
    }
    report(state, _text, ProcessStep::Completed, "ZODIDU_Process successfully completed");
    LOG_INFO("Verify done in " + seconds(watch.elapsed()));
    completion(nullptr);
}

}  // namespace palmora
