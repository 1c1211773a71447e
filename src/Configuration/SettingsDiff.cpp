/*
 * Compares two decoded backups by setting name, going through a's settings first and then through
 * b's for the names a lacks.
 */
#include "Configuration/SettingsDiff.h"

#include <algorithm>

namespace palmora {

namespace {

bool same(const DecodedSetting& a, const DecodedSetting& b, SettingsDiff::Comparison comparison) {
    // A bit-field setting against a plain one has no fields on one side, so the pair falls through
    // to the bytes.
    if (comparison == SettingsDiff::Comparison::Fields && !a.fields.empty() && !b.fields.empty()) {
        auto fa = a.fields;
        auto fb = b.fields;
        // Sorted copies make the order of the fields irrelevant, which may differ between two
        // layouts.
        std::sort(fa.begin(), fa.end());
        std::sort(fb.begin(), fb.end());
        return fa == fb;
    }
    return a.bytes == b.bytes;
}

}  // namespace

SettingsDiff SettingsDiff::compare(const BackupSettings& a, const BackupSettings& b, Comparison comparison) {
    SettingsDiff diff;
    for (const auto& setting : a.settings()) {
        const DecodedSetting* other = b.find(setting.name);
        if (!other)
            diff.onlyInA.push_back(setting.name);
        else if (!same(setting, *other, comparison))
            diff.differences.push_back({setting, *other});
    }
    for (const auto& setting : b.settings())
        if (!a.find(setting.name)) diff.onlyInB.push_back(setting.name);
    return diff;
}

}  // namespace palmora
