/*
 * Reads and writes settings through one QSettings object, with a mutex held through each public
 * call. A write notes the previous value, changes the copy in memory, syncs it and checks the
 * status; on an error it puts the previous value back and returns false.
 */
#include "Settings/QSettingsStore.h"

namespace palmora {

QSettingsStore::QSettingsStore()
    : _settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QString::fromLatin1(kOrganization), QString::fromLatin1(kApplication))) {}

QSettingsStore::QSettingsStore(const QString& iniFilePath)
    : _settings(std::make_unique<QSettings>(iniFilePath, QSettings::IniFormat)) {}

QVariant QSettingsStore::value(const QString& key) const {
    std::lock_guard lock(_mutex);
    return _settings->value(key);
}

bool QSettingsStore::setValue(const QString& key, const QVariant& value) {
    std::lock_guard lock(_mutex);
    const QVariant previous = _settings->value(key);
    _settings->setValue(key, value);
    // setValue() alone changes only memory; the status can tell of a failed file write only after
    // the sync.
    _settings->sync();
    if (_settings->status() == QSettings::NoError) return true;
    restore(key, previous);
    return false;
}

bool QSettingsStore::remove(const QString& key) {
    std::lock_guard lock(_mutex);
    const QVariant previous = _settings->value(key);
    _settings->remove(key);
    _settings->sync();
    if (_settings->status() == QSettings::NoError) return true;
    restore(key, previous);
    return false;
}

QString QSettingsStore::fileName() const {
    std::lock_guard lock(_mutex);
    return _settings->fileName();
}

// Runs under the caller's lock and must not take the non-recursive _mutex itself.
void QSettingsStore::restore(const QString& key, const QVariant& previous) {
    // Only the in-memory copy is mended here; the file on disk was never replaced.
    if (previous.isValid())
        _settings->setValue(key, previous);
    else
        _settings->remove(key);
}

}  // namespace palmora
