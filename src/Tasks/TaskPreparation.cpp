#include "Tasks/TaskPreparation.h"

#include "Configuration/ConfigurationError.h"
#include "Support/AppLogger.h"
#include "Support/FileAccess.h"
#include "Support/FileSystemError.h"
#include "Support/NativePath.h"
#include "USB/Device/Api/Backup/BackupProcess.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"
#include "USB/Device/Api/Backup/File/BackupOverlay.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigration.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigrationError.h"
#include "USB/Device/Api/Restore/RestoreProcess.h"
#include "USB/Device/Api/Update/Firmware/ExplicitArgumentHexFileContentResolver.h"
#include "USB/Device/Api/Update/Firmware/HexFileContentResolver.h"
#include "USB/Device/Api/Update/Firmware/HexFileLoadService.h"
#include "USB/Device/Api/Update/UpdateProcess.h"

namespace palmora {

std::string TaskInputError::caseDescription() const {
    const std::string path = displayPath(_path);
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
        case Case::NotRegularFile:
            return "NotRegularFile(" + path + ")";
        case Case::InputTooLarge:
            return "InputTooLarge(" + path + ", over " + kMaximumInputSizeText + ")";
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
    switch (pathKind(path)) {
        case PathKind::Folder:
            return TaskInputError::make(TaskInputError::Case::PathIsFolder, path);
        case PathKind::Other:
            return TaskInputError::make(TaskInputError::Case::NotRegularFile, path);
        default:
            break;
    }
    auto writable = proveWritable(path);
    if (!writable) {
        const auto* error = writable.error()->as<FileSystemError>();
        if (error && error->cause() == FileSystemError::Cause::IsFolder)
            return TaskInputError::make(TaskInputError::Case::PathIsFolder, path);
        if (error && error->cause() == FileSystemError::Cause::NotRegularFile)
            return TaskInputError::make(TaskInputError::Case::NotRegularFile, path);
        return TaskInputError::make(TaskInputError::Case::PathNotWritable, path, writable.error());
    }
    return {};
}

namespace {
// An input the file system refused, as the task's input error where one says it better.
ErrorPtr inputError(const ErrorPtr& error, const QString& path, TaskInputError::Case missing) {
    const auto* file = error->as<FileSystemError>();
    if (!file) return error;
    switch (file->cause()) {
        case FileSystemError::Cause::NotFound:
            return TaskInputError::make(missing, path);
        case FileSystemError::Cause::IsFolder:
            return TaskInputError::make(TaskInputError::Case::PathIsFolder, path);
        case FileSystemError::Cause::NotRegularFile:
            return TaskInputError::make(TaskInputError::Case::NotRegularFile, path);
        case FileSystemError::Cause::TooLarge:
            return TaskInputError::make(TaskInputError::Case::InputTooLarge, path);
        default:
            return error;
    }
}
}  // namespace

Result<std::shared_ptr<BackupFileInterface>> loadBackup(const QString& path) {
    if (path.trimmed().isEmpty()) return TaskInputError::make(TaskInputError::Case::EmptyPath, path);
    auto bytes = readInputFile(path);
    if (!bytes) return inputError(bytes.error(), path, TaskInputError::Case::BackupMissing);
    return BackupFileLoader::loadBackup(bytes.value(), path);
}

VoidResult checkMigration(const BackupFileInterface& backup, std::shared_ptr<ConfigurationLoaderInterface> loader) {
    // The migration writes bit-field bytes into the backup it is given; they go to an overlay.
    BackupOverlay copy(backup);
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
    if (options.explicitHexFilePath && !options.explicitHexFilePath->isEmpty()) {
        // Read once and checked here: the reader would see a missing or unusable file as an empty
        // image; say what is really wrong.
        const QString& path = *options.explicitHexFilePath;
        auto bytes = readInputFile(path);
        if (!bytes) return inputError(bytes.error(), path, TaskInputError::Case::FirmwareMissing);
        LOG_INFO("Loading hex-file " + displayPath(path));
        return HexFileInterpreter().interpret(std::string_view(bytes.value().constData(), bytes.value().size()),
                                              options.cleanHexFile);
    }
    auto resolver = std::make_shared<HexFileContentResolver>(resourceDirectory);
    HexFileLoadService service(resolver, HexFileInterpreter(), options);
    return service.loadHexFile();
}

ProcessPtr makeBackupProcess(const DeviceInterfacePtr& device, const Configuration& newest, const QString& path) {
    return std::make_shared<BackupProcess>(device, newest, path);
}

ProcessPtr makeRestoreProcess(const DeviceInterfacePtr& device, std::shared_ptr<BackupFileInterface> backup,
                              std::shared_ptr<ConfigurationLoaderInterface> loader) {
    return std::make_shared<RestoreProcess>(device, std::move(backup),
                                            std::make_shared<BackupMigration>(std::move(loader)));
}

ProcessPtr makeUpdateProcess(const DeviceInterfacePtr& device, const Configuration& configuration, const QString& path,
                             HexFile firmware, std::shared_ptr<ConfigurationLoaderInterface> loader) {
    return std::make_shared<UpdateProcess>(device, configuration, path,
                                           std::make_shared<PreloadedHexFileLoadService>(std::move(firmware)),
                                           std::make_shared<BackupMigration>(std::move(loader)));
}

}  // namespace TaskPreparation

}  // namespace palmora
