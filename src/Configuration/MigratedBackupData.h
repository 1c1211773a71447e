#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Configuration/Entry.h"

namespace palmora {

// The bytes to write back into the unit, by address; a later insert at an address replaces the
// earlier entry.
class MigratedBackupData {
public:
    void insert(const Entry& entry) { _entries[entry.address] = entry; }

    const std::map<uint64_t, Entry>& entries() const { return _entries; }
    bool empty() const { return _entries.empty(); }
    size_t size() const { return _entries.size(); }

    // "records: [address:16 data:90, ...]"
    std::string toString() const;

private:
    std::map<uint64_t, Entry> _entries;
};

}  // namespace palmora
