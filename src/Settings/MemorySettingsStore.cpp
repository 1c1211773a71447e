/*
 * Keeps the settings in a map, with one mutex held through each method. While failing writes are
 * switched on, setValue() and remove() return false before touching the map; value() and clear()
 * work as usual.
 */
#include "Settings/MemorySettingsStore.h"

namespace palmora {

QVariant MemorySettingsStore::value(const QString& key) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    return it == _values.end() ? QVariant() : it->second;
}

bool MemorySettingsStore::setValue(const QString& key, const QVariant& value) {
    std::lock_guard lock(_mutex);
    if (_failWrites) return false;
    _values[key] = value;
    return true;
}

bool MemorySettingsStore::remove(const QString& key) {
    std::lock_guard lock(_mutex);
    if (_failWrites) return false;
    _values.erase(key);
    return true;
}

void MemorySettingsStore::setFailWrites(bool fail) {
    std::lock_guard lock(_mutex);
    _failWrites = fail;
}

void MemorySettingsStore::clear() {
    std::lock_guard lock(_mutex);
    _values.clear();
}

}  // namespace palmora
