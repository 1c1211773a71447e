/*
 * Runs one command on several units side by side and reports on each. run() refuses a port named
 * twice and goes to identify() or task(); both check their inputs before acquireUnits() opens and
 * grades the units. task() then gives each usable unit a TaskRun of its own, lets UnitsRun drive
 * their processes, and waits on the calling thread for signals or for units to end. A unit that
 * cannot be used stays in the list with refusedCode and refusal set, so that it still appears in
 * the results. The results go to stdout as a table or as one JSON object.
 */
#include "MultiUnitRunner.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cstdio>
#include <future>
#include <map>
#include <thread>

#include "BenchProgress.h"
#include "CliRunner.h"
#include "Configuration/ConfigurationLoader.h"
#include "Configuration/HexNumber.h"
#include "Console.h"
#include "Diagnostics/DiagnosticReport.h"
#include "ErrorMessages.h"
#include "Localization/LanguageManager.h"
#include "ResultJson.h"
#include "StopSignals.h"
#include "Support/AppLogger.h"
#include "Support/NativePath.h"
#include "Support/ResourceDirectory.h"
#include "Support/Timer.h"
#include "Tasks/DryRunProcess.h"
#include "Tasks/GradeRule.h"
#include "Tasks/TaskPreparation.h"
#include "Tasks/TaskRun.h"
#include "Tasks/UnitError.h"
#include "Tasks/UnitsRun.h"
#include "Tasks/UpdateJournal.h"
#include "USB/Device/Api/ProcessSupport.h"
#include "USB/Device/Api/Verify/VerifyError.h"
#include "USB/Device/Device.h"
#include "USB/DeviceConnectionManager.h"

