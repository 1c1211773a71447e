/*
 * Lists the entries as one bracketed line, in ascending address order because the map is sorted by
 * address.
 */
#include "Configuration/MigratedBackupData.h"

namespace palmora {

std::string MigratedBackupData::toString() const {
    std::string text = "records: [";
    bool first = true;
    for (const auto& [address, entry] : _entries) {
        if (!first) text += ", ";
        first = false;
        text += entry.toString();
    }
    return text + "]";
}

}  // namespace palmora
