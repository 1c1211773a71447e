#pragma once

#include <memory>
#include <optional>

#include "Configuration/Configuration.h"
#include "Configuration/ConfigurationLoaderInterface.h"
#include "Tasks/ChangePreview.h"
#include "USB/Device/Api/StoppableProcess.h"
#include "USB/Device/Api/Verify/VerifyApi.h"

namespace palmora {

// A restore or an update up to its first write: boot loader, one read of the configuration
// memory, application again, then the migration exactly as the task would run it. Writes
// nothing to the unit (no memory, no firmware, no clock) and nothing to disk.
class DryRunProcess final : public StoppableProcess, public std::enable_shared_from_this<DryRunProcess> {
public:
    // A restore's: `backup` is the file to restore. An update's: `backup` is null and the memory
    // read, in the layout `unitLayout` describes, is what the update would back up and restore.
    DryRunProcess(const DeviceInterfacePtr& device, std::shared_ptr<BackupFileInterface> backup, int64_t origin,
                  std::optional<Configuration> unitLayout, std::shared_ptr<ConfigurationLoaderInterface> loader,
                  TextFunction text);

    // The layout version the migration writes, as the task's would (absent: the newest). Set
    // before the start.
    void setMigrationTarget(std::optional<int64_t> layout) { _target = layout; }
    void startAsync(ProgressCallback progress, StateCallback state, Completion completion) override;

    // What the run found, and the unit's memory as it read it; set before a completion without error.
    const ChangePreview& preview() const { return _preview; }
    const std::shared_ptr<BackupFile>& memory() const { return _memory; }

private:
    void body(const ProgressCallback& progress, const StateCallback& state, const Completion& completion);

    VerifyApi _verifyApi;
    std::shared_ptr<BackupFileInterface> _backup;
    int64_t _origin;
    std::optional<int64_t> _target;
    std::optional<Configuration> _unitLayout;
    std::shared_ptr<ConfigurationLoaderInterface> _loader;
    TextFunction _text;
    ChangePreview _preview;
    std::shared_ptr<BackupFile> _memory;
};

}  // namespace palmora
