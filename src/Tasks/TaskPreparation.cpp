#include "Tasks/TaskPreparation.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

#include "Configuration/ConfigurationError.h"
#include "Configuration/ConfigurationLoader.h"
#include "Support/AppLogger.h"
#include "Support/FileAccess.h"
#include "Support/FileSystemError.h"
#include "Support/NativePath.h"
#include "Support/ResourceDirectory.h"
#include "Tasks/BackupCatalogue.h"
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
#include "USB/Device/Api/Verify/VerifyProcess.h"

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

// Records the backup in the catalogue once the backup process has succeeded.
class CataloguingProcess final : public ProcessInterface {
public:
    CataloguingProcess(ProcessPtr inner, std::function<void()> record)
        : _inner(std::move(inner)), _record(std::move(record)) {}
    void startAsync(ProgressCallback progress, StateCallback state, Completion completion) override {
        _inner->startAsync(std::move(progress), std::move(state),
                           [record = _record, completion = std::move(completion)](const ErrorPtr& error) {
                               if (!error) record();
                               completion(error);
                           });
    }

private:
    ProcessPtr _inner;
    std::function<void()> _record;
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

Result<MigratedBackupData> migratedCopy(const BackupFileInterface& backup,
                                        std::shared_ptr<ConfigurationLoaderInterface> loader,
                                        std::optional<int64_t> fromLayout) {
    // The migration writes bit-field bytes into the backup it is given; they go to an overlay.
    BackupOverlay copy(backup);
    auto migrated = BackupMigration(std::move(loader)).migrateToNewest(copy, fromLayout);
    if (!migrated.ok()) return migrated.error();
    if (!migrated.value()) return BackupMigrationError::invalidBackup();
    return std::move(*migrated.value());
}

VoidResult checkMigration(const BackupFileInterface& backup, std::shared_ptr<ConfigurationLoaderInterface> loader,
                          std::optional<int64_t> fromLayout) {
    auto migrated = migratedCopy(backup, std::move(loader), fromLayout);
    if (!migrated.ok()) return migrated.error();
    return {};
}

Result<MigrationOrigin> restoreOrigin(const BackupFileInterface& backup, ConfigurationLoaderInterface& loader,
                                      std::optional<int64_t> fromLayout) {
    if (fromLayout) return MigrationOrigin{*fromLayout, MigrationOrigin::Source::Option};
    auto layouts = loader.loadConfigurations();
    if (!layouts.ok()) return layouts.error();
    if (layouts.value().empty()) return ConfigurationError::missingConfigurationInBundle();
    if (auto hash = BackupCatalogue::hashLine(backup); hash.ok()) {
        if (auto entry = BackupCatalogue().find(hash.value())) {
            for (const auto& layout : layouts.value())
                if (layout.header.version == entry->layout)
                    return MigrationOrigin{entry->layout, MigrationOrigin::Source::Catalogue};
            LOG_WARNING("The catalogue records layout " + std::to_string(entry->layout) +
                        " for this backup, which is not installed; migrating from the oldest");
        }
    }
    return MigrationOrigin{layouts.value().front().header.version, MigrationOrigin::Source::Oldest};
}

int64_t unitLayout(const DeviceInterfacePtr& device, ConfigurationLoaderInterface& loader) {
    auto layouts = loader.loadConfigurations();
    if (!layouts.ok() || layouts.value().empty()) return 0;
    const auto info = device ? device->info() : nullptr;
    if (!info) return layouts.value().front().header.version;
    return BackupMigration::layoutForFirmware(layouts.value(), info->version().firmwareBuild);
}

void recordBackup(const QString& path, const DeviceInterfacePtr& device, ConfigurationLoaderInterface& loader) {
    BackupCatalogueEntry entry;
    entry.file = QFileInfo(path).absoluteFilePath();
    auto hash = BackupCatalogue::hashLineOfFile(path);
    if (!hash) {
        LOG_WARNING("Backup " + path.toStdString() + " not recorded in the catalogue: its hash line can not be read");
        return;
    }
    entry.hash = *hash;
    entry.date = QDateTime::currentDateTimeUtc();
    if (device) {
        const std::string name = device->portName().value_or("");
        entry.port = name.empty() ? QString() : QString::fromStdString(name.front() == '/' ? name : "/dev/" + name);
        if (!name.empty()) entry.serial = QSerialPortInfo(QString::fromStdString(name)).serialNumber();
        if (auto info = device->info()) entry.version = info->version();
    }
    entry.layout = unitLayout(device, loader);
    const BackupCatalogue catalogue;
    auto recorded = catalogue.record(entry);
    if (!recorded.ok())
        LOG_WARNING("Backup " + path.toStdString() + " not recorded in the catalogue " +
                    catalogue.path().toStdString() + ": " + recorded.error()->describe());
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

ProcessPtr makeBackupProcess(const DeviceInterfacePtr& device, const Configuration& newest, const QString& path,
                             TextFunction text, std::shared_ptr<ConfigurationLoaderInterface> loader) {
    if (!loader) loader = std::make_shared<ConfigurationLoader>(ResourceDirectory::path());
    auto process = std::make_shared<BackupProcess>(device, newest, path, std::move(text));
    return std::make_shared<CataloguingProcess>(process,
                                                [device, path, loader] { recordBackup(path, device, *loader); });
}

ProcessPtr makeRestoreProcess(const DeviceInterfacePtr& device, std::shared_ptr<BackupFileInterface> backup,
                              std::shared_ptr<ConfigurationLoaderInterface> loader, TextFunction text,
                              TaskChoices choices) {
    std::optional<int64_t> origin = choices.fromLayout;
    if (!origin) {
        if (auto found = restoreOrigin(*backup, *loader); found.ok()) origin = found.value().layout;
    }
    std::optional<Configuration> newest;
    if (choices.verify) {
        if (auto layout = newestConfiguration(*loader); layout.ok()) newest = layout.value();
    }
    auto process = std::make_shared<RestoreProcess>(device, std::move(backup), std::make_shared<BackupMigration>(loader),
                                                     &QDateTime::currentDateTime, std::move(text));
    process->setMigrationOrigin(origin);
    process->setVerification(std::move(newest));
    return process;
}

ProcessPtr makeUpdateProcess(const DeviceInterfacePtr& device, const Configuration& configuration, const QString& path,
                             HexFile firmware, std::shared_ptr<ConfigurationLoaderInterface> loader,
                             TextFunction text, TaskChoices choices) {
    auto process = std::make_shared<UpdateProcess>(
        device, configuration, path, std::make_shared<PreloadedHexFileLoadService>(std::move(firmware)),
        std::make_shared<BackupMigration>(loader), &QDateTime::currentDateTime, std::move(text));
    // The backup is read from the unit's current firmware, so its memory is in that layout.
    process->setMigrationOrigin(choices.fromLayout ? *choices.fromLayout : unitLayout(device, *loader));
    if (choices.verify) {
        if (auto layout = newestConfiguration(*loader); layout.ok()) process->setVerification(layout.value());
    }
    process->setBackupSavedHandler([device, path, loader](const BackupFile&) { recordBackup(path, device, *loader); });
    return process;
}

ProcessPtr makeVerifyProcess(const DeviceInterfacePtr& device, MigratedBackupData expected, Configuration newest,
                             TextFunction text) {
    return std::make_shared<VerifyProcess>(device, std::move(expected), std::move(newest), std::move(text));
}

}  // namespace TaskPreparation

}  // namespace palmora
