#pragma once

#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>

#include "Configuration/ConfigurationLoaderInterface.h"

namespace palmora {

// Reads every "*.json" file of the resource directory as a layout description. The first
// successful load is kept for the loader's lifetime; a failed one is tried again next time.
// Safe to use from several threads.
class ConfigurationLoader final : public ConfigurationLoaderInterface {
public:
    explicit ConfigurationLoader(QString resourceDirectory);

    Result<std::vector<Configuration>> loadConfigurations() override;
    Result<Configuration> findConfiguration(const DeviceInfoInterface& deviceInfo) override;

    // The paths of the directory's "*.json" files, sorted by file name.
    QStringList configurationPaths() const;

private:
    Result<std::vector<Configuration>> readConfigurations() const;

    QString _resourceDirectory;
    std::mutex _mutex;
    std::optional<std::vector<Configuration>> _configurations;
};

}  // namespace palmora
