#pragma once

#include <map>
#include <mutex>

#include "Settings/SettingsStoreInterface.h"

namespace palmora {

// A settings store held in memory: for tests, and for runs that must leave the user's
// settings alone.
class MemorySettingsStore final : public SettingsStoreInterface {
public:
    QVariant value(const QString& key) const override;
    bool setValue(const QString& key, const QVariant& value) override;
    bool remove(const QString& key) override;

    // While set, every write fails and changes nothing, as a store on a full or read-only disk.
    void setFailWrites(bool fail);
    void clear();

private:
    mutable std::mutex _mutex;
    std::map<QString, QVariant> _values;
    bool _failWrites = false;
};

}  // namespace palmora
