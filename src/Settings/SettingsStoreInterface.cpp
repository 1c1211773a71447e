/*
 * Adds typed reads on top of the virtual value(), so each store shares the same type rules.
 */
#include "Settings/SettingsStoreInterface.h"

namespace palmora {

std::optional<QByteArray> SettingsStoreInterface::bytes(const QString& key) const {
    const QVariant stored = value(key);
    // Tests the exact type, since toByteArray() would also convert a text.
    if (stored.typeId() != QMetaType::QByteArray) return std::nullopt;
    return stored.toByteArray();
}

// "TRUE" reads as true, but a number 1 or the text "1" gives nothing.
std::optional<bool> SettingsStoreInterface::boolValue(const QString& key) const {
    const QVariant stored = value(key);
    if (stored.typeId() == QMetaType::Bool) return stored.toBool();
    if (stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    return std::nullopt;
}

}  // namespace palmora
