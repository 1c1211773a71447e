#pragma once

#include <string>
#include <vector>

#include "Configuration/BackupSettings.h"

namespace palmora {

// Two decoded backups compared by setting name: what differs and what only one of them has.
class SettingsDiff {
public:
    struct Difference {
        DecodedSetting a;
        DecodedSetting b;
    };

    // What makes two settings of one name the same.
    enum class Comparison {
        Bytes,   // their bytes: what a write changes
        Fields,  // their bytes, but two bit-field elements by their fields' keys and values, so
                 // that layouts placing the same fields at other bits agree where the values do
    };

    // Differences in the order of `a`'s settings; onlyInB in the order of `b`'s.
    static SettingsDiff compare(const BackupSettings& a, const BackupSettings& b,
                                Comparison comparison = Comparison::Bytes);

    bool equal() const { return differences.empty() && onlyInA.empty() && onlyInB.empty(); }

    std::vector<Difference> differences;
    std::vector<std::string> onlyInA;
    std::vector<std::string> onlyInB;
};

}  // namespace palmora
