#pragma once

#include <QString>
#include <memory>

#include "Configuration/ConfigurationLoaderInterface.h"
#include "Configuration/MigratedBackupData.h"
#include "Configuration/MigrationReport.h"
#include "Experimentel/ExperimentelOptions.h"
#include "Support/Result.h"
#include "Tasks/UpdateJournal.h"
#include "USB/Device/Api/Backup/File/BackupFileInterface.h"
#include "USB/Device/Api/ProcessInterface.h"
#include "USB/Device/Api/Update/Firmware/HexFile.h"
#include "USB/Device/Api/Update/UpdateProcess.h"
#include "USB/Device/DeviceInterface.h"

namespace palmora {

// What a task needs that cannot be used: said before the task touches the unit.
class TaskInputError final : public Error {
public:
    enum class Case {
        EmptyPath,
        PathIsFolder,
        PathNotWritable,
        BackupMissing,
        FirmwareMissing,
        NotRegularFile,      // a device node, FIFO or socket
        InputTooLarge,       // over the bound every input is read within
        KeptBackupChanged,   // the backup an interrupted update kept no longer holds what it held
        ImageChanged,        // the image an interrupted update wrote is no longer the same file
        JournalNotWritable,  // the update journal (the path) can not be written: no update without it
    };
    TaskInputError(Case c, QString path, ErrorPtr cause = nullptr)
        : _case(c), _path(std::move(path)), _cause(std::move(cause)) {}
    static ErrorPtr make(Case c, const QString& path, ErrorPtr cause = nullptr) {
        return makeError<TaskInputError>(c, path, std::move(cause));
    }

