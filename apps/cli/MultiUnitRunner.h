#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CliOptions.h"
#include "Configuration/MigratedBackupData.h"
#include "Support/Error.h"
#include "USB/Device/Api/Hardware/DeviceCompatibilityCheck.h"
#include "USB/Device/Api/ProcessInterface.h"
#include "USB/Device/DeviceInterface.h"

namespace palmora {
class DeviceConnectionManager;
class TaskRun;
}  // namespace palmora

namespace palmora::cli {

// One command on several units at once: the ports named with --port, or every qualifying unit
// that discovery finds (--all). Each unit has its own link, task, file, journal and catalogue
// entry and result; one JSON object with a result per unit, or a line per unit while the task
// runs and a table at the end.
class MultiUnitRunner {
public:
    explicit MultiUnitRunner(CliOptions options);
    ~MultiUnitRunner();
    int run();

    // The name of a unit's backup in the folder: the USB serial number, or the port's path below
    // /dev with "/" as "_", and the local time.
    static QString fileNameFor(const std::string& label, const QDateTime& time);
    static std::string portLabel(const std::string& path);

private:
    struct Unit {
        std::string path;
        std::string name;
        std::string serial;
        std::string label;  // the serial number, else the port's label
        DeviceInterfacePtr device;
        DeviceCompatiblityResult grade;
        // The unit could not be used: its code and error (the task does not run on it).
        std::optional<int> refusedCode;
        ErrorPtr refusal;
        QString file;
        std::shared_ptr<TaskRun> run;
        ProcessPtr process;
        std::optional<int64_t> migratedFrom;
        std::optional<bool> catalogued;         // whether the backup it saved is in the catalogue
        UnitState leftIn = UnitState::Unknown;  // where a failure left it
        std::shared_ptr<std::atomic<bool>> inFirmware = std::make_shared<std::atomic<bool>>(false);
        std::shared_ptr<std::atomic<bool>> firmwareWritten = std::make_shared<std::atomic<bool>>(false);
        // The run's end for this unit.
        ErrorPtr error;
        double seconds = 0;
        int code = 0;
        bool stopped = false;
        bool forced = false;
        ProcessStep step = ProcessStep::Working;  // the phase its run ended in
        std::string afterStop;                    // the state a stopped unit is left in
    };

    std::vector<Unit> acquireUnits(std::string& failure);
    int identify();
    int task();
    std::string unitState(const Unit& unit) const;
    QJsonObject unitResult(const Unit& unit) const;
    // What a dry run found on the unit: the migration, the changes and, for an update, the image.
    void addDryRun(QJsonObject& result, const Unit& unit) const;
    QJsonObject identification(const Unit& unit) const;
    std::string message(const Unit& unit, const ErrorPtr& error) const;
    int usageFailure(int code, const std::string& message, const std::string& error) const;
    void printJson(const QJsonObject& object) const;

    CliOptions _options;
    std::shared_ptr<DeviceConnectionManager> _manager;
};

}  // namespace palmora::cli
