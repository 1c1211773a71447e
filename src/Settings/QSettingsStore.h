#pragma once

#include <QSettings>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Settings/SettingsStoreInterface.h"

namespace palmora {

// The settings store on QSettings. Every write is synced at once so that a failure is seen by
// the writer, and a failed write leaves the earlier value in place. A settings file that is not a
// regular file within kMaximumFileSize is never opened: the store is then empty and keeps nothing
// (every write fails), and problem() says why.
class QSettingsStore final : public SettingsStoreInterface {
public:
    static constexpr const char* kOrganization = "Quellbrink";
    static constexpr const char* kApplication = "palmora-tool";

    // The user's settings in the platform's native location.
    QSettingsStore();
    // An INI file at the given path, for tools and tests that must not touch the user's settings.
    explicit QSettingsStore(const QString& iniFilePath);

    QVariant value(const QString& key) const override;
    bool setValue(const QString& key, const QVariant& value) override;
    bool remove(const QString& key) override;

    // Where the settings are kept, for messages.
    QString fileName() const;
    // Why the settings file is not used, when it is not.
    const std::optional<std::string>& problem() const { return _problem; }

    static constexpr qint64 kMaximumFileSize = 1024 * 1024;

private:
    // Puts the earlier value back (or removes the key) after a write that could not be synced.
    void restore(const QString& key, const QVariant& previous);

    mutable std::mutex _mutex;
    std::optional<std::string> _problem;
    QString _iniFilePath;
    std::unique_ptr<QSettings> _settings;  // none when the file is not used
};

}  // namespace palmora
