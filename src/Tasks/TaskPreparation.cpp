/*
 * Checks the inputs of the tasks, settles which layout a migration starts from, and builds the
 * backup, restore, update, recovery and verify processes. Most checks return a task error that
 * names the path, so they can run before a process is made. A finished backup is recorded in the
 * catalogue under its hash, and a later restore looks up its layout by that hash. An update also
 * fills a journal record in stages, shared by its handlers and its completion; a recovery loads
 * its files by that record and continues it.
 */
#include "Tasks/TaskPreparation.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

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
#include "USB/Device/Api/ProcessSupport.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigration.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigrationError.h"
#include "USB/Device/Api/Restore/Migrate/OriginalBytesBackup.h"
#include "USB/Device/Api/Restore/RestoreApi.h"
#include "USB/Device/Api/Restore/RestoreProcess.h"
#include "USB/Device/Api/Update/Firmware/ExplicitArgumentHexFileContentResolver.h"
#include "USB/Device/Api/Update/Firmware/HexFileContentResolver.h"
#include "USB/Device/Api/Update/Firmware/HexFileLoadService.h"
#include "USB/Device/Api/Update/UpdateProcess.h"
#include "USB/Device/Api/Verify/VerifyProcess.h"
#include "USB/Device/PortLatency.h"
#include "USB/Device/SysfsUsbDevice.h"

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
        case Case::KeptBackupChanged:
            return "KeptBackupChanged(" + path + ")";
        case Case::ImageChanged:
            return "ImageChanged(" + path + ")";
        case Case::JournalNotWritable:
            // The cause is added only where there is one, so the text is either
            // JournalNotWritable(path) or JournalNotWritable(path: reason).
            return "JournalNotWritable(" + path + (_cause ? ": " + fileErrorText(_cause) : std::string()) + ")";
    }
    return "Unknown";
}

