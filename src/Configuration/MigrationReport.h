#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Configuration/LayoutSetting.h"

namespace palmora {

// What a migration did with the settings, by their names (settingName()).
struct MigrationReport {
    int64_t from = 0;                    // the layout the backup was read with
    int64_t to = 0;                      // the layout that was written
    size_t carried = 0;                  // settings of `to` that took their value from the backup
    std::vector<std::string> defaulted;  // settings of `to` that took their default instead
    std::vector<std::string> dropped;    // settings of `from` that `to` does not have

    // "migrated from layout 1 to layout 2: 40 settings carried; 1 setting took its default: X"
    std::string summary() const;

    // Compares the settings of the two layouts; a setting of `to` counts as carried when the
    // values read with `from` hold any of its keys.
    template <class HasValue>
    static MigrationReport compare(int64_t from, const std::vector<LayoutSetting>& fromSettings, int64_t to,
                                   const std::vector<LayoutSetting>& toSettings, HasValue&& hasValue);

private:
    static std::vector<std::string> missingNames(const std::vector<LayoutSetting>& of,
                                                 const std::vector<LayoutSetting>& in);
};

template <class HasValue>
MigrationReport MigrationReport::compare(int64_t from, const std::vector<LayoutSetting>& fromSettings, int64_t to,
                                         const std::vector<LayoutSetting>& toSettings, HasValue&& hasValue) {
    MigrationReport report;
    report.from = from;
    report.to = to;
    for (const auto& setting : toSettings) {
        bool found = false;
        for (const auto& key : setting.valueKeys()) found = found || hasValue(key);
        if (found) {
            ++report.carried;
        } else {
            report.defaulted.push_back(setting.name);
        }
    }
    report.dropped = missingNames(fromSettings, toSettings);
    return report;
}

}  // namespace palmora
