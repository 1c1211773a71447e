#include "Settings/QSettingsStore.h"

#include <sys/stat.h>

#include "Support/AppLogger.h"
#include "Support/FileAccess.h"
#include "Support/FileSystemError.h"
#include "Support/NativePath.h"
#include "Support/UserFolders.h"

namespace palmora {

namespace {

// Why QSettings must not be given the file (it opens it blocking and reads it whole), or nothing:
// a FIFO or device there would stop the program, a huge file take its memory.
std::optional<std::string> unusableSettingsFile(const QString& path) {
    if (pathKind(path) == PathKind::Missing) return std::nullopt;
    auto opened = openForReading(path);
    if (!opened) return fileErrorText(opened.error());
    struct stat info {};
    if (::fstat(opened.value().get(), &info) != 0 || info.st_size > QSettingsStore::kMaximumFileSize)
        return displayPath(path) + ": larger than the " + std::to_string(QSettingsStore::kMaximumFileSize >> 10) +
               " KiB a settings file may have";
    return std::nullopt;
}

// The files QSettings reads for the user's native settings on this system: the program's and the
// organisation's.
std::optional<std::string> unusableNativeSettings() {
    // Decided as for the tool's other files: Qt alone would take "/" for a missing HOME.
    const QString base = UserFolders::baseFolder(UserFolders::Kind::Config);
    if (base.isEmpty()) return std::string("no home folder is known and XDG_CONFIG_HOME is not set");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, base);
    const QString folder = base + '/';
    for (const QString& file : {folder + QString::fromLatin1(QSettingsStore::kOrganization) + '/' +
                                    QString::fromLatin1(QSettingsStore::kApplication) + QStringLiteral(".conf"),
                                folder + QString::fromLatin1(QSettingsStore::kOrganization) + QStringLiteral(".conf")})
        if (auto problem = unusableSettingsFile(file)) return problem;
    return std::nullopt;
}

void warnUnusable(const std::optional<std::string>& problem) {
    if (problem) LOG_WARNING("Settings are not read or kept: " + *problem);
}

}  // namespace

QSettingsStore::QSettingsStore() : _problem(unusableNativeSettings()) {
    warnUnusable(_problem);
    if (!_problem)
        _settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                QString::fromLatin1(kOrganization), QString::fromLatin1(kApplication));
}

QSettingsStore::QSettingsStore(const QString& iniFilePath)
    : _problem(unusableSettingsFile(iniFilePath)), _iniFilePath(iniFilePath) {
    warnUnusable(_problem);
    if (!_problem) _settings = std::make_unique<QSettings>(iniFilePath, QSettings::IniFormat);
}

QVariant QSettingsStore::value(const QString& key) const {
    std::lock_guard lock(_mutex);
    if (!_settings) return {};
    return _settings->value(key);
}

bool QSettingsStore::setValue(const QString& key, const QVariant& value) {
    std::lock_guard lock(_mutex);
    if (!_settings) return false;
    const QVariant previous = _settings->value(key);
    _settings->setValue(key, value);
    _settings->sync();
    if (_settings->status() == QSettings::NoError) return true;
    restore(key, previous);
    return false;
}

bool QSettingsStore::remove(const QString& key) {
    std::lock_guard lock(_mutex);
    if (!_settings) return false;
    const QVariant previous = _settings->value(key);
    _settings->remove(key);
    _settings->sync();
    if (_settings->status() == QSettings::NoError) return true;
    restore(key, previous);
    return false;
}

QString QSettingsStore::fileName() const {
    std::lock_guard lock(_mutex);
    return _settings ? _settings->fileName() : _iniFilePath;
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
