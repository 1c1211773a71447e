#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace palmora {

// The user's small per-user settings store. Behind an interface so that tests and tools use a
// private store and never touch the user's real settings. Implementations are thread-safe.
class SettingsStoreInterface {
public:
    virtual ~SettingsStoreInterface() = default;

    // The stored value, or an invalid QVariant when the key is absent.
    virtual QVariant value(const QString& key) const = 0;
    // Stores the value, replacing an earlier one. False when it could not be stored; the
    // earlier value then stays in place.
    virtual bool setValue(const QString& key, const QVariant& value) = 0;
    // Removes the key; false when the removal could not be stored.
    virtual bool remove(const QString& key) = 0;

    bool contains(const QString& key) const { return value(key).isValid(); }

    // The value when it is stored as raw bytes (a data value), nothing otherwise.
    std::optional<QByteArray> bytes(const QString& key) const;
    bool setBytes(const QString& key, const QByteArray& bytes) { return setValue(key, QVariant(bytes)); }

    // The value when it is a boolean, or a text "true"/"false" (some stores keep booleans as
    // text); nothing when absent or anything else.
    std::optional<bool> boolValue(const QString& key) const;
    bool setBool(const QString& key, bool flag) { return setValue(key, QVariant(flag)); }
};

}  // namespace palmora
