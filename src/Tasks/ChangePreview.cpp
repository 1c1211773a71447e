#include "Tasks/ChangePreview.h"

#include "Tasks/BackupInspection.h"
#include "Tasks/TaskPreparation.h"
#include "USB/Device/Api/Backup/File/BackupOverlay.h"

namespace palmora {

Result<ChangePreview> ChangePreview::find(const BackupFileInterface& unitMemory, const BackupFileInterface& source,
                                          int64_t origin, std::shared_ptr<ConfigurationLoaderInterface> loader) {
    ChangePreview preview;
    auto migrated = TaskPreparation::migratedCopy(source, loader, origin);
    if (!migrated.ok()) return migrated.error();
    preview.written = std::move(migrated).value();
    // The migration writes with the newest layout.
    auto target = TaskPreparation::newestConfiguration(*loader);
    if (!target.ok()) return target.error();
    auto originLayout = BackupInspection::layoutOfVersion(*loader, origin);
    if (!originLayout.ok()) return originLayout.error();
    preview.from = origin;
    preview.to = target.value().header.version;

    BackupOverlay after(unitMemory);
    for (const auto& [address, entry] : preview.written.entries()) after.writeByte(address, entry.data);
    auto now = BackupSettings::decode(target.value(), unitMemory);
    if (!now.ok()) return now.error();
    auto then = BackupSettings::decode(target.value(), after);
    if (!then.ok()) return then.error();
    preview.changes = SettingsDiff::compare(now.value(), then.value()).differences;

    auto kept = BackupSettings::decode(originLayout.value(), source);
    if (!kept.ok()) return kept.error();
    auto carriedOver = SettingsDiff::compare(kept.value(), then.value());
    preview.dropped = std::move(carriedOver.onlyInA);
    preview.defaulted = std::move(carriedOver.onlyInB);
    preview.carried = then.value().settings().size() - preview.defaulted.size();
    return preview;
}

}  // namespace palmora