namespace palmora::cli {

namespace {

// Two decimals are enough for the table: 3.14159 becomes "3.14". snprintf never writes past the
// buffer, so a huge value would be cut short, not overflow.
std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

// Padded by characters, not bytes: a translated heading may hold umlauts.
std::string padded(std::string text, size_t width) {
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, so masking with
    // 0xC0 gives 0x80 and they are not counted. "Gerät" has 6 bytes but counts as 5, and gets 3
    // spaces for a width of 8. A text longer than the width is left whole.
    const auto characters = static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    if (characters < width) text.append(width - characters, ' ');
    return text;
}

// Discovery is given this long without a new unit, once every port present is graded, before
// the units are taken: a hub reports its ports one after the other.
constexpr double kQuietSeconds = 0.5;

}  // namespace

MultiUnitRunner::MultiUnitRunner(CliOptions options) : _options(std::move(options)) {}
MultiUnitRunner::~MultiUnitRunner() = default;

// Makes a path usable as part of a file name, so no slash may remain: "/dev/ttyUSB0" becomes
// "ttyUSB0" and "/dev/serial/by-id/x" becomes "serial_by-id_x". Without the replacement, the
// slashes would be taken for folders.
std::string MultiUnitRunner::portLabel(const std::string& path) {
    std::string label = path;
    if (label.rfind("/dev/", 0) == 0) label.erase(0, 5);
    while (!label.empty() && label.front() == '/') label.erase(0, 1);
    std::replace(label.begin(), label.end(), '/', '_');
    return label;
}

// The time goes down to the second only, so two runs within one second give the same name. task()
// handles that by looking for an existing file and adding a number to the label.
QString MultiUnitRunner::fileNameFor(const std::string& label, const QDateTime& time) {
    return QString::fromStdString(label) + "_" + time.toString("yyyyMMdd-HHmmss") + ".k4t9";
}

// Writes the object on one line and flushes, so that a program reading the pipe gets a complete
// line at once.
void MultiUnitRunner::printJson(const QJsonObject& object) const {
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Ends a run for which there is nothing to report per unit. The text is for people; the error is
// the fixed technical form for JSON, and an empty one falls back to the text. The empty units
// array lets a JSON reader treat this object like that of a normal run. The given code is returned
// so that callers can return this call directly.
int MultiUnitRunner::usageFailure(int code, const std::string& text, const std::string& error) const {
    if (_options.json) {
        QJsonObject o{{"task", QString::fromStdString(commandName(_options.command))},
                      {"ok", false},
                      {"units", QJsonArray{}},
                      {"error", QString::fromStdString(error.empty() ? text : error)}};
        printJson(o);
    } else {
        sayErr(text);
    }
    return code;
}

// Builds the line for one unit, using its own file and port as context, so it can only name the
// file after task() has chosen it.
std::string MultiUnitRunner::message(const Unit& unit, const ErrorPtr& error) const {
    const ErrorContext context{commandName(_options.command), unit.file.toStdString(), unit.path,
                               ResourceDirectory::path().toStdString(),
                               _options.hex ? _options.hex->toStdString() : std::string()};
    const ErrorMessage m = errorMessage(error, context);
    std::string line = m.cause;
    // Some sentences already hold the technical description in parentheses. It is added only where
    // it is missing, so that it appears once and is never lost.
    if (m.cause.find(error->describe()) == std::string::npos) line += " (" + error->describe() + ")";
    if (!m.advice.empty()) line += ": " + m.advice;
    return line;
}

// Named ports are opened directly, and each one gives a unit, usable or refused. Without named
// ports the connection manager searches for units. The failure text is set only when the search
// finds neither a unit nor a port that failed to open.
std::vector<MultiUnitRunner::Unit> MultiUnitRunner::acquireUnits(std::string& failure) {
    std::vector<Unit> units;
    if (!_options.ports.isEmpty()) {
        // Each named port is opened and graded on a thread of its own: a silent one costs its
        // own time-out, not the others'.
        std::vector<std::future<Unit>> checks;
        for (const QString& path : _options.ports) {
            // std::launch::async is needed: with the default policy the library may put the work
            // off until get(), and the ports would be checked one after the other.
            checks.push_back(std::async(std::launch::async, [path] {
                Unit unit;
                unit.path = path.toStdString();
                unit.name = QFileInfo(path).fileName().toStdString();
                const SerialPortDescription port{unit.path, unit.name, {}, {}};
                // Created inside the thread, so the parallel checks share no loader.
                DeviceCompatibilityCheck check(std::make_shared<ConfigurationLoader>(ResourceDirectory::path()));
                const auto factory = [](const SerialPortDescription& p, int32_t baud) -> DeviceInterfacePtr {
                    return Device::create(p.path, baud);
                };
                auto checked = DeviceConnectionManager::checkPortSync(port, factory, check);
                // Three outcomes follow: the check failed, the port opened but nothing on it
                // identified itself, or a unit answered. The first two refuse the unit with the
                // same code but keep different errors.
                if (!checked.ok()) {
                    unit.refusedCode = kNoUnit;
                    unit.refusal = checked.error();
                } else if (!checked.value().result.iAm) {
                    unit.refusedCode = kNoUnit;
                    unit.refusal = UnitError::noAnswer(unit.path);
                    unit.grade = checked.value().result;
                } else {
                    unit.device = checked.value().device;
                    unit.grade = checked.value().result;
                    // The description built above for a named port has no serial number, so it is
                    // asked for through the device. In the search below it comes from the port's
                    // description instead.
                    unit.serial = TaskPreparation::unitSerial(unit.device).toStdString();
                }
                return unit;
            }));
        }
        // get() waits for each check in turn, so the units keep the order of the command line no
        // matter which port answers first.
        for (auto& check : checks) units.push_back(check.get());
    } else {
        auto dependencies = DeviceConnectionManager::systemDependencies();
        dependencies.everyQualifyingPort = true;
        _manager = DeviceConnectionManager::create(dependencies);
        StopWatch watch;
        watch.start();
        size_t seen = 0;
        double quietSince = 0;
        std::vector<DeviceInterfacePtr> devices;
        // Ends at the latest after waitSeconds, and earlier once the number of units has stood
        // still for kQuietSeconds. If the second unit appears at 1.0 s, quietSince becomes 1.0 and
        // the loop ends at the first pass from 1.5 s on. With no unit at all, the whole time is
        // used.
        while (watch.elapsed() < _options.waitSeconds) {
            // The loop keeps this thread from returning to the Qt event loop, so pending events
            // have to be handled here.
            QCoreApplication::processEvents();
            devices = _manager->availableDevices();
            const double now = watch.elapsed();
            // The quiet time also starts again while the manager is not settled, so a port that is
            // slow to be graded is not left behind because the number of units stands still.
            if (devices.size() != seen || !_manager->settled()) {
                seen = devices.size();
                quietSince = now;
            } else if (seen > 0 && now - quietSince >= kQuietSeconds) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Read once more, because the loop body does not run at all when the wait is zero, and the
        // list may have changed during the last pause.
        devices = _manager->availableDevices();
        for (const auto& device : devices) {
            Unit unit;
            const auto port = _manager->portOf(device);
            // When the manager has no port for the device, the name comes from the device itself
            // and the path is put together from it; the serial number then stays empty.
            unit.name = port ? port->name : device->portName().value_or("");
            unit.path = port ? port->path : "/dev/" + unit.name;
            unit.serial = port ? port->serialNumber.value_or("") : "";
            unit.device = device;
            const auto info = device->info();
            // Put together from the device's info to match what the named-port check delivers. iAm
            // has to be filled, because identification() prints it only when it is set.
            unit.grade = {info->version(), info->deviceStatus(), IAm::Q8M3};
            units.push_back(std::move(unit));
        }
        // Ports that could not be opened join the list as refused units. The user thus sees why a
        // connected unit did not take part, and a single such port is enough to avoid the "no unit
        // found" message.
        for (const auto& refused : _manager->openFailures()) {
            Unit unit;
            unit.path = refused.port.path;
            unit.name = refused.port.name;
            unit.serial = refused.port.serialNumber.value_or("");
            unit.refusedCode = kNoUnit;
            unit.refusal = refused.error;
            units.push_back(std::move(unit));
        }
        // The run's units are fixed now: one plugged in from here on is neither opened nor taken.
        _manager.reset();
        if (units.empty()) failure = UnitError::notFoundInTime(_options.waitSeconds)->describe();
    }
    // Two units with the same serial number (or none) still get files of their own.
    for (auto& unit : units) {
        // A serial number alone is the label only if it is unique. Two units with serial 12 on
        // ttyUSB0 and ttyUSB1 become "12_ttyUSB0" and "12_ttyUSB1". The comparison uses the serial
        // and not the label, so both get the suffix and not just the second. Backup file names are
        // built from these labels.
        unit.label = unit.serial.empty() ? portLabel(unit.path) : unit.serial;
        for (const auto& other : units)
            if (&other != &unit && !unit.serial.empty() && other.serial == unit.serial)
                unit.label = unit.serial + "_" + portLabel(unit.path);
    }
    return units;
}

int MultiUnitRunner::run() {
    // Two names of one port (a link in /dev/serial/by-id and the node itself) would put two tasks
    // on one unit at once: refused before any unit is touched.
    std::map<QString, QString> seen;
    for (const QString& path : _options.ports) {
        // Resolves symbolic links, which is what makes a link and its device node compare equal.
        // The result is empty for a path that does not exist.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty()) continue;  // missing: that unit's own failure
        // emplace() leaves an existing entry alone, so it->second is the name given first and the
        // message can show both names the user typed.
        if (auto [it, added] = seen.emplace(canonical, path); !added)
            return usageFailure(kUnusableInput,
                                said("PALMORA_the ports %1 and %2 are the same port (%3): name each unit once",
                                     {it->second.toStdString(), path.toStdString(), canonical.toStdString()}),
                                "UsageError(the ports " + it->second.toStdString() + " and " + path.toStdString() +
                                    " are the same port)");
    }
    // Commands other than Identify go to task().
    return _options.command == Command::Identify ? identify() : task();
}

// Holds only what is known about the unit: status is left out when there is neither a device nor
// an answer, because the grade would then be a mere default. Used for the output of identify() and
// for the diagnostic records of both commands.
QJsonObject MultiUnitRunner::identification(const Unit& unit) const {
    QJsonObject o{{"port", QString::fromStdString(unit.path)},
                  {"name", QString::fromStdString(unit.name)},
                  {"serial", QString::fromStdString(unit.serial)}};
    if (unit.grade.iAm) o["iAm"] = QString::fromStdString(toString(*unit.grade.iAm));
    if (unit.device || unit.grade.iAm) o["status"] = QString::fromStdString(toString(unit.grade.deviceStatus));
    if (unit.grade.version) o["version"] = DiagnosticReport::versionJson(*unit.grade.version);
    return o;
}

int MultiUnitRunner::identify() {
    ConfigurationLoader layouts(ResourceDirectory::path());
    // The configuration is not used further. Loading it shows that the layouts are usable, and a
    // bad resource directory is reported before any port is opened.
    if (auto newest = TaskPreparation::newestConfiguration(layouts); !newest.ok())
        return usageFailure(kUnusableInput, newest.error()->describe(), newest.error()->describe());
    std::string notFound;
    auto units = acquireUnits(notFound);
    if (units.empty()) return usageFailure(kNoUnit, said("PALMORA_no unit found: %1", {notFound}), notFound);
    QJsonArray results;
    std::vector<DiagnosticReport::UnitResult> records;
    bool allOk = true;
    bool anyUsable = false;
    for (auto& unit : units) {
        QJsonObject o = identification(unit);
        // In this command a unit counts as good when it was opened and identified; its grade plays
        // no part in the result.
        const bool ok = !unit.refusedCode;
        allOk = allOk && ok;
        anyUsable = anyUsable || ok;
        o["ok"] = ok;
        o["exitCode"] = ok ? kSuccess : *unit.refusedCode;
        if (ok)
            if (auto unfinished = TaskPreparation::unfinishedUpdate(unit.device)) {
                // In JSON the unfinished update is part of the unit's object; otherwise it becomes
                // a message with the recover command for this port. It does not make the unit
                // fail, so ok and the exit code stay as they are.
                o["unfinishedUpdate"] = unfinishedJson(*unfinished);
                if (!_options.json)
                    // clang-format off
                    sayErr(said("PALMORA_%1: an update begun %2 did not finish; its configuration is kept in %3: palmora --port %4 recover finishes it",
                                {unit.label, unfinished->started.toUTC().toString(Qt::ISODate).toStdString(),
                                 unfinished->backupFile.toStdString(), unit.path}));
                // clang-format on
            }
        if (!ok) o["error"] = QString::fromStdString(unit.refusal->describe());
        // Kept separately from the printed object: the record holds a short outcome together with
        // the identification.
        records.push_back({QJsonObject{{"task", "identify"}, {"ok", ok}}, identification(unit)});
        results.append(o);
    }
    DiagnosticReport::recordLastResults(records);
    if (_options.json) {
        printJson(QJsonObject{{"task", "identify"}, {"ok", allOk}, {"units", results}});
    } else {
        std::fprintf(stdout, "%s\n",
                     (padded(said("PALMORA_unit"), 20) + "  " + padded(said("PALMORA_port"), 16) + "  " +
                      padded(said("PALMORA_grade"), 10) + "  " + said("PALMORA_firmware"))
                         .c_str());
        for (const auto& unit : units) {
            // A refused unit shows a dash, since its grade was never established.
            const std::string grade = unit.refusedCode ? "-" : toString(unit.grade.deviceStatus);
            const std::string firmware =
                unit.grade.version ? said("PALMORA_%1 build %2", {std::to_string(unit.grade.version->firmware),
                                                                  std::to_string(unit.grade.version->firmwareBuild)})
                                   : "-";
            std::fprintf(
                stdout, "%s\n",
                (padded(unit.label, 20) + "  " + padded(unit.path, 16) + "  " + padded(grade, 10) + "  " + firmware)
                    .c_str());
            if (unit.refusedCode) sayErr(unit.label + ": " + message(unit, unit.refusal));
        }
        std::fflush(stdout);
    }
    // With three units, all good gives kSuccess, one or two refused gives kTaskFailed, and all
    // refused gives kNoUnit.
    return allOk ? kSuccess : anyUsable ? kTaskFailed : kNoUnit;
}

// Tells what condition a stopped unit was left in. task() calls it only for units that were really
// stopped, after step and forced are final, because the sentences depend on how far the run got.
std::string MultiUnitRunner::unitState(const Unit& unit) const {
    const std::string file = unit.file.toStdString();
    // True only when this run wrote the target file, so a file that was there before is not
    // announced as a complete backup.
    const bool written = unit.run && unit.run->target() && unit.run->target()->writtenByThisRun();
    // clang-format off
    switch (_options.command) {
        case Command::Backup:
            return written ? said("PALMORA_the unit runs its application; the backup in %1 is complete", {file})
                           : said("PALMORA_the unit runs its application; no file was written");
        case Command::Restore:
            // The check follows the writing, so a stop in this step means that the configuration
            // is already whole and only needs verifying.
            if (unit.step == ProcessStep::Verify)
                return said("PALMORA_the unit runs its application with its configuration written whole; only the check of it was stopped: palmora --port %2 verify %1 checks it",
                            {file, unit.path});
            return said("PALMORA_the unit runs its application with its configuration partly written; %1 is unchanged", {file});
        case Command::Verify:
            return said("PALMORA_the unit runs its application and was not changed");
        case Command::Update:
            // A forced stop can come too late to matter. If the firmware was finished before it
            // took effect, firmwareWritten is set and one of the next two sentences applies. This
            // test must come first, because the last one says that the old firmware still runs.
            if (unit.forced && !*unit.firmwareWritten)
                return said("PALMORA_the unit is in its boot loader without working firmware; its configuration is kept in %1: run palmora --port %2 recover to finish the update",
                            {file, unit.path});
            // Has to stand before the plain firmwareWritten test, which would otherwise report a
            // completely written configuration as only partly restored.
            if (*unit.firmwareWritten && unit.step == ProcessStep::Verify)
                return said("PALMORA_the unit runs the new firmware with its configuration written whole; only the check of it was stopped: palmora --port %2 verify %1 checks it",
                            {file, unit.path});
            if (*unit.firmwareWritten)
                return said("PALMORA_the unit runs the new firmware with its configuration partly restored; the backup is kept in %1: run palmora --port %2 recover to finish the update",
                            {file, unit.path});
            // Neither forced in the firmware nor past it, so the unit was not changed. The inner
            // sentence about the backup is put in as %1 of the outer one.
            return said("PALMORA_the update stopped before the firmware: the unit runs its old firmware and configuration; %1",
                        {written ? said("PALMORA_the backup in %1 is complete", {file}) : said("PALMORA_no file was written")});
        default:
            return {};
    }
    // clang-format on
}

// Adds what the task would have done. Parts that were not worked out, such as the preview of a run
// that failed early, are left out and not written as empty values.
void MultiUnitRunner::addDryRun(QJsonObject& o, const Unit& unit) const {
    o["dryRun"] = true;
    if (unit.migratedFrom) o["migratedFrom"] = static_cast<qint64>(*unit.migratedFrom);
    if (const ChangePreview* preview = unit.run ? unit.run->changePreview() : nullptr) {
        o["migration"] = migrationJson(*preview);
        o["changes"] = changesJson(*preview);
    }
    if (_options.command == Command::Update && unit.run) {
        const QString imagePath = unit.run->setup().choices.imagePath;
        const auto& firmware = unit.run->firmware();
        o["image"] = imageJson(imagePath, firmware);
        QJsonObject versions;
        // "from" is the build the unit runs now and "to" is the one named by the newest layout.
        // Each key is missing when its value cannot be read, so a reader must not expect both.
        if (auto info = unit.device->info()) versions["from"] = info->version().firmwareBuild;
        if (auto newest = TaskPreparation::newestConfiguration(*unit.run->setup().loader); newest.ok())
            if (auto to = hexNumber<uint16_t>(newest.value().header.firmwareVersion)) versions["to"] = *to;
        o["firmware"] = versions;
    }
}

// Builds the JSON object of one unit. It reads unit.code, so task() must have set the final code
// first, also for refused units.
QJsonObject MultiUnitRunner::unitResult(const Unit& unit) const {
    const std::string task = commandName(_options.command);
    // A refused unit never ran, so its refusal is its error; otherwise it is the outcome of the
    // run. No error at all is what makes ok true.
    const ErrorPtr error = unit.refusedCode ? unit.refusal : unit.error;
    QJsonObject o{{"port", QString::fromStdString(unit.path)},
                  {"serial", QString::fromStdString(unit.serial)},
                  {"task", QString::fromStdString(task)},
                  {"ok", !error},
                  {"file", unit.file},
                  {"seconds", unit.seconds},
                  {"exitCode", unit.code}};
    if (error) o["error"] = QString::fromStdString(error->describe());
    // The remaining keys describe a run, and this unit had none.
    if (unit.refusedCode) return o;
    // Returns before the verified key, as a dry run has written nothing that could be checked.
    if (_options.dryRun) {
        addDryRun(o, unit);
        return o;
    }
    // The verify command checks in any case; restore and update do so unless --no-verify was
    // given. Where no check was asked for, the verified key is absent instead of false.
    const bool verifies =
        _options.command == Command::Verify ||
        ((_options.command == Command::Restore || _options.command == Command::Update) && !_options.noVerify);
    // An error of any kind makes this false, a stop included. Whether the check itself found a
    // mismatch is shown by the differences key.
    if (verifies) o["verified"] = !error;
    if (unit.migratedFrom) o["migratedFrom"] = static_cast<qint64>(*unit.migratedFrom);
    if (unit.catalogued) o["catalogued"] = *unit.catalogued;
    if (const auto* mismatch = error ? error->as<VerifyError>() : nullptr)
        o["differences"] = differencesJson(*mismatch);
    return o;
}

// Works in a fixed order: check the inputs, open the units, prepare a run for each, run them
// together, finish each, then report. Failures in the first two steps end the command as a whole;
// from then on a failure concerns one unit and the others go on.
int MultiUnitRunner::task() {
    const Command command = _options.command;
    // The port is left empty in the context, because these errors arise before any unit is known.
    const auto inputFailure = [this](const ErrorPtr& error) {
        const ErrorMessage m = errorMessage(error, {commandName(_options.command),
                                                    _options.file.toStdString(),
                                                    {},
                                                    ResourceDirectory::path().toStdString(),
                                                    _options.hex ? _options.hex->toStdString() : std::string()});
        return usageFailure(kUnusableInput, m.text(), error->describe());
    };
    // Inputs first, once for all units: nothing touches a unit before they are known to be usable.
    auto layouts = std::make_shared<ConfigurationLoader>(ResourceDirectory::path());
    auto newest = TaskPreparation::newestConfiguration(*layouts);
    if (!newest.ok()) return inputFailure(newest.error());
    // Loads the file, finds the layout it was made for and tries the migration once, only to see
    // whether it works. The copy is dropped; the runs get the path of the file and prepare their
    // own data.
    if (command == Command::Restore || command == Command::Verify) {
        auto loaded = TaskPreparation::loadBackup(_options.file);
        if (!loaded.ok()) return inputFailure(loaded.error());
        auto origin = TaskPreparation::restoreOrigin(*loaded.value(), *layouts, _options.fromLayout);
        if (!origin.ok()) return inputFailure(origin.error());
        auto fits = TaskPreparation::migratedCopy(*loaded.value(), layouts, origin.value().layout);
        if (!fits.ok()) return inputFailure(fits.error());
    } else {
        // For backup and update, FILE names a folder and not a file, because each unit needs a
        // file of its own.
        const QFileInfo folder(_options.file);
        if (!folder.isDir())
            return usageFailure(kUnusableInput,
                                // clang-format off
                                said("PALMORA_%1 on several units writes one file per unit into a folder: %2 is not a folder; name an existing one",
                                     {commandName(command), _options.file.toStdString()}),
                                // clang-format on
                                "TaskInputError.NotAFolder(" + _options.file.toStdString() + ")");
        if (!folder.isWritable())
            return usageFailure(kUnusableInput,
                                said("PALMORA_the folder %1 cannot be written: choose one you may write to",
                                     {_options.file.toStdString()}),
                                "TaskInputError.PathNotWritable(" + _options.file.toStdString() + ")");
    }
    std::optional<HexFile> firmware;
    ExperimentelOptions firmwareOptions;
    if (command == Command::Update) {
        if (_options.hex) firmwareOptions.explicitHexFilePath = *_options.hex;
        firmwareOptions.cleanHexFile = _options.cleanHex;
        // An image that cannot be loaded ends the command here, before any unit is opened. The
        // runs are given the options that select it.
        auto image = TaskPreparation::loadFirmware(ResourceDirectory::path(), firmwareOptions);
        if (!image.ok()) return inputFailure(image.error());
        firmware = std::move(image).value();
    }

    std::string notFound;
    auto units = acquireUnits(notFound);
    if (units.empty()) return usageFailure(kNoUnit, said("PALMORA_no unit found: %1", {notFound}), notFound);

    // Taken once, so that the files of one run carry the same time and can be recognised as
    // belonging together.
    const QDateTime started = QDateTime::currentDateTime();
    const TaskKind kind = command == Command::Backup    ? TaskKind::Backup
                          : command == Command::Verify  ? TaskKind::Verify
                          : command == Command::Restore ? TaskKind::Restore
                                                        : TaskKind::Update;
    const auto text = [](const std::string& key) { return localizedText(key); };
    std::vector<ProcessPtr> processes;
    std::vector<size_t> running;  // the units that run, by their place in `units`
    for (size_t i = 0; i < units.size(); ++i) {
        Unit& unit = units[i];
        // Stays in units for the report but gets neither a run nor a place in the running list.
        if (unit.refusedCode) continue;
        TaskRun::Setup setup;
        setup.kind = kind;
        setup.resourceDirectory = ResourceDirectory::path();
        // An update makes its own backup from the unit, so --from-layout is not passed on for it.
        if (command != Command::Update) setup.choices.fromLayout = _options.fromLayout;
        setup.choices.verify = !_options.noVerify;
        // Captures copies of the two pointers and not the unit itself. The signal loop below reads
        // the same flags through the unit to decide whether a stop may be carried out at once. The
        // first flag is true only between the start and the end of the firmware write.
        setup.choices.onStep = [inFirmware = unit.inFirmware,
                                written = unit.firmwareWritten](UpdateProcess::Step step) {
            if (step == UpdateProcess::Step::FirmwareStarting) {
                *inFirmware = true;
            } else if (step == UpdateProcess::Step::FirmwareWritten) {
                *inFirmware = false;
                *written = true;
            }
        };
        setup.firmware = firmwareOptions;
        setup.text = text;
        setup.dryRun = _options.dryRun;
        if (command == Command::Backup || command == Command::Update) {
            const QDir folder(_options.file);
            // If the name for label 12 is taken, the loop tries 12-2, then 12-3, until one is
            // free. The unit's label itself does not change, so the table and the messages still
            // show 12.
            QString name = fileNameFor(unit.label, started);
            // A backup of the same unit made in the same second is not replaced.
            for (int n = 2; QFileInfo::exists(folder.filePath(name)); ++n)
                name = fileNameFor(unit.label + "-" + std::to_string(n), started);
            unit.file = folder.filePath(name);
        } else {
            unit.file = _options.file;
        }
        setup.file = unit.file;
        // Each unit's run has its own layouts and its own backup object (the migration works on it):
        // nothing of one unit's run is shared with another's thread.
        unit.run = TaskRun::create(std::move(setup));
        // prepare() comes before attach(), so a problem with files or layouts shows up before the
        // run takes hold of the unit. Either failure turns the unit into a refused one with its
        // own code.
        if (auto prepared = unit.run->prepare(); !prepared.ok()) {
            unit.refusedCode = kUnusableInput;
            unit.refusal = prepared.error();
        } else if (auto attached = unit.run->attach(unit.device, unit.grade.deviceStatus, unit.path); !attached.ok()) {
            // A UnitError, such as a grade that forbids the task, is about the unit and gives
            // kNoUnit; other errors count as unusable input.
            unit.refusedCode = attached.error()->as<UnitError>() ? kNoUnit : kUnusableInput;
            unit.refusal = attached.error();
            // The run was already prepared when attaching failed, and it will never reach
            // finish(), so it has to let go here.
            unit.run->release();
        }
        if (unit.refusedCode) {
            // A unit the task does not run on names no file of its own.
            if (command == Command::Backup || command == Command::Update) unit.file.clear();
            continue;
        }
        unit.migratedFrom = unit.run->migratedFrom();
        unit.process = unit.run->process();
        processes.push_back(unit.process);
        // processes, running and the progress lines are filled in the same order. Index r of the
        // run therefore means units[running[r]]: with units 0, 1, 2 and unit 1 refused, running is
        // {0, 2} and r = 1 is unit 2.
        running.push_back(i);
    }

    std::vector<BenchProgress::Unit> lines;
    for (size_t i : running) lines.push_back({units[i].path, units[i].serial, units[i].label});
    // Decided by stderr and not stdout, so redirecting the table to a file does not change how
    // progress is shown.
    const bool terminal = !_options.json && isatty(STDERR_FILENO);
    BenchProgress progress(terminal, lines);
    // Refused units are told at once; the others go on without them.
    if (!_options.json)
        for (const auto& unit : units)
            if (unit.refusedCode)
                progress.note("palmora: " +
                              said("PALMORA_%1: not taken: %2", {unit.label, message(unit, unit.refusal)}));

    UnitsRun run(processes);
    int stopSignal = 0;
    {
        // Must exist before the start, because the callbacks refer to it. The inner block ends
        // only after waitForCallbacks(), so no callback can touch it after it is gone.
        StopSignals stopSignals;
        std::vector<std::optional<std::chrono::steady_clock::time_point>> firstInFirmware(running.size());
        std::vector<bool> warned(running.size(), false);
        run.start({[&progress](size_t i, double f) { progress.progress(i, f); },
                   [&progress](size_t i, const std::string& t) { progress.state(i, t); },
                   [&progress](size_t i, const ErrorPtr& error) {
                       progress.ended(i, !error          ? said("PALMORA_done")
                                         : isStop(error) ? said("PALMORA_stopped")
                                                         : said("PALMORA_failed: %1", {error->describe()}));
                   },
                   [&stopSignals](size_t) { stopSignals.wake(); }});
        while (!run.allEnded()) {
            // A signal, or a unit's end.
            const int signal = stopSignals.wait();
            if (signal == 0) continue;
            // Only the first signal is announced and remembered, and it later decides the exit
            // code. Further signals still go through the units below.
            if (stopSignal == 0) {
                stopSignal = signal;
                LOG_INFO(std::string("Task on every unit stopped by ") + StopSignals::name(signal));
                progress.note("palmora: " + said("PALMORA_stopping every unit after its current command"));
            }
            // Read once per signal, so that the force window is measured from the same moment for
            // all units.
            const auto now = std::chrono::steady_clock::now();
            // The two-signal rule holds for each unit by itself: a unit writing firmware goes on
            // unless a second signal comes within the window.
            for (size_t r = 0; r < running.size(); ++r) {
                Unit& unit = units[running[r]];
                // A unit that has ended or was already asked to stop needs nothing more, so a
                // repeated signal does not ask it twice.
                if (run.outcome(r).ended || run.outcome(r).stopAsked) continue;
                // Outside the firmware write a stop leaves a unit that still works, so it is
                // carried out on the first signal.
                if (!*unit.inFirmware) {
                    run.stop(r);
                    continue;
                }
                // With the window of 3 seconds that the message names, signals at 0 s and 2 s stop
                // the write. If the second comes at 5 s, it only opens a new window and a third is
                // needed by 8 s. The test comes before the time is stored, or the first signal
                // would count as its own second.
                if (firstInFirmware[r] && now - *firstInFirmware[r] <= StopSignals::kForceWindow) {
                    unit.forced = true;
                    LOG_WARNING("Firmware write on " + unit.path + " stopped by " + StopSignals::name(signal));
                    progress.note("palmora: " + unit.label + ": " +
                                  said("PALMORA_stopping the firmware write after the current record"));
                    run.stop(r);
                    continue;
                }
                // The signal is not kept for later: once the firmware is written, the unit goes on
                // with the rest of its update unless another signal comes.
                firstInFirmware[r] = now;
                // The warning is given once per unit, even when a late signal starts the window
                // again.
                if (!warned[r]) {
                    warned[r] = true;
                    // clang-format off
                    progress.note("palmora: " + unit.label + ": " +
                                  said("PALMORA_the firmware is being written: stopping now would leave the unit without working firmware, so its update goes on. Press Ctrl-C again within 3 seconds to stop it anyway."));
                    // clang-format on
                }
            }
        }
        // A unit can count as ended while its last callback is still running. Those callbacks use
        // progress and stopSignals, so they must be over before the block is left.
        run.waitForCallbacks();
    }
    progress.finish();

    bool anyStopped = false;
    for (size_t r = 0; r < running.size(); ++r) {
        Unit& unit = units[running[r]];
        const auto outcome = run.outcome(r);
        unit.error = outcome.error;
        unit.seconds = outcome.seconds;
        // Both conditions are needed: a unit asked to stop may still have finished its work, or
        // have failed by itself just before. Only a run that ended because of the stop counts as
        // stopped.
        unit.stopped = outcome.stopAsked && isStop(outcome.error);
        unit.step = outcome.step;
        anyStopped = anyStopped || unit.stopped;
        // A failed backup leaves no file of its own; a failed update keeps the backup it completed.
        const TaskRun::Outcome finished = unit.run->finish(unit.error);
        unit.catalogued = finished.catalogued;
        unit.leftIn = finished.unit;
        // catalogued is optional. The comparison holds only for an explicit false, not for a run
        // in which nothing was to be recorded.
        if (unit.catalogued == false)
            sayErr(said("PALMORA_%1: the backup %2 could not be recorded in the backup catalogue (the log says why)",
                        {unit.label, displayPath(unit.file)}));
        // Comes after finish() and after step is copied, since the sentence depends on both the
        // step and whether the file was written.
        if (unit.stopped) unit.afterStop = unitState(unit);
        // A stopped unit gets the code that belongs to the first signal, so a reader of the JSON
        // can tell it from a failure.
        unit.code = !unit.error ? kSuccess : unit.stopped ? StopSignals::exitCode(stopSignal) : kTaskFailed;
    }
    bool allOk = true;
    bool anyRan = !running.empty();
    QJsonArray results;
    std::vector<DiagnosticReport::UnitResult> records;
    for (auto& unit : units) {
        // Must happen before unitResult(), which copies the code into the unit's object.
        if (unit.refusedCode) unit.code = *unit.refusedCode;
        allOk = allOk && unit.code == kSuccess;
        const QJsonObject result = unitResult(unit);
        // The outline only: changes and differences hold configuration data, which no report carries.
        QJsonObject record;
        for (const char* key : {"task", "ok", "file", "seconds", "error", "exitCode", "dryRun"})
            if (result.contains(key)) record[key] = result.value(key);
        records.push_back({record, identification(unit)});
        results.append(result);
    }
    DiagnosticReport::recordLastResults(records);
    if (_options.json) {
        printJson(
            QJsonObject{{"task", QString::fromStdString(commandName(command))}, {"ok", allOk}, {"units", results}});
    } else {
        // Stopped units are left out here, because their state is told after the table. Refused
        // ones were already told before the run, and their error is empty.
        for (const auto& unit : units)
            if (unit.error && !unit.stopped) {
                sayErr(unit.label + ": " +
                       said("PALMORA_%1 failed: %2", {commandName(command), message(unit, unit.error)}));
                if (const std::string where = unitStateAfterFailure(unit.leftIn); !where.empty())
                    sayErr(unit.label + ": " + where);
            }
        if (_options.dryRun)
            for (const auto& unit : units)
                if (const ChangePreview* preview = !unit.error && unit.run ? unit.run->changePreview() : nullptr)
                    // clang-format off
                    std::fprintf(stdout, "%s\n",
                                 said("PALMORA_%1: %2 would change %3 settings; migration from layout %4 to layout %5",
                                      {unit.label, commandName(command), std::to_string(preview->changes.size()),
                                       std::to_string(preview->from), std::to_string(preview->to)}).c_str());
        // clang-format on
        size_t width = 4;
        // These widths count bytes while padded() counts characters. A name with umlauts can
        // therefore make a column a little wider than needed, but never too narrow.
        size_t fileWidth = 4;
        for (const auto& unit : units) {
            width = std::max(width, unit.label.size());
            fileWidth = std::max(fileWidth, static_cast<size_t>(unit.file.toStdString().size()));
        }
        std::string table = padded(said("PALMORA_unit"), width) + "  " + padded(said("PALMORA_task"), 7) + "  " +
                            padded(said("PALMORA_result"), 8) + "  " + padded(said("PALMORA_file"), fileWidth) + "  " +
                            said("PALMORA_seconds") + "\n";
        for (const auto& unit : units) {
            // Success is tested first, so a unit that finished despite a signal reads "ok".
            // Refusal has to be told apart from failure, because such a unit was never touched by
            // the task.
            const std::string result = unit.code == kSuccess ? said("PALMORA_ok")
                                       : unit.stopped        ? said("PALMORA_stopped")
                                       : unit.refusedCode    ? said("PALMORA_not run")
                                                             : said("PALMORA_failed");
            // The disk is asked, not the plan: a failed backup or a dry run leaves no file under
            // its name and shows a dash.
            const bool keptFile = !unit.file.isEmpty() && QFileInfo::exists(unit.file);
            table += padded(unit.label, width) + "  " + padded(commandName(command), 7) + "  " + padded(result, 8) +
                     "  " + padded(keptFile ? unit.file.toStdString() : "-", fileWidth) + "  " +
                     secondsText(unit.seconds) + "\n";
        }
        if (_options.dryRun) table += said("PALMORA_dry run: nothing was written to the units or to disk") + "\n";
        std::fputs(table.c_str(), stdout);
        std::fflush(stdout);
    }
    // A signal alone is not enough. If it came so late that no unit was stopped by it, the normal
    // exit code applies.
    if (stopSignal != 0 && anyStopped) {
        sayErr(said("PALMORA_stopped by %1:", {StopSignals::name(stopSignal)}));
        for (const auto& unit : units) {
            // Each unit gets a line here, also those that finished or failed, so that after an
            // interruption the user knows the condition of the whole bench.
            const std::string state = unit.stopped ? unit.afterStop
                                      : unit.code == kSuccess
                                          ? said("PALMORA_finished: %1 done", {commandName(command)})
                                      : unit.refusedCode ? said("PALMORA_not taken into the run")
                                                         : said("PALMORA_failed before the stop");
            sayErr(unit.label + ": " + state);
        }
        std::fflush(stderr);
        // Takes precedence over failures of other units; those are visible only in the messages
        // and the per-unit codes.
        return StopSignals::exitCode(stopSignal);
    }
    if (allOk) return kSuccess;
    // When no unit ran, the code is kNoUnit even if a unit was refused for unusable input; the
    // unit's own exitCode in the JSON keeps that difference.
    return anyRan ? kTaskFailed : kNoUnit;
}

}  // namespace palmora::cli
