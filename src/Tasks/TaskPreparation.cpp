#include "Tasks/TaskPreparation.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "Configuration/ConfigurationError.h"
#include "USB/Device/Api/Backup/BackupProcess.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigration.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigrationError.h"
#include "USB/Device/Api/Restore/RestoreProcess.h"
#include "USB/Device/Api/Update/Firmware/ExplicitArgumentHexFileContentResolver.h"
#include "USB/Device/Api/Update/Firmware/HexFileContentResolver.h"
#include "USB/Device/Api/Update/Firmware/HexFileLoadService.h"
#include "USB/Device/Api/Update/UpdateProcess.h"

namespace palmora {

std::string TaskInputError::caseDescription() const {
    const std::string path = _path.toStdString();
    switch (_case) {
        case Case::EmptyPath:
            return "EmptyPath";
        case Case::PathIsFolder:
            return "PathIsFolder(" + path + ")";
        case Case::PathNotWritable:
            return "PathNotWritable(" + path + ")";
        case Case::BackupMissing:
            return "BackupMissing(" + path + ")";
        case Case::FirmwareMissing:
            return "FirmwareMissing(" + path + ")";
    }
    return "Unknown";
}

namespace {
// Hands out an image that was read before the task started.
class PreloadedHexFileLoadService final : public HexFileLoadServiceInterface {
public:
    explicit PreloadedHexFileLoadService(HexFile image) : _image(std::move(image)) {}
    Result<HexFile> loadHexFile() override { return _image; }

private:
    HexFile _image;
};
}  // namespace

namespace TaskPreparation {

VoidResult checkTargetPath(const QString& path) {
    if (path.trimmed().isEmpty()) return TaskInputError::make(TaskInputError::Case::EmptyPath, path);
    const QFileInfo info(path);
    if (info.isDir()) return TaskInputError::make(TaskInputError::Case::PathIsFolder, path);
    // The file itself is written through a temporary file beside it, so the folder must take new files.
    QTemporaryFile probe(info.absoluteDir().filePath(".palmora-write-check-XXXXXX"));
    if (!probe.open()) return TaskInputError::make(TaskInputError::Case::PathNotWritable, path);
    if (info.exists() && !info.isWritable()) return TaskInputError::make(TaskInputError::Case::PathNotWritable, path);
    return {};
}

Result<std::shared_ptr<BackupFileInterface>> loadBackup(const QString& path) {
    const QFileInfo info(path);
    if (path.trimmed().isEmpty()) return TaskInputError::make(TaskInputError::Case::EmptyPath, path);
    if (info.isDir()) return TaskInputError::make(TaskInputError::Case::PathIsFolder, path);
    if (!info.exists()) return TaskInputError::make(TaskInputError::Case::BackupMissing, path);
    return BackupFileLoader::loadBackup(path);
}

VoidResult checkMigration(const BackupFileInterface& backup, std::shared_ptr<ConfigurationLoaderInterface> loader) {
    // The migration writes bit-field bytes into the backup it is given.
    BackupFile copy;
    for (const auto& [address, value] : backup.hexDataRecords()) copy.writeByte(address, value);
    auto migrated = BackupMigration(std::move(loader)).migrateToNewest(copy);
    if (!migrated.ok()) return migrated.error();
    if (!migrated.value()) return BackupMigrationError::invalidBackup();
    return {};
}

Result<Configuration> newestConfiguration(ConfigurationLoaderInterface& loader) {
    auto all = loader.loadConfigurations();
    if (!all.ok()) return all.error();
    if (all.value().empty()) return ConfigurationError::missingConfigurationInBundle();
    return all.value().back();
}

Result<HexFile> loadFirmware(const QString& resourceDirectory, const ExperimentelOptions& options) {
    std::shared_ptr<HexFileContentResolverInterface> resolver;
    if (options.explicitHexFilePath && !options.explicitHexFilePath->isEmpty()) {
        // The reader would see a missing file as an empty image; say what is really wrong.
        const QFileInfo info(*options.explicitHexFilePath);
        if (info.isDir()) return TaskInputError::make(TaskInputError::Case::PathIsFolder, info.filePath());
        if (!info.exists()) return TaskInputError::make(TaskInputError::Case::FirmwareMissing, info.filePath());
        resolver = std::make_shared<ExplicitArgumentHexFileContentResolver>(options);
    } else {
        resolver = std::make_shared<HexFileContentResolver>(resourceDirectory);
    }
    HexFileLoadService service(resolver, HexFileInterpreter(), options);
    return service.loadHexFile();
}

ProcessPtr makeBackupProcess(const DeviceInterfacePtr& device, const Configuration& newest, const QString& path,
                             TextFunction text) {
    return std::make_shared<BackupProcess>(device, newest, path, std::move(text));
}

ProcessPtr makeRestoreProcess(const DeviceInterfacePtr& device, std::shared_ptr<BackupFileInterface> backup,
                              std::shared_ptr<ConfigurationLoaderInterface> loader, TextFunction text) {
    return std::make_shared<RestoreProcess>(device, std::move(backup),
                                            std::make_shared<BackupMigration>(std::move(loader)),
                                            &QDateTime::currentDateTime, std::move(text));
}

ProcessPtr makeUpdateProcess(const DeviceInterfacePtr& device, const Configuration& configuration, const QString& path,
                             HexFile firmware, std::shared_ptr<ConfigurationLoaderInterface> loader,
                             TextFunction text) {
    return std::make_shared<UpdateProcess>(
        device, configuration, path, std::make_shared<PreloadedHexFileLoadService>(std::move(firmware)),
        std::make_shared<BackupMigration>(std::move(loader)), &QDateTime::currentDateTime, std::move(text));
}

}  // namespace TaskPreparation

}  // namespace palmora