namespace {
// Hands out an image that was read before the task started.
class PreloadedHexFileLoadService final : public HexFileLoadServiceInterface {
public:
    explicit PreloadedHexFileLoadService(HexFile image) : _image(std::move(image)) {}
    // Hands out a copy and keeps its own, so a second call gets the same image.
    Result<HexFile> loadHexFile() override { return _image; }

private:
    HexFile _image;
};

// Records the backup in the catalogue once the backup process has succeeded.
class CataloguingProcess final : public ProcessInterface {
public:
    CataloguingProcess(ProcessPtr inner, std::function<void()> record)
        : _inner(std::move(inner)), _record(std::move(record)) {}
    void setStopToken(CancellationTokenPtr stop) override { _inner->setStopToken(std::move(stop)); }
    bool canStop() const override { return _inner->canStop(); }
    UnitState unitState() const override { return _inner->unitState(); }
    void startAsync(ProgressCallback progress, StateCallback state, Completion completion) override {
        // The callback holds its own copy of the record function, so it does not depend on this
        // wrapper still being alive when the inner process ends.
        _inner->startAsync(std::move(progress), std::move(state),
                           [record = _record, completion = std::move(completion)](const ErrorPtr& error) {
                               // Recording comes before the completion, so whoever hears of the
                               // success finds the catalogue already dealt with. A backup that
                               // could not be recorded still counts as a success, since the
                               // completion gets the backup's own error and nothing else.
                               if (!error) record();
                               completion(error);
                           });
    }

private:
    ProcessPtr _inner;
    std::function<void()> _record;
};
// The words a step line carries in the journal. FirmwareStarting gets no step line: journalSteps
// turns it into the begin line of an update and writes nothing for it in a recovery.
const char* stepName(UpdateProcess::Step step) {
    switch (step) {
        case UpdateProcess::Step::FirmwareStarting:
            return "firmwareStarting";
        case UpdateProcess::Step::FirmwareWritten:
            return "firmware";
        case UpdateProcess::Step::ApplicationStarted:
            return "application";
        case UpdateProcess::Step::Restored:
            return "restore";
        case UpdateProcess::Step::ClockSet:
            return "clock";
        case UpdateProcess::Step::Verified:
            return "verify";
    }
    return "";
}

// An update or a recovery that keeps the update journal: the begin line when the firmware phase
// starts (an update) or the update's id (a recovery), each step, and the end.
class JournallingUpdate final : public ProcessInterface {
public:
    struct Journal {
        UpdateJournal journal;
        UpdateRecord record;
        // Tells whether there is a begin line for the end line to close. It starts false for an
        // update and true for a recovery, whose record was begun by the update it continues.
        bool begun = false;
    };
    JournallingUpdate(std::shared_ptr<UpdateProcess> inner, std::shared_ptr<Journal> journal)
        : _inner(std::move(inner)), _journal(std::move(journal)) {}
    bool writesToUnit() const override { return true; }
    void setStopToken(CancellationTokenPtr stop) override { _inner->setStopToken(std::move(stop)); }
    bool canStop() const override { return _inner->canStop(); }
    UnitState unitState() const override { return _inner->unitState(); }
    void startAsync(ProgressCallback progress, StateCallback state, Completion completion) override {
        _inner->startAsync(std::move(progress), std::move(state),
                           [journal = _journal, completion = std::move(completion)](const ErrorPtr& error) {
                               // An update that fails before its firmware phase has written no
                               // begin line, so it gets no end line either and leaves no trace in
                               // the journal. The journal is captured by itself, so it outlives
                               // this wrapper if need be.
                               if (journal->begun)
                                   (void)journal->journal.end(
                                       journal->record.id, !error,
                                       error ? QString::fromStdString(error->describe()) : QString());
                               completion(error);
                           });
    }

private:
    std::shared_ptr<UpdateProcess> _inner;
    std::shared_ptr<Journal> _journal;
};

// Connects the process's steps to the journal and then to the caller's handler. The handler shares
// the journal with the completion in startAsync, which relies on the begun flag set here.
void journalSteps(UpdateProcess& process, const std::shared_ptr<JournallingUpdate::Journal>& journal,
                  const DeviceInterfacePtr& device, std::function<void(UpdateProcess::Step)> onStep) {
    process.setStepHandler([journal, device, onStep = std::move(onStep)](UpdateProcess::Step step) {
        if (step == UpdateProcess::Step::FirmwareStarting && !journal->begun) {
            // The unit's data is taken only now, when the begin line is due. The backup's path and
            // hash come from the handler for the saved backup, which has to run before this step
            // for the line to carry them.
            auto& r = journal->record;
            r.port = TaskPreparation::unitPort(device);
            r.serial = TaskPreparation::unitSerial(device);
            if (auto info = device->info()) r.version = info->version();
            (void)journal->journal.begin(r);  // a failed line is logged; the task goes on
            // Set whether or not the line could be written, so a repeated FirmwareStarting does
            // not begin a second record.
            journal->begun = true;
        } else if (step != UpdateProcess::Step::FirmwareStarting) {
            (void)journal->journal.step(journal->record.id, stepName(step));
        }
        // The caller hears of a step after the journal has been given it, and also of
        // FirmwareStarting in a recovery, for which no line is written.
        if (onStep) onStep(step);
    });
}

}  // namespace

