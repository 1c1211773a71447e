/*
 * Finds the layout descriptions in a directory, decodes them and picks the one for a given unit.
 * The first successful load is sorted by version and cached behind a mutex, and later lookups work
 * on copies of that cache. The lookup relies on the sorting, since its fallback is the last entry.
 */
#include "Configuration/ConfigurationLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "Configuration/ConfigurationDecoder.h"
#include "Configuration/ConfigurationError.h"
#include "Configuration/HexNumber.h"
#include "Support/FileSystemError.h"

namespace palmora {

ConfigurationLoader::ConfigurationLoader(QString resourceDirectory)
    : _resourceDirectory(std::move(resourceDirectory)) {}

QStringList ConfigurationLoader::configurationPaths() const {
    const QDir directory(_resourceDirectory);
    QStringList names = directory.entryList({QStringLiteral("*.json")}, QDir::Files | QDir::CaseSensitive);
    // Plain code-point order, whatever the locale: equal versions keep this order.
    std::sort(names.begin(), names.end());
    QStringList paths;
    for (const QString& name : names) paths.append(directory.filePath(name));
    return paths;
}

Result<std::vector<Configuration>> ConfigurationLoader::readConfigurations() const {
    const QStringList paths = configurationPaths();
    if (paths.isEmpty()) return ConfigurationError::missingConfigurationInBundle();

    std::vector<Configuration> configurations;
    for (const QString& path : paths) {
        // A file that has disappeared since the directory was listed is skipped, not treated as an
        // error.
        if (!QFileInfo::exists(path)) continue;
        auto bytes = readWholeFile(path);
        if (!bytes) return ConfigurationError::decodingError(bytes.error());
        auto configuration = ConfigurationDecoder::decode(bytes.value());
        // One unreadable or undecodable file fails the whole load, even if the others are good.
        if (!configuration) return ConfigurationError::decodingError(configuration.error());
        configurations.push_back(std::move(configuration).value());
    }
    if (configurations.empty()) return ConfigurationError::missingConfigurationInBundle();

    // Ascending by version; the stable sort keeps the name order among equal versions.
    std::stable_sort(configurations.begin(), configurations.end(), [](const Configuration& a, const Configuration& b) {
        return a.header.version < b.header.version;
    });
    return configurations;
}

Result<std::vector<Configuration>> ConfigurationLoader::loadConfigurations() {
    // Held during the load as well, so a second caller waits and then gets the cached result.
    std::lock_guard lock(_mutex);
    if (_configurations) return *_configurations;
    auto loaded = readConfigurations();
    // Only success is cached; after a failure the next call reads the directory again.
    if (loaded) _configurations = loaded.value();
    return loaded;
}

Result<Configuration> ConfigurationLoader::findConfiguration(const DeviceInfoInterface& deviceInfo) {
    auto configurations = loadConfigurations();
    if (!configurations) return configurations.error();
    const uint16_t firmwareBuild = deviceInfo.version().firmwareBuild;
    for (const auto& configuration : configurations.value()) {
        // An unreadable build text counts as build 0.
        const uint16_t build = hexNumber<uint16_t>(configuration.header.firmwareVersion).value_or(0);
        // If several layouts name the same build, the one with the lowest version is returned,
        // because the list is ascending.
        if (build == firmwareBuild) return configuration;
    }
    if (configurations.value().empty()) return ConfigurationError::missingConfigurationInBundle();
    // No build matched, so the layout with the highest version is used. Calling back() needs the
    // emptiness test above.
    return configurations.value().back();
}

}  // namespace palmora
