#pragma once

#include <QJsonObject>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "CliOptions.h"
#include "Configuration/MigrationReport.h"
#include "ErrorMessages.h"
#include "StopSignals.h"
#include "Support/Error.h"
#include "Tasks/TaskRun.h"
#include "USB/Device/Api/Hardware/DeviceCompatibilityCheck.h"
#include "USB/Device/Api/Update/UpdateProcess.h"
#include "USB/Device/DeviceInterface.h"

namespace palmora {
class SimulatedPortSystem;
class DeviceConnectionManager;
}  // namespace palmora

namespace palmora::cli {

// An unfinished update of the journal as identify's result shows it.
QJsonObject unfinishedJson(const UpdateRecord& record);

enum ExitCode { kSuccess = 0, kTaskFailed = 1, kUnusableInput = 2, kNoUnit = 3 };

// Runs one command of the command line and says how it ended.
class CliRunner {
public:
    explicit CliRunner(CliOptions options);
    ~CliRunner();
    int run();

private:
    struct Unit {
        DeviceInterfacePtr device;
        DeviceCompatiblityResult grade;
        std::string path;
        std::string name;
        PortLatency latency{};
    };
    struct Failure {
        int exitCode = kTaskFailed;
        std::string message{};  // one line for people: what is wrong and what to do
        std::string error{};    // the error's type and case for --json; the message when empty
        std::string port{};     // the port it happened on, for identify's result
    };

    int ports();
    int identify();
    int task();
    int simulate();
    int backups();
    int recover();
    int doctor();
    int report();
    // Backups by setting, without a unit (SettingsCommands.cpp).
    int show();
    int diff();
    // The end of a restore or update --dry-run: what would change (DryRunCommand.cpp).
    int finishDryRun(const RunOutcome& ran, TaskRun& run, const Unit& unit);

    QJsonObject identification(const Unit& unit) const;
    // The identification with the converter's serial number, by which results are kept per unit.
    QJsonObject recordedIdentification(const Unit& unit) const;
    std::optional<Unit> acquireUnit(Failure& failure);
    // The found unit with what its port's latency is, warned of on stderr when it is slow.
    Unit foundUnit(DeviceInterfacePtr device, DeviceCompatiblityResult grade, std::string path, std::string name) const;
    std::optional<Failure> setUpLanguage();
    std::optional<Failure> setUpLogging();

    // The failure of an error, worded by the command line's table, its technical text for --json.
    Failure failureOf(int exitCode, const ErrorPtr& error, const std::string& port = {}) const;
    ErrorContext errorContext(const std::string& port = {}) const;
    int finishTask(const ErrorPtr& error, double seconds, const std::string& port);
    // The end of a task stopped by a signal: the result, then a last line that says where the
    // unit and FILE stand. `fileWritten`: FILE holds the complete backup this run wrote. `step`:
    // the phase the stop came in (a stop in the read-back left the configuration written whole).
    int finishStopped(int signal, bool forced, ProcessStep step, double seconds, const ErrorPtr& error,
                      const std::string& port, bool fileWritten, bool fileExisted);
    // Mentions an unfinished update of this unit on stderr; its JSON for identify.
    std::optional<QJsonObject> noteUnfinishedUpdate(const DeviceInterfacePtr& device);
    void followStep(UpdateProcess::Step step);
    int fail(const Failure& failure);
    void printJson(const QJsonObject& object) const;
    void printLine(const std::string& text) const;

    CliOptions _options;
    // What a restore, update or verify adds to its result.
    std::optional<int64_t> _migratedFrom;
    // Whether the backup the task saved is in the catalogue (absent when it saved none).
    std::optional<bool> _catalogued;
    std::string _originNote;
    // What the run's migration did, told from its queue.
    std::mutex _migrationMutex;
    std::optional<MigrationReport> _migration;
    void noteMigration(const MigrationReport& report);
    std::optional<MigrationReport> migrationReport();
    // Where an update or recovery stands, told from its run's queue.
    std::atomic<bool> _inFirmware{false};
    std::atomic<bool> _firmwareStarted{false};
    std::atomic<bool> _firmwareWritten{false};
    std::shared_ptr<SimulatedPortSystem> _simulatedPorts;
    std::shared_ptr<DeviceConnectionManager> _manager;
    std::optional<QJsonObject> _lastUnit;  // the unit the task runs on, for the recorded result
};

}  // namespace palmora::cli