namespace TaskPreparation {

// An explicit path wins and is not tested for existence here. Otherwise the folder has to hold
// exactly one image: with only a.hex the result is its absolute path, with a.hex and b.hex, or
// with none, it is empty, as there is no single file to name.
QString firmwarePath(const QString& resourceDirectory, const ExperimentelOptions& options) {
    if (options.explicitHexFilePath && !options.explicitHexFilePath->isEmpty())
        return QFileInfo(*options.explicitHexFilePath).absoluteFilePath();
    const QDir directory(resourceDirectory);
    // The match minds the case of the letters, so IMAGE.HEX is not counted.
    const QStringList images =
        directory.entryList({QStringLiteral("*.hex")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    return images.size() == 1 ? QFileInfo(directory.filePath(images.front())).absoluteFilePath() : QString();
}

QString unitPort(const DeviceInterfacePtr& device) {
    const std::string name = device ? device->portName().value_or("") : "";
    // A bare name gets the device folder in front, so ttyUSB0 becomes /dev/ttyUSB0, while a name
    // that starts with a slash stays as it is. No device or no name gives an empty string, which
    // unitSerial takes as no port.
    return name.empty() ? QString() : QString::fromStdString(name.front() == '/' ? name : "/dev/" + name);
}

QString unitSerial(const DeviceInterfacePtr& device) {
    const QString port = unitPort(device);
    if (port.isEmpty()) return QString();
    // Read from the converter's own folder in sysfs, as discovery reads it, instead of walking
    // every port the system has (tens of milliseconds, some of it between two commands).
    std::string root = LatencyTimer::sysrootFromEnvironment();
    // Without this a root of "/" would give "//sys" below instead of "/sys".
    if (root == "/") root.clear();
    const auto serial = SysfsUsbDevice::serialNumberOf(root + "/sys", LatencyTimer::ttyNameOf(port.toStdString()));
    return serial.value_or(QString());
}

std::optional<UpdateRecord> unfinishedUpdate(const DeviceInterfacePtr& device,
                                             const std::optional<QString>& journalPath) {
    const UpdateJournal journal(journalPath.value_or(UpdateJournal::defaultPath()));
    // Both marks of the unit are handed over, since the serial is empty for a converter that
    // reports none.
    return journal.unfinishedFor(unitSerial(device), unitPort(device));
}

// Loads what a recovery writes and holds both files against the hashes in the record, so that a
// file altered since the update is refused instead of written. Without withBackup the backup stays
// null, which makeRecoverProcess takes as a recovery of the firmware alone.
Result<RecoveryInputs> loadRecoveryInputs(const UpdateRecord& record, bool withBackup) {
    std::shared_ptr<BackupFileInterface> kept;
    if (withBackup) {
        auto backup = loadBackup(record.backupFile);
        if (!backup.ok()) return backup.error();
        // Computed from the content, the same way makeUpdateProcess fills backupHash, so that the
        // two can be compared.
        auto hash = BackupCatalogue::hashLine(*backup.value());
        if (!hash.ok()) return hash.error();
        if (hash.value() != record.backupHash)
            return TaskInputError::make(TaskInputError::Case::KeptBackupChanged, record.backupFile);
        kept = backup.value();
    }
    // Asked before the hash, so that a missing image is told apart from a changed one. A folder in
    // its place counts as missing too.
    if (pathKind(record.imageFile) != PathKind::RegularFile)
        return TaskInputError::make(TaskInputError::Case::FirmwareMissing, record.imageFile);
    if (UpdateJournal::fileHash(record.imageFile) != record.imageHash)
        return TaskInputError::make(TaskInputError::Case::ImageChanged, record.imageFile);
    ExperimentelOptions options;
    // The explicit path makes loadFirmware read just this file, which is why the resource folder
    // can be left empty.
    options.explicitHexFilePath = record.imageFile;
    auto image = loadFirmware(QString(), options);
    if (!image.ok()) return image.error();
    return RecoveryInputs{kept, std::move(image).value()};
}

// Tells whether a backup could be written at the path. A path of blanks alone counts as empty, and
// a file that does not exist yet passes the first look and is left to the attempt to write.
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
        // The attempt can still meet a folder or a special file that the look above did not
        // report, so these two causes get the same errors as there. For the rest the cause travels
        // along in PathNotWritable.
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
    // Errors of another kind, and file system causes without a task error of their own, go back
    // unchanged so that no detail is lost. The caller chooses the case for a file not found, which
    // lets backups and firmware images share this mapping.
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
    // A path that leads nowhere is reported as BackupMissing; what is wrong inside a file that
    // could be read is left to the loader below.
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
    // A migration can end without an error and still have no result; that is treated as an invalid
    // backup, so the line below has something to move from.
    if (!migrated.value()) return BackupMigrationError::invalidBackup();
    return std::move(*migrated.value());
}

// Works out a restore without writing to a unit: the migrated bytes, the cells expected after the
// write, the report and the layout used.
Result<RestorePlan> planRestore(const BackupFileInterface& backup, std::shared_ptr<ConfigurationLoaderInterface> loader,
                                std::optional<int64_t> fromLayout, std::optional<int64_t> toLayout) {
    BackupOverlay copy(backup);
    // Stacked on the overlay: the migration works on originals, what it writes stays off the
    // caller's backup, and the original bytes can still be asked for afterwards.
    OriginalBytesBackup originals(copy);
    auto migration = BackupMigration(std::move(loader)).migrate(originals, fromLayout, toLayout);
    if (!migration.ok()) return migration.error();
    if (!migration.value()) return BackupMigrationError::invalidBackup();
    auto& m = *migration.value();
    // The cells that pad the data take their bytes from the backup as it was before the migration,
    // and writtenCells joins them with the data. Both calls read m.data, so they have to come
    // before the return moves it away.
    const auto fill = originals.originalBytes(RestoreApi::paddingCells(m.data));
    MigratedBackupData expected = RestoreApi::writtenCells(m.data, fill);
    return RestorePlan{std::move(m.data), std::move(expected), std::move(m.report), std::move(m.target)};
}

// Tries a layout out on a memory of zeros: its address range, its settings, a read of all values
// and a write of the same values. A layout that can not get through this is refused before it
// meets a real backup.
VoidResult checkLayout(const Configuration& layout) {
    auto range = readAddressRange(layout.header);
    if (!range.ok()) return range.error();
    auto settings = layout.settings();
    if (!settings.ok()) return settings.error();
    BackupFile zeros;
    // Each byte of a setting gets a zero, so the read below finds its cells present: address 0x20
    // with size 3 fills 0x20, 0x21 and 0x22.
    for (const auto& setting : settings.value())
        for (uint16_t k = 0; k < setting.size; ++k) zeros.writeByte(setting.address + k, 0);
    auto values = layout.readData(zeros);
    if (!values.ok()) return values.error();
    auto written = layout.writeData(zeros, values.value());
    if (!written.ok()) return written.error();
    // The last entry is taken as the highest address, and an address equal to the limit still
    // passes. The test for empty comes first because an empty write has no last entry.
    if (!written.value().empty() && written.value().entries().rbegin()->first > BackupMigration::kMaximumAddress)
        return ConfigurationError::invalidConfiguration();
    return {};
}

// Runs the whole migration and drops its result, so it fails for the same reasons as migratedCopy
// and leaves the backup unchanged.
VoidResult checkMigration(const BackupFileInterface& backup, std::shared_ptr<ConfigurationLoaderInterface> loader,
                          std::optional<int64_t> fromLayout) {
    auto migrated = migratedCopy(backup, std::move(loader), fromLayout);
    if (!migrated.ok()) return migrated.error();
    return {};
}

Result<MigrationOrigin> restoreOrigin(const BackupFileInterface& backup, ConfigurationLoaderInterface& loader,
                                      std::optional<int64_t> fromLayout, const std::optional<QString>& cataloguePath) {
    // Tested before the hash, because hashing encodes the whole backup, which an explicit layout
    // makes needless.
    if (fromLayout) return MigrationOrigin{*fromLayout, MigrationOrigin::Source::Option};
    auto hash = BackupCatalogue::hashLine(backup);
    // A hash that can not be computed is no error here. It goes on as no hash, which skips the
    // catalogue and leads to the oldest layout.
    return restoreOriginOfHash(hash.ok() ? std::optional<QString>(hash.value()) : std::nullopt, loader, fromLayout,
                               cataloguePath);
}

// Picks the layout in the order option, catalogue, oldest. With layouts 3, 4 and 5 installed, a
// catalogue entry for 4 gives 4, an entry for 2 or no entry gives 3, and an option of 9 gives 9
// without a check, so the caller has to be ready for a version that is not installed.
Result<MigrationOrigin> restoreOriginOfHash(const std::optional<QString>& hash, ConfigurationLoaderInterface& loader,
                                            std::optional<int64_t> fromLayout,
                                            const std::optional<QString>& cataloguePath) {
    if (fromLayout) return MigrationOrigin{*fromLayout, MigrationOrigin::Source::Option};
    auto layouts = loader.loadConfigurations();
    if (!layouts.ok()) return layouts.error();
    if (layouts.value().empty()) return ConfigurationError::missingConfigurationInBundle();
    if (hash) {
        if (auto entry = BackupCatalogue(cataloguePath.value_or(BackupCatalogue::defaultPath())).find(*hash)) {
            for (const auto& layout : layouts.value())
                if (layout.header.version == entry->layout)
                    return MigrationOrigin{entry->layout, MigrationOrigin::Source::Catalogue};
            LOG_WARNING("The catalogue records layout " + std::to_string(entry->layout) +
                        " for this backup, which is not installed; migrating from the oldest");
        }
    }
    // Relies on the loader's order from oldest to newest, as newestConfiguration does when it
    // takes the last one. The list is known not to be empty here.
    return MigrationOrigin{layouts.value().front().header.version, MigrationOrigin::Source::Oldest};
}

// The layout of the firmware the unit runs now. There is no error to return: 0 means that no
// layouts could be loaded, and a unit that gives no information is taken to have the oldest
// layout.
int64_t unitLayout(const DeviceInterfacePtr& device, ConfigurationLoaderInterface& loader) {
    auto layouts = loader.loadConfigurations();
    if (!layouts.ok() || layouts.value().empty()) return 0;
    const auto info = device ? device->info() : nullptr;
    if (!info) return layouts.value().front().header.version;
    return BackupMigration::layoutForFirmware(layouts.value(), info->version().firmwareBuild);
}

VoidResult checkJournal(const std::optional<QString>& journalPath) {
    const UpdateJournal journal(journalPath.value_or(UpdateJournal::defaultPath()));
    // Asked ahead of the task, because a journal line that fails during an update is passed over
    // and would not stop it.
    if (auto writable = journal.proveWritable(); !writable)
        return TaskInputError::make(TaskInputError::Case::JournalNotWritable, journal.path(), writable.error());
    return {};
}

// Adds the saved backup to the catalogue. A failure is logged and returned as false, never as an
// error, since the backup file itself is already complete.
bool recordBackup(const QString& path, const DeviceInterfacePtr& device, ConfigurationLoaderInterface& loader,
                  const std::optional<QString>& cataloguePath) {
    BackupCatalogueEntry entry;
    entry.file = QFileInfo(path).absoluteFilePath();
    // Taken from the file as saved, because BackupInspection::open looks a backup up by that same
    // line.
    auto hash = BackupCatalogue::hashLineOfFile(path);
    if (!hash) {
        LOG_WARNING("Backup " + displayPath(path) + " not recorded in the catalogue: its hash line can not be read");
        return false;
    }
    entry.hash = *hash;
    entry.date = QDateTime::currentDateTimeUtc();
    if (device) {
        entry.port = unitPort(device);
        // The serial is found through the port, so without a port there is nothing to look up and
        // the field stays empty.
        if (!entry.port.isEmpty()) entry.serial = unitSerial(device);
        if (auto info = device->info()) entry.version = info->version();
    }
    // This is the version restoreOriginOfHash later compares with the installed layouts, so it has
    // to describe the unit at the time of the backup.
    entry.layout = unitLayout(device, loader);
    const BackupCatalogue catalogue(cataloguePath.value_or(BackupCatalogue::defaultPath()));
    auto recorded = catalogue.record(entry);
    if (!recorded.ok())
        LOG_WARNING("Backup " + displayPath(path) +
                    " not recorded in the catalogue: " + fileErrorText(recorded.error()));
    return recorded.ok();
}

Result<Configuration> newestConfiguration(ConfigurationLoaderInterface& loader) {
    auto all = loader.loadConfigurations();
    if (!all.ok()) return all.error();
    if (all.value().empty()) return ConfigurationError::missingConfigurationInBundle();
    // The last layout is the newest by the loader's order. It is returned as a copy, since the
    // list ends with this function.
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
        // The view points into bytes, which stays alive until the interpreter has returned.
        return HexFileInterpreter().interpret(std::string_view(bytes.value().constData(), bytes.value().size()),
                                              options.cleanHexFile);
    }
    // Without an explicit file the resolver looks for the image in the resource folder.
    auto resolver = std::make_shared<HexFileContentResolver>(resourceDirectory);
    HexFileLoadService service(resolver, HexFileInterpreter(), options);
    return service.loadHexFile();
}

ProcessPtr makeBackupProcess(const DeviceInterfacePtr& device, const Configuration& newest, const QString& path,
                             TextFunction text, std::shared_ptr<ConfigurationLoaderInterface> loader,
                             const TaskChoices& choices) {
    // The function that records the backup uses the loader without a test for null, so one has to
    // exist from here on.
    if (!loader) loader = std::make_shared<ConfigurationLoader>(ResourceDirectory::path());
    auto process = std::make_shared<BackupProcess>(device, newest, path, std::move(text));
    // Everything the function needs is captured by value, because it runs when the backup has
    // ended and this call has long returned.
    return std::make_shared<CataloguingProcess>(
        process, [device, path, loader, catalogue = choices.cataloguePath, told = choices.onCatalogued] {
            const bool catalogued = recordBackup(path, device, *loader, catalogue);
            if (told) told(catalogued);
        });
}

// Builds a restore that migrates from the layout the backup was made with to the layout of the
// unit's present firmware.
ProcessPtr makeRestoreProcess(const DeviceInterfacePtr& device, std::shared_ptr<BackupFileInterface> backup,
                              std::shared_ptr<ConfigurationLoaderInterface> loader, TextFunction text,
                              TaskChoices choices) {
    std::optional<int64_t> origin = choices.fromLayout;
    if (!origin) {
        // Has to happen before the backup is moved into the process below. A failed lookup does
        // not end the task here: the origin stays empty and is handed on that way.
        if (auto found = restoreOrigin(*backup, *loader, std::nullopt, choices.cataloguePath); found.ok())
            origin = found.value().layout;
    }
    auto process =
        std::make_shared<RestoreProcess>(device, std::move(backup), std::make_shared<BackupMigration>(loader),
                                         &QDateTime::currentDateTime, std::move(text));
    process->setMigrationOrigin(origin);
    // The unit keeps the layout of the firmware it runs, which need not be the newest installed.
    process->setMigrationTarget(unitLayout(device, *loader));
    process->setVerification(choices.verify);
    process->setMigrationHandler(std::move(choices.onMigration));
    return process;
}

// Builds an update whose record grows in stages: image and layout here, the backup's path and hash
// once it is saved, and port, serial and version when the firmware phase starts.
ProcessPtr makeUpdateProcess(const DeviceInterfacePtr& device, const Configuration& configuration, const QString& path,
                             HexFile firmware, std::shared_ptr<ConfigurationLoaderInterface> loader, TextFunction text,
                             TaskChoices choices) {
    auto process = std::make_shared<UpdateProcess>(
        device, configuration, path, std::make_shared<PreloadedHexFileLoadService>(std::move(firmware)),
        std::make_shared<BackupMigration>(loader), &QDateTime::currentDateTime, std::move(text));
    // The backup is read from the unit's current firmware, so its memory is in that layout.
    process->setMigrationOrigin(choices.fromLayout ? *choices.fromLayout : unitLayout(device, *loader));
    process->setVerification(choices.verify);
    process->setMigrationHandler(std::move(choices.onMigration));
    auto journal = std::make_shared<JournallingUpdate::Journal>(
        JournallingUpdate::Journal{UpdateJournal(choices.journalPath.value_or(UpdateJournal::defaultPath())), {}});
    journal->record.imageFile = choices.imagePath;
    // loadRecoveryInputs holds the image file against this hash before a recovery writes it again.
    journal->record.imageHash = UpdateJournal::fileHash(choices.imagePath);
    // The same choice as the migration origin above, so that a recovery later migrates the kept
    // backup from the layout this update used.
    journal->record.layout = choices.fromLayout ? *choices.fromLayout : unitLayout(device, *loader);
    process->setBackupSavedHandler([device, path, loader, journal, catalogue = choices.cataloguePath,
                                    told = choices.onCatalogued](const BackupFile& backup) {
        const bool catalogued = recordBackup(path, device, *loader, catalogue);
        if (told) told(catalogued);
        journal->record.backupFile = QFileInfo(path).absoluteFilePath();
        // Without a hash the field stays empty, and a recovery that wants the backup would then
        // report it as changed.
        if (auto hash = BackupCatalogue::hashLine(backup); hash.ok()) journal->record.backupHash = hash.value();
    });
    journalSteps(*process, journal, device, std::move(choices.onStep));
    // The wrapper and the step handler share one journal, so the end line closes the record that
    // the handler began.
    return std::make_shared<JournallingUpdate>(process, journal);
}

// Runs an interrupted update again with the image and, where there is one, the backup that
// loadRecoveryInputs has checked. The record comes from the journal and is continued, not
// replaced.
ProcessPtr makeRecoverProcess(const DeviceInterfacePtr& device, const UpdateRecord& record, RecoveryInputs inputs,
                              std::shared_ptr<ConfigurationLoaderInterface> loader, TextFunction text,
                              TaskChoices choices) {
    auto newest = newestConfiguration(*loader);
    auto process = std::make_shared<UpdateProcess>(
        device, newest.ok() ? newest.value() : Configuration{}, record.backupFile,
        std::make_shared<PreloadedHexFileLoadService>(std::move(inputs.image)),
        std::make_shared<BackupMigration>(loader), &QDateTime::currentDateTime, std::move(text));
    // The kept backup was read with the layout of the firmware the unit ran then.
    process->setMigrationOrigin(record.layout);
    process->setVerification(choices.verify);
    process->setMigrationHandler(std::move(choices.onMigration));
    // The caller can ask for the firmware alone, and without a loaded backup there are no settings
    // to restore, so both cases go the same way.
    if (choices.firmwareOnly || !inputs.backup) {
        process->setFirmwareOnly(true);
    } else {
        // The process takes a BackupFile while the inputs hold only the interface, so the bytes
        // are copied over one address at a time.
        auto kept = std::make_shared<BackupFile>();
        for (const auto& [address, value] : inputs.backup->hexDataRecords()) kept->writeByte(address, value);
        process->setKeptBackup(kept);
    }
    // Marked as begun, so FirmwareStarting adds no second begin line and the end line closes the
    // record of the interrupted update. The line "recover" is written now, when the process is
    // built, not when it starts.
    auto journal = std::make_shared<JournallingUpdate::Journal>(JournallingUpdate::Journal{
        UpdateJournal(choices.journalPath.value_or(UpdateJournal::defaultPath())), record, true});
    (void)journal->journal.step(record.id, "recover");
    journalSteps(*process, journal, device, std::move(choices.onStep));
    return std::make_shared<JournallingUpdate>(process, journal);
}

ProcessPtr makeVerifyProcess(const DeviceInterfacePtr& device, MigratedBackupData expected, Configuration layout,
                             TextFunction text) {
    // Goes out without a wrapper: a verify makes no backup to record in the catalogue and changes
    // nothing that the journal would have to follow.
    return std::make_shared<VerifyProcess>(device, std::move(expected), std::move(layout), std::move(text));
}

}  // namespace TaskPreparation

}  // namespace palmora