    Case kind() const { return _case; }
    const QString& path() const { return _path; }
    // The file system's error behind PathNotWritable, when there is one.
    const ErrorPtr& cause() const { return _cause; }
    std::string typeName() const override { return "TaskInputError"; }
    std::string caseDescription() const override;

private:
    Case _case;
    QString _path;
    ErrorPtr _cause;
};

// The checks and loads that come before each task, shared by the wizard and the command line.
// Nothing here writes to the target path: a backup replaces it atomically when it succeeds.
namespace TaskPreparation {

// The backup target: not empty, a regular file (a symbolic link to one is followed) or absent,
// and shown to be creatable under its final name; nothing existing is touched. Refuses folders
// (PathIsFolder), device nodes, FIFOs and sockets (NotRegularFile) and names the system will
// not create, such as a dangling link or a name too long (PathNotWritable, with the cause).
VoidResult checkTargetPath(const QString& path);

// The backup file to restore, read once and validated (header, rows, hash). Only a regular file
// within the input bound is read (NotRegularFile, InputTooLarge).
Result<std::shared_ptr<BackupFileInterface>> loadBackup(const QString& path);

// Whether the backup can be carried to the newest layout, tried on a copy so that the backup
// itself stays as it was loaded: the migration error, or BackupMigrationError.InvalidBackup
// when it gives no data. Lets a restore refuse an unusable backup before the unit is touched.
VoidResult checkMigration(const BackupFileInterface& backup, std::shared_ptr<ConfigurationLoaderInterface> loader,
                          std::optional<int64_t> fromLayout = std::nullopt);

// The newest layout, whose range a backup reads.
Result<Configuration> newestConfiguration(ConfigurationLoaderInterface& loader);

// The firmware image: the explicit file of the options when it names one, otherwise the one image
// of the resource directory. Read and checked completely before anything is written. An explicit
// file that is missing or a folder fails with TaskInputError (FirmwareMissing, PathIsFolder).
Result<HexFile> loadFirmware(const QString& resourceDirectory, const ExperimentelOptions& options);

// Where a restore's migration starts and why.
struct MigrationOrigin {
    enum class Source { Option, Catalogue, Oldest };
    int64_t layout = 0;
    Source source = Source::Oldest;
};
// `--from-layout` when given, else the layout the catalogue recorded for the file's hash, else the
// oldest installed layout.
Result<MigrationOrigin> restoreOrigin(const BackupFileInterface& backup, ConfigurationLoaderInterface& loader,
                                      std::optional<int64_t> fromLayout = std::nullopt,
                                      const std::optional<QString>& cataloguePath = std::nullopt);
// The same by the backup's hash line, where it is known already (absent: the catalogue is not asked).
Result<MigrationOrigin> restoreOriginOfHash(const std::optional<QString>& hashLine,
                                            ConfigurationLoaderInterface& loader,
                                            std::optional<int64_t> fromLayout = std::nullopt,
                                            const std::optional<QString>& cataloguePath = std::nullopt);
// The layout a unit keeps its memory in, by its firmware build: the newest whose firmware version
// is not above it (the oldest for a unit without version data). A restore writes this layout.
int64_t unitLayout(const DeviceInterfacePtr& device, ConfigurationLoaderInterface& loader);

// What the migration of the backup gives, on a copy: as checkMigration, with the data.
Result<MigratedBackupData> migratedCopy(const BackupFileInterface& backup,
                                        std::shared_ptr<ConfigurationLoaderInterface> loader,
                                        std::optional<int64_t> fromLayout);

// A restore's migration tried on a copy, from `fromLayout` to `toLayout` (absent: oldest, newest).
struct RestorePlan {
    MigratedBackupData data;      // the entries a restore writes
    MigratedBackupData expected;  // what the unit holds afterwards where that is known beforehand:
                                  // the entries and the padding cells the backup has a byte for
    MigrationReport report;
    Configuration target;
};
Result<RestorePlan> planRestore(const BackupFileInterface& backup, std::shared_ptr<ConfigurationLoaderInterface> loader,
                                std::optional<int64_t> fromLayout, std::optional<int64_t> toLayout);

// Whether a layout can be used for every step of a task (its range reads, a backup of it reads
// and writes back), tried on a backup of zeros: the error a task would end with otherwise, after
// touching the unit.
VoidResult checkLayout(const Configuration& layout);

// Choices beyond the bare processes: where the migration starts (absent: chosen as above),
// and whether a restore or update reads the written memory back.
struct TaskChoices {
    std::optional<int64_t> fromLayout;
    bool verify = true;
    // Update and recovery: the image's file, recorded in the update journal (the journal's default
    // path unless given), and who else hears of each step (on the run's queue).
    QString imagePath{};
    std::optional<QString> journalPath{};
    std::function<void(UpdateProcess::Step)> onStep{};
    // The backup catalogue a backup or an update records in (the default one unless given), and
    // who hears whether the backup's line was written.
    std::optional<QString> cataloguePath{};
    std::function<void(bool catalogued)> onCatalogued{};
    // A recovery whose kept backup is lost: the firmware alone, nothing restored, no backup read.
    bool firmwareOnly = false;
    // Restore, update and recovery: hears what the migration did, on the run's queue.
    std::function<void(const MigrationReport&)> onMigration{};
};

// That the update journal (the default one unless given) can be written, before an update or a
// recovery touches the unit: TaskInputError.JournalNotWritable naming it, with the cause.
VoidResult checkJournal(const std::optional<QString>& journalPath);

// The image file a task writes: the explicit one of the options, or the one in the resource directory.
QString firmwarePath(const QString& resourceDirectory, const ExperimentelOptions& options);

// The unit's port path and the USB serial number of its converter (empty when it has none).
QString unitPort(const DeviceInterfacePtr& device);
QString unitSerial(const DeviceInterfacePtr& device);

// An unfinished update of this unit in the journal (the default one unless given).
std::optional<UpdateRecord> unfinishedUpdate(const DeviceInterfacePtr& device,
                                             const std::optional<QString>& journalPath = std::nullopt);

// What finishing an interrupted update needs, read and checked before the unit is touched: the
// kept backup (its hash as the journal recorded it) and the image (the same file as then).
struct RecoveryInputs {
    std::shared_ptr<BackupFileInterface> backup;
    HexFile image;
};
// Without `withBackup` (the firmware alone) only the image is read; `backup` stays empty.
Result<RecoveryInputs> loadRecoveryInputs(const UpdateRecord& record, bool withBackup = true);

// The processes, speaking the caller's language through `text` (the text of a state key).
// A backup and an update record the backup they wrote in the catalogue (the default one unless
// given); a failure to record is logged and never fails the task.
using TextFunction = ProcessInterface::TextFunction;
ProcessPtr makeBackupProcess(const DeviceInterfacePtr& device, const Configuration& newest, const QString& path,
                             TextFunction text, std::shared_ptr<ConfigurationLoaderInterface> loader = nullptr,
                             const TaskChoices& choices = {});
ProcessPtr makeRestoreProcess(const DeviceInterfacePtr& device, std::shared_ptr<BackupFileInterface> backup,
                              std::shared_ptr<ConfigurationLoaderInterface> loader, TextFunction text,
                              TaskChoices choices = {});
ProcessPtr makeUpdateProcess(const DeviceInterfacePtr& device, const Configuration& configuration, const QString& path,
                             HexFile firmware, std::shared_ptr<ConfigurationLoaderInterface> loader, TextFunction text,
                             TaskChoices choices = {});
// Finishes the journal's update `record`: boot loader, the whole image, application, the kept
// backup migrated from the layout it was read with, clock, verify. The journal hears each step
// and the end under the update's id.
ProcessPtr makeRecoverProcess(const DeviceInterfacePtr& device, const UpdateRecord& record, RecoveryInputs inputs,
                              std::shared_ptr<ConfigurationLoaderInterface> loader, TextFunction text,
                              TaskChoices choices = {});
// Reads the cells a restore would write and compares them with `expected`, named by `layout`.
ProcessPtr makeVerifyProcess(const DeviceInterfacePtr& device, MigratedBackupData expected, Configuration layout,
                             TextFunction text);

// Records a backup that was just saved at `path` from this unit; whether its line was written (a
// failure is logged and never fails the task).
bool recordBackup(const QString& path, const DeviceInterfacePtr& device, ConfigurationLoaderInterface& loader,
                  const std::optional<QString>& cataloguePath = std::nullopt);

}  // namespace TaskPreparation

}  // namespace palmora
