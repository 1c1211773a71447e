#pragma once

#include <QSettings>
#include <memory>
#include <mutex>

#include "Settings/SettingsStoreInterface.h"

namespace palmora {

// The settings store on QSettings. Every write is synced at once so that a failure is seen by
// the writer, and a failed write leaves the earlier value in place.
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

private:
    // Puts the earlier value back (or removes the key) after a write that could not be synced.
    void restore(const QString& key, const QVariant& previous);

    mutable std::mutex _mutex;
    std::unique_ptr<QSettings> _settings;
};

}  // namespace palmora
