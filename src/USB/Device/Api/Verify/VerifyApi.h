#pragma once

#include <functional>
#include <map>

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

    // Boot loader, read the cells of `expected` (and no others, in runs of at most 16), application
    // again. The cells of `expected` that the unit holds otherwise, named by the layout; empty
    // when the unit holds everything. Nothing is sent when `expected` is empty. Fails with the
    // switch or read error; after a failed read the application is started again. Runs on the
    // calling thread; progress is the share of the runs read.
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

    // Fills in the layout's name (settingName()) for each difference's cell where it names one.
    static void nameItems(MemoryDifferences& differences, const Configuration& layout);

    // Boot loader, read the cells of `cells` (their bytes are not looked at), application again:
    // what the unit holds there. As verifySync for what is sent and for failures.
    Result<std::map<uint64_t, uint8_t>> readCells(const MigratedBackupData& cells, const CancellationTokenPtr& token,
                                                  const ProgressCallback& progress);

    // The reads that cover the cells of `expected`: first address and count, at most 16 each.
    static std::vector<std::pair<uint64_t, uint32_t>> readRuns(const MigratedBackupData& expected);

    // Where the last read left the unit: its application, or its boot loader when that could not
    // be started again; Unknown before a read reached the boot loader.
    UnitState leftIn() const { return _leftIn; }

private:
    // After a failed read or a failed start of the application: the application is started
    // again where that is safe, and where the unit is left is kept.
    void leaveAfterFailure(const ErrorPtr& error);
    // Boot loader, `read`, application again; after a failed read the application is started
    // again where that is safe.
    VoidResult readInBootLoader(const CancellationTokenPtr& token, const ProgressCallback& progress,
                                const std::function<VoidResult()>& read);

    UnitState _leftIn = UnitState::Unknown;
    DeviceSoftwareSwitchApi _softwareSwitch;
    BackupApi _backupApi;
};

}  // namespace palmora
