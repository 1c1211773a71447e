#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Configuration/ConfigurationLoaderInterface.h"
#include "Configuration/SettingsDiff.h"
#include "Support/Result.h"
#include "USB/Device/Api/Backup/File/BackupFileInterface.h"

namespace palmora {

// What writing a migrated backup would change on a unit, setting by setting, and what the
// migration keeps: found without writing anything.
struct ChangePreview {
    int64_t from = 0;                    // the layout the migration starts at
    int64_t to = 0;                      // the layout it writes with
    size_t carried = 0;                  // settings of `to` whose value comes from the backup
    std::vector<std::string> defaulted;  // settings of `to` that the backup's layout lacks
    std::vector<std::string> dropped;    // settings of the backup that `to` lacks
    // Each setting whose bytes on the unit differ from what would be written: `a` now, `b` after.
    std::vector<SettingsDiff::Difference> changes;
    MigratedBackupData written;  // the bytes the task would write

    // Migrates `source` from layout `origin` to layout `target` (absent: the newest) exactly as
    // the task does (on a copy) and compares the unit's memory as read with that memory after the
    // write, both decoded with the layout written. Fails as the migration or the decoding fails.
    static Result<ChangePreview> find(const BackupFileInterface& unitMemory, const BackupFileInterface& source,
                                      int64_t origin, std::shared_ptr<ConfigurationLoaderInterface> loader,
                                      std::optional<int64_t> target = std::nullopt);
};

}  // namespace palmora
