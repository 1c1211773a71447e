/*
 * Plans the restore, lays the planned bytes over the unit's memory and compares the settings
 * decoded before and after. Both the source and the unit's memory stay as they were, because the
 * plan works on a copy and the result goes into an overlay.
 */
#include "Tasks/ChangePreview.h"

#include "Tasks/TaskPreparation.h"
#include "USB/Device/Api/Backup/File/BackupOverlay.h"

namespace palmora {

Result<ChangePreview> ChangePreview::find(const BackupFileInterface& unitMemory, const BackupFileInterface& source,
                                          int64_t origin, std::shared_ptr<ConfigurationLoaderInterface> loader,
                                          std::optional<int64_t> target) {
    ChangePreview preview;
    auto plan = TaskPreparation::planRestore(source, loader, origin, target);
    if (!plan.ok()) return plan.error();
    // Only the data is moved out; plan has to stay alive because layout and report below refer
    // into it.
    preview.written = std::move(plan.value().data);
    const Configuration& layout = plan.value().target;
    // What the task itself reports of its migration.
    const MigrationReport& report = plan.value().report;
    preview.from = report.from;
    preview.to = report.to;
    preview.carried = report.carried;
    preview.defaulted = report.defaulted;
    preview.dropped = report.dropped;

    BackupOverlay after(unitMemory);
    // Cells the plan does not write keep the unit's present byte.
    for (const auto& [address, entry] : preview.written.entries()) after.writeByte(address, entry.data);
    auto now = BackupSettings::decode(layout, unitMemory);
    if (!now.ok()) return now.error();
    auto then = BackupSettings::decode(layout, after);
    if (!then.ok()) return then.error();
    preview.changes = SettingsDiff::compare(now.value(), then.value()).differences;
    return preview;
}

}  // namespace palmora
