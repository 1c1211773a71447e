#pragma once

#include "Configuration/Configuration.h"
#include "Configuration/MigratedBackupData.h"
#include "USB/Device/Api/Backup/BackupApi.h"
#include "USB/Device/Api/Hardware/DeviceSoftwareSwitchApi.h"
#include "USB/Device/Api/ProcessInterface.h"
#include "USB/Device/Api/Verify/MemoryDifference.h"

namespace palmora {

// Reads the unit's configuration memory back and compares it with what should be there.
class VerifyApi : public DeviceApiBase {
public:
    explicit VerifyApi(DeviceInterfacePtr device);
    void setStopToken(CancellationTokenPtr stop) override;

    // Boot loader, read the layout's range (widened to every expected address), application
    // again. The cells of `expected` that the unit holds otherwise, named by the layout; empty
    // when the unit holds everything. Fails with the switch or read error; the unit is left
    // where the error found it. Runs on the calling thread; progress is the read's fraction.
    Result<MemoryDifferences> verifySync(const MigratedBackupData& expected, const Configuration& layout,
                                         const CancellationTokenPtr& token, const ProgressCallback& progress);

    // Boot loader, read the layout's range widened to every address of `expected`, application
    // again: the unit's memory as it is. Fails as verifySync fails.
    Result<std::shared_ptr<BackupFile>> readMemorySync(const MigratedBackupData& expected, const Configuration& layout,
                                                       const CancellationTokenPtr& token,
                                                       const ProgressCallback& progress);

    // The last step of a restore or an update: state "ZODIDU_Verify the written data...",
    // progress 0, then verifySync. Fails with its error, or with VerifyError listing the cells
    // that differ.
    VoidResult verifyWritten(const MigratedBackupData& written, const Configuration& layout,
                             const CancellationTokenPtr& token, const ProcessInterface::ProgressCallback& progress,
                             const ProcessInterface::StateCallback& state, const ProcessInterface::TextFunction& text);

    // The cells of `expected` whose byte in `found` differs or is missing, ascending.
    static MemoryDifferences compare(const MigratedBackupData& expected, const ByteRuns& found);

    // Fills in the layout's name for each difference's cell where it names one.
    static void nameItems(MemoryDifferences& differences, const Configuration& layout);

private:
    DeviceSoftwareSwitchApi _softwareSwitch;
    BackupApi _backupApi;
};

}  // namespace palmora
