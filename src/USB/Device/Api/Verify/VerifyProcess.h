#pragma once

#include <memory>

#include "Configuration/Configuration.h"
#include "Configuration/MigratedBackupData.h"
#include "USB/Device/Api/StoppableProcess.h"
#include "USB/Device/Api/Verify/VerifyApi.h"

namespace palmora {

// Compares the unit's configuration memory with the data a restore of a backup would write:
// boot loader, read, application. Ends with VerifyError when the unit holds something else.
class VerifyProcess final : public StoppableProcess, public std::enable_shared_from_this<VerifyProcess> {
public:
    VerifyProcess(const DeviceInterfacePtr& device, MigratedBackupData expected, Configuration newest,
                  TextFunction text);

    void startAsync(ProgressCallback progress, StateCallback state, Completion completion) override;

private:
    void body(const ProgressCallback& progress, const StateCallback& state, const Completion& completion);

    VerifyApi _verifyApi;
    MigratedBackupData _expected;
    Configuration _newest;
    TextFunction _text;
};

}  // namespace palmora
