/*
 * Carries out one parsed command and turns its result into an exit code, reported as translated
 * text or as JSON. run() sets up resources, logging, the fatal-stop handler and the language, then
 * hands several units to MultiUnitRunner or dispatches to one method for the command. Commands
 * that work on a unit get it from acquireUnit(); task() and recover() then take a TaskRun through
 * prepare, attach, its process and finish. Failures before the process starts go through fail(),
 * ended tasks through finishTask() and signal stops through finishStopped(). These methods share
 * members filled in along the way, such as _lastUnit, _migratedFrom and the firmware flags.
 */
#include "CliRunner.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <csignal>
#include <cstdio>
#include <future>
#include <thread>

#include "Configuration/ConfigurationLoader.h"
#include "Console.h"
#include "Diagnostics/DiagnosticReport.h"
#include "LatencyNotice.h"
#include "Localization/LanguageManager.h"
#include "MultiUnitRunner.h"
#include "ProgressPrinter.h"
#include "PtyUnitServer.h"
#include "ResultJson.h"
#include "Settings/MemorySettingsStore.h"
#include "Settings/QSettingsStore.h"
#include "SimulatedPortSystem.h"
#include "StopSignals.h"
#include "Support/AppLogger.h"
#include "Support/FatalStop.h"
#include "Support/FileAccess.h"
#include "Support/FileSystemError.h"
#include "Support/LogFiles.h"
#include "Support/NativePath.h"
#include "Support/ResourceDirectory.h"
#include "Support/Timer.h"
#include "Support/Timing.h"
#include "Tasks/BackupCatalogue.h"
#include "Tasks/BackupTarget.h"
#include "Tasks/GradeRule.h"
#include "Tasks/TaskPreparation.h"
#include "Tasks/TaskRun.h"
#include "Tasks/UnitError.h"
#include "USB/Device/Api/ProcessSupport.h"
#include "USB/Device/Api/Verify/VerifyError.h"
#include "USB/Device/Device.h"
#include "USB/Device/DeviceError.h"
#include "USB/Device/QtSerialPort.h"
#include "USB/Device/SerialPortError.h"
#include "USB/DeviceConnectionManager.h"
#include "USB/GlobalConstants.h"

namespace palmora::cli {

// The runner keeps its own options because they change later: recover() writes the path of the
// recorded backup into _options.file.
CliRunner::CliRunner(CliOptions options) : _options(std::move(options)) {}
CliRunner::~CliRunner() = default;

// Compact JSON holds no line breaks, so one object is exactly one line of output.
void CliRunner::printJson(const QJsonObject& object) const {
    writeOut((QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n').toStdString());
}

void CliRunner::printLine(const std::string& text) const { writeOut(text + "\n"); }

// Returns nothing on success. Only a log file named by the user can fail the command; the default
// rotating log merely causes a notice.
std::optional<CliRunner::Failure> CliRunner::setUpLogging() {
    // Logging is on by default at info level; --log-level changes the level, --log-file the place.
    const std::string l = _options.logLevel.value_or("info");
    // The text is not checked here: whatever is not debug, info or warning gives the error level.
    const auto level = l == "debug"     ? spdlog::level::debug
                       : l == "info"    ? spdlog::level::info
                       : l == "warning" ? spdlog::level::warn
                                        : spdlog::level::err;
    // attachRotating() is given the level itself, so this path returns without the addSink() and
    // setLevel() at the end.
    if (!_options.logFile) {
        // The rotating log is a help, never a reason to fail the command.
        if (auto problem = LogFiles::attachRotating(QStringLiteral("palmora"), level))
            sayErr(said("PALMORA_no log is kept: %1", {*problem}));
        return std::nullopt;
    }
    std::shared_ptr<spdlog::sinks::sink> sink;
    // A lone "-" means standard error, not a file of that name. The _mt sink locks on each
    // message, so several threads can log through it.
    if (*_options.logFile == QLatin1String("-")) {
        sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    } else {
        // A relative name is resolved against the current directory: "run.log" has that directory
        // as its absoluteDir() and passes, while "missing/run.log" is refused.
        const QFileInfo info(*_options.logFile);
        // The file sink would create missing folders; a mistyped path should be reported instead.
        if (info.isDir() || !info.absoluteDir().exists())
            // clang-format off
            return Failure{kUnusableInput,
                           said("PALMORA_the log file %1 cannot be written: name a file in an existing folder with --log-file", {_options.logFile->toStdString()}),
                           english("PALMORA_the log file %1 cannot be written: name a file in an existing folder with --log-file", {_options.logFile->toStdString()})};
        // clang-format on
        auto opened = LogFiles::fileSink(*_options.logFile);
        // The folder check does not prove that the file can be opened, for example when
        // permissions forbid it. The failure carries the translated text for people and the
        // English one for JSON.
        if (!opened)
            return Failure{kUnusableInput,
                           said("PALMORA_the log file cannot be written (%1): choose another --log-file",
                                {fileErrorText(opened.error())}),
                           english("PALMORA_the log file cannot be written (%1): choose another --log-file",
                                   {fileErrorText(opened.error())})};
        sink = std::move(opened).value();
    }
    AppLogger::addSink(sink);
    AppLogger::setLevel(level);
    return std::nullopt;
}

// Builds a LanguageManager on one of two stores and makes it the shared one. With --lang the store
// is in memory and holds just that choice; without it the stored settings decide.
std::optional<CliRunner::Failure> CliRunner::setUpLanguage() {
    // The command line reads the stored choice but never changes it: --lang lives in a private store.
    std::shared_ptr<MemorySettingsStore> chosen;
    // Points to whichever store is used. The separate pointer chosen stays null without --lang and
    // so also marks whether a language was asked for.
    std::shared_ptr<SettingsStoreInterface> settings;
    if (_options.lang) {
        chosen = std::make_shared<MemorySettingsStore>();
        settings = chosen;
    } else {
        settings = std::make_shared<QSettingsStore>();
    }
    auto manager = std::make_shared<LanguageManager>(ResourceDirectory::path(), settings);
    if (chosen) {
        // An exact code is tried first; the loop after it only matters when this gives null.
        const Language* language = manager->languageForCode(*_options.lang);
        // "de_DE" or "de-AT" mean the shipped German.
        for (const Language& shipped : manager->languages()) {
            // The !language test lets an exact code win, and after that the first shipped language
            // with the same base language. Later regional variants do not replace it.
            if (!language && QLocale(*_options.lang).language() == shipped.local.language()) language = &shipped;
        }
        // Neither the code nor its base language is shipped, so the failure lists the codes that
        // can be chosen.
        if (!language) {
            QStringList codes;
            for (const Language& shipped : manager->languages()) codes << shipped.code;
            const std::string lang = _options.lang->toStdString();
            const std::string list = codes.join(", ").toStdString();
            return Failure{
                kUnusableInput,
                said("PALMORA_the language %1 is not shipped: choose one of %2 with --lang", {lang, list}),
                english("PALMORA_the language %1 is not shipped: choose one of %2 with --lang", {lang, list})};
        }
        // Stores the code of the matched language, not the text typed: if "de_DE" matched a
        // language whose code is "de", "de" is stored. The manager was built on this same store.
        chosen->setValue(LanguageManager::AppleLanguageKey, QStringList{language->code});
    }
    // Reached only when the choice is settled. A refused --lang returns earlier and leaves the
    // shared manager as it was.
    LanguageManager::setShared(manager);
    return std::nullopt;
}

// Reports a failure in the output form asked for and returns its exit code, so that callers can
// write "return fail(...)". The fatal-stop handler uses it too, which is why a broken installation
// also yields JSON under --json.
int CliRunner::fail(const Failure& failure) {
    if (_options.json) {
        QJsonObject object;
        // These commands answer with the same basic keys as finishTask(), so a reader of the JSON
        // finds task, ok, file and seconds whether the task ran or never started.
        if (_options.command == Command::Backup || _options.command == Command::Restore ||
            _options.command == Command::Update || _options.command == Command::Verify ||
            _options.command == Command::Recover) {
            object["task"] = QString::fromStdString(commandName(_options.command));
            object["ok"] = false;
            object["file"] = _options.file;
            // task() and recover() call fail() only before their process runs, so there is no
            // measured time to give.
            object["seconds"] = 0;
            if (_options.dryRun) object["dryRun"] = true;
        } else if (_options.command == Command::Show) {
            // show and diff name their files but give neither "ok" nor "seconds". Commands
            // matching none of these branches add at most the port.
            object["task"] = "show";
            object["file"] = _options.file;
        } else if (_options.command == Command::Diff) {
            object["task"] = "diff";
            object["a"] = _options.file;
            object["b"] = _options.otherFile;
        } else if (!failure.port.empty())
            object["port"] = QString::fromStdString(failure.port);
        // JSON prefers the untranslated technical text, which does not vary with the language. The
        // translated message stands in when a caller gave none.
        object["error"] = QString::fromStdString(failure.error.empty() ? failure.message : failure.error);
        printJson(object);
    } else {
        sayErr(failure.message);
    }
    return failure.exitCode;
}

// Gathers what error messages may need to name. The port is a parameter because a unit found by
// discovery has a port that the options do not hold; without --hex that field is an empty string.
ErrorContext CliRunner::errorContext(const std::string& port) const {
    return {commandName(_options.command), _options.file.toStdString(), port, ResourceDirectory::path().toStdString(),
            _options.hex ? _options.hex->toStdString() : std::string()};
}

// Makes both wordings from one error: the translated message with its context, and describe() for
// JSON. The error is dereferenced, so it must not be null.
CliRunner::Failure CliRunner::failureOf(int exitCode, const ErrorPtr& error, const std::string& port) const {
    return {exitCode, errorMessage(error, errorContext(port)).text(), error->describe(), port};
}

// The order of the steps matters. The resource directory is set before anything looks it up, and
// the fatal-stop handler is in place before the language tables and the command use the product
// data. The several-unit case is split off before the switch, so the methods below deal with one
// unit at most.
int CliRunner::run() {
    if (_options.resources) ResourceDirectory::set(*_options.resources);
    if (auto failure = setUpLogging()) return fail(*failure);
    // A mistyped --resources is said as such, not as product data that is incomplete.
    if (_options.resources && !QFileInfo(*_options.resources).isDir())
        return fail(
            {kUnusableInput,
             said("PALMORA_the resource folder %1 does not exist: name the product data directory with --resources",
                  {displayPath(*_options.resources)}),
             "FileSystemError.ReadFailed(" + _options.resources->toStdString() + ": no such folder)"});
    // A broken installation ends the command as an unusable input, in the output form asked for.
    setFatalStopHandler([this](const std::string& message) {
        // clang-format off
        std::_Exit(fail({kUnusableInput,
                         said("PALMORA_%1: the product data in %2 is incomplete; name a complete resource directory with --resources",
                              {message, ResourceDirectory::path().toStdString()}),
                         message}));
        // clang-format on
    });
    // --lang is checked the same way whatever the command.
    const bool printsStates = _options.command == Command::Backup || _options.command == Command::Restore ||
                              _options.command == Command::Update || _options.command == Command::Verify ||
                              _options.command == Command::Recover;
    // Every command speaks the chosen language; one that needs no product data keeps English when
    // the translations are missing, as it worked without them.
    const bool needsTables = _options.lang || printsStates || _options.command == Command::Doctor || _options.all ||
                             _options.ports.size() > 1;
    // For example, "ports" without --lang and without en.lproj/language.qm skips this step and
    // still runs, while the same command with --lang enters it and can fail on an unknown code.
    if (needsTables || QFileInfo::exists(ResourceDirectory::path() + QStringLiteral("/en.lproj/language.qm")))
        if (auto failure = setUpLanguage()) return fail(*failure);
    // Several ports or --all: each unit's task at once, with a result per unit.
    if (_options.all || _options.ports.size() > 1) return MultiUnitRunner(_options).run();
    // There is no default label, so a compiler can warn when a new Command is added without a case
    // here.
    switch (_options.command) {
        case Command::Ports:
            return ports();
        case Command::Doctor:
            return doctor();
        case Command::Report:
            return report();
        case Command::Identify:
            return identify();
        case Command::Simulate:
            return simulate();
        case Command::Backups:
            return backups();
        case Command::Recover:
            return recover();
        // The four file tasks share one method; task() reads the command again to choose the
        // TaskKind.
        case Command::Backup:
        case Command::Restore:
        case Command::Update:
        case Command::Verify:
            return task();
        case Command::Show:
            return show();
        case Command::Diff:
            return diff();
    }
    // Reached only if command holds a value outside the enumeration, since every case above
    // returns.
    return kUnusableInput;
}

// Finds the one unit to work with. A simulated or named port is checked once, directly; otherwise
// discovery is polled until a unit is accepted, a port has failed for good or the time is up. On
// an empty result failure has been filled in, and the caller passes it to fail().
std::optional<CliRunner::Unit> CliRunner::acquireUnit(Failure& failure) {
    auto loader = std::make_shared<ConfigurationLoader>(ResourceDirectory::path());
    DeviceCompatibilityCheck check(loader);
    // --simulate is looked at first inside, so it wins when a port is named as well.
    if (_options.simulate || _options.port) {
        SerialPortDescription port;
        DeviceConnectionManager::DeviceFactory factory;
        if (_options.simulate) {
            // The built-in unit sits behind a port of its own, checked exactly like a named one.
            _simulatedPorts = SimulatedPortSystem::create();
            // _simulatedPorts is a member, so the simulated port lives on after this method
            // returns, while the task still talks to the unit behind it.
            _simulatedPorts->plug();
            port = SimulatedPortSystem::describePort(SimulatedPortSystem::kDefaultPortName);
            factory = _simulatedPorts->deviceFactory();
        } else {
            const QString path = *_options.port;
            // Only the path is known for a port named by hand: the name is derived from it and the
            // two remaining fields stay empty.
            port = {path.toStdString(), QtSerialPort::portNameFromPath(path.toStdString()), {}, {}};
            factory = [](const SerialPortDescription& p, int32_t baud) -> DeviceInterfacePtr {
                return Device::create(p.path, baud);
            };
        }
        // Both kinds of port pass through the same check; only the description and the factory
        // that opens the device differ.
        auto checked = DeviceConnectionManager::checkPortSync(port, factory, check);
        if (!checked.ok()) {
            failure = failureOf(kNoUnit, checked.error(), port.path);
            return std::nullopt;
        }
        // A port where nothing answered the identification holds no unit, whatever its grade says.
        if (!checked.value().result.iAm) {
            failure = failureOf(kNoUnit, UnitError::noAnswer(port.path), port.path);
            return std::nullopt;
        }
        // Takes over the device the check has already opened along with its grade, so the port is
        // not opened a second time here.
        return foundUnit(checked.value().device, checked.value().result, port.path, port.name);
    }
    auto dependencies = DeviceConnectionManager::systemDependencies();
    // Replaces the default check with one that reads the resource directory in force, so
    // --resources governs grading in discovery just as it does for a named port.
    dependencies.compatibilityCheck = std::make_shared<DeviceCompatibilityCheck>(loader);
    // Held in a member so that the manager outlives this method and is still there while the task
    // uses the device it found.
    _manager = DeviceConnectionManager::create(dependencies);
    StopWatch watch;
    watch.start();
    // A qualifying port that is still being opened when the wait ends (its open refused and
    // retried) gets its retries' end, so that its own cause is told rather than "no unit found".
    const auto qualifyingPortSeen = [] {
        const auto ports = QtSerialPortEnumerator().availablePorts();
        return std::any_of(ports.begin(), ports.end(),
                           [](const SerialPortDescription& p) { return DeviceConnectionManager::qualifies(p); });
    };
    // The deadline can move once. With waitSeconds at 10 and a retry window of W seconds, a
    // qualifying port seen at the end moves it to about 10 + W + 0.5 seconds after the start.
    double deadline = _options.waitSeconds;
    bool extended = false;
    for (;;) {
        // The time is tested before the devices are looked at, so a wait of 0 ends the loop in its
        // first pass unless a qualifying port is present. The extended flag keeps the wait from
        // being prolonged again and again.
        if (watch.elapsed() >= deadline) {
            if (extended || !qualifyingPortSeen()) break;
            extended = true;
            deadline = watch.elapsed() + Timing::openRetryWindow.load() + 0.5;
        }
        // This loop occupies the thread, so Qt events queued for it are delivered only by this
        // call. Without it, anything in discovery that relies on them would stand still.
        QCoreApplication::processEvents();
        // Accepted units are looked at before open failures, so a usable unit on one port wins
        // over a refused open on another.
        auto devices = _manager->availableDevices();
        // The unit as discovery accepted it: its port and its grade, not made up here.
        for (const auto& device : devices)
            if (auto listed = _manager->unitOf(device))
                return foundUnit(device, listed->grade, listed->port.path, listed->port.name);
        // Its retries are over: waiting longer would not open it.
        if (const auto failures = _manager->openFailures(); !failures.empty()) {
            // With several failed ports only the first one's cause is told.
            failure = failureOf(kNoUnit, failures.front().error, failures.front().port.path);
            return std::nullopt;
        }
        // Keeps the polling to about twenty passes a second at most instead of using a whole
        // processor core.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Names the wait the user asked for, not the extended one, and no port, since none was settled
    // on.
    failure = failureOf(kNoUnit, UnitError::notFoundInTime(_options.waitSeconds));
    return std::nullopt;
}

// Both ways through acquireUnit() end here, so the latency is read once and the warning is given
// once per unit. The reading stays in the Unit for identify's output.
CliRunner::Unit CliRunner::foundUnit(DeviceInterfacePtr device, DeviceCompatiblityResult grade, std::string path,
                                     std::string name) const {
    // device is moved from in this line; the code below has to go through unit.device.
    Unit unit{std::move(device), grade, std::move(path), std::move(name)};
    unit.latency = unit.device->portLatency();
    // Every command runs slower on such a port; the user hears of it before the task starts.
    if (auto warning = LatencyNotice::warning(unit.path, unit.latency)) sayErr(*warning);
    return unit;
}

// The part of a unit's description that identify prints as JSON. iAm and version are left out when
// unknown instead of being written as empty values, so readers must test for the keys.
QJsonObject CliRunner::identification(const Unit& unit) const {
    QJsonObject o;
    o["port"] = QString::fromStdString(unit.path);
    o["name"] = QString::fromStdString(unit.name);
    if (unit.grade.iAm) o["iAm"] = QString::fromStdString(toString(*unit.grade.iAm));
    o["status"] = QString::fromStdString(toString(unit.grade.deviceStatus));
    if (unit.grade.version) o["version"] = DiagnosticReport::versionJson(*unit.grade.version);
    LatencyNotice::addTo(o, unit.latency);
    return o;
}

// Adds the serial number for the kept records only: identify's own JSON comes from
// identification() and does not show it. An empty serial leaves the key out.
QJsonObject CliRunner::recordedIdentification(const Unit& unit) const {
    QJsonObject o = identification(unit);
    if (const QString serial = TaskPreparation::unitSerial(unit.device); !serial.isEmpty()) o["serial"] = serial;
    return o;
}

// Checks the product data, finds the unit, records the result for a later diagnostic report and
// then prints it.
int CliRunner::identify() {
    // Grading needs the layouts: without them every unit would look invalid.
    ConfigurationLoader layouts(ResourceDirectory::path());
    // Only success matters here; the configuration itself is not used. Failing now gives
    // kUnusableInput instead of blaming the unit.
    auto newest = TaskPreparation::newestConfiguration(layouts);
    if (!newest.ok()) return fail(failureOf(kUnusableInput, newest.error()));
    Failure failure{kNoUnit, ""};
    auto unit = acquireUnit(failure);
    if (!unit) return fail(failure);
    const auto& grade = unit->grade;
    // acquireUnit() has already refused a named or simulated port without iAm; this test covers a
    // unit that discovery listed without one.
    if (!grade.iAm) return fail(failureOf(kNoUnit, UnitError::noAnswer(unit->path), unit->path));
    // Recorded before anything is printed and in both output forms, with the serial number
    // included.
    DiagnosticReport::recordLastResult(QJsonObject{{"task", "identify"}, {"ok", true}}, recordedIdentification(*unit));
    if (_options.json) {
        QJsonObject o = identification(*unit);
        // With --json the call prints nothing and its object becomes part of the one object
        // printed.
        if (auto unfinished = noteUnfinishedUpdate(unit->device)) o["unfinishedUpdate"] = *unfinished;
        printJson(o);
    } else {
        printLine(said("PALMORA_port:   %1 (%2)", {unit->path, unit->name}));
        printLine(said("PALMORA_unit:   %1", {toString(*grade.iAm)}));
        printLine(said("PALMORA_grade:  %1", {toString(grade.deviceStatus)}));
        if (const auto latency = LatencyNotice::describe(unit->latency); !latency.empty())
            printLine(said("PALMORA_link:   %1", {latency}));
        if (grade.version) {
            const auto& v = *grade.version;
            const auto n = [](auto value) { return std::to_string(value); };
            // clang-format off
            printLine(said("PALMORA_boot loader %1 build %2, firmware %3 build %4, data structure %5/%6, hardware %7, %8",
                           {n(v.bootLoader), n(v.bootLoaderBuild), n(v.firmware), n(v.firmwareBuild), n(v.dataStructure),
                            n(v.dataStructureEE), n(v.hardwareRevision), toString(v.integratedMicroController)}));
            // clang-format on
        }
        // Called for the message it writes; the returned object is not needed in text form.
        noteUnfinishedUpdate(unit->device);
    }
    return kSuccess;
}

// Reports a task that has run; a null error means success. There are four outcomes to word: one
// JSON object for everything under --json, and in text a list of differing cells, a success line
// or a failure line.
int CliRunner::finishTask(const ErrorPtr& error, double seconds, const std::string& port) {
    const std::string task = commandName(_options.command);
    // Stays null for success and for any error other than a VerifyError, so a non-null mismatch
    // implies that error is set.
    const auto* mismatch = error ? error->as<VerifyError>() : nullptr;
    // Tells whether the task includes a check. Verify always does, whatever --no-verify says; the
    // writing tasks do unless it was given; a backup never does.
    const bool verifies = _options.command == Command::Verify ||
                          ((_options.command == Command::Restore || _options.command == Command::Update ||
                            _options.command == Command::Recover) &&
                           !_options.noVerify);
    {
        // Kept for a later diagnostic report, whatever the output form.
        QJsonObject record{
            {"task", QString::fromStdString(task)}, {"ok", !error}, {"file", _options.file}, {"seconds", seconds}};
        if (error) record["error"] = QString::fromStdString(error->describe());
        DiagnosticReport::recordLastResult(record, _lastUnit);
    }
    if (_options.json) {
        QJsonObject o;
        o["task"] = QString::fromStdString(task);
        o["ok"] = !error;
        o["file"] = _options.file;
        o["seconds"] = seconds;
        if (error) o["error"] = QString::fromStdString(error->describe());
        // False for any failure, not just for differing cells: a restore that broke off while
        // writing reports it too. A task without a check has no such key.
        if (verifies) o["verified"] = !error;
        // Three states: the key is absent when the question did not arise, otherwise it is true or
        // false.
        if (_catalogued) o["catalogued"] = *_catalogued;
        if (_migratedFrom) o["migratedFrom"] = static_cast<qint64>(*_migratedFrom);
        // The report is fetched as a copy. Verify leaves it out, in the text form below as well.
        if (const auto migration = migrationReport(); migration && task != "verify")
            o["migration"] = migrationJson(*migration);
        if (mismatch) o["differences"] = differencesJson(*mismatch);
        printJson(o);
    } else if (mismatch) {
        // One line per differing cell. A cell without a found value shows "--", and the item's
        // name follows only when there is one.
        for (const auto& d : mismatch->differences())
            printLine(said("PALMORA_0x%1  expected %2  found %3", {hexDigits(d.address, 6), hexDigits(d.expected, 2),
                                                                   d.found ? hexDigits(*d.found, 2) : "--"}) +
                      (d.item.empty() ? "" : "  " + d.item));
        sayErr(said("PALMORA_%1 failed: the unit does not hold what %2 gives: %3 cells differ (listed above)",
                    {task, _options.file.toStdString(), std::to_string(mismatch->differences().size())}));
    } else if (!error) {
        // For example, 12.345678 becomes "12.35". The size passed to snprintf cuts an overlong
        // number instead of writing past the buffer.
        char secondsText[32];
        std::snprintf(secondsText, sizeof secondsText, "%.2f", seconds);
        // _originNote is empty unless task() found that the file had to be migrated, so appending
        // it needs no test.
        printLine(said("PALMORA_%1 done in %2 s: %3", {task, secondsText, displayPath(_options.file)}) + _originNote);
        if (const auto migration = migrationReport(); migration && task != "verify")
            printLine(migrationSummary(*migration));
    } else {
        // The line grows in steps: cause, then the technical text in brackets unless the cause
        // already contains it, then the advice if there is any, as in "palmora: restore failed:
        // cause (technical text): advice".
        const ErrorMessage message = errorMessage(error, errorContext(port));
        std::string line = "palmora: " + said("PALMORA_%1 failed: %2", {task, message.cause});
        // The technical text too, for whoever helps with the failure.
        if (message.cause.find(error->describe()) == std::string::npos) line += " (" + error->describe() + ")";
        if (!message.advice.empty()) line += ": " + message.advice;
        writeErr(line + "\n");
    }
    // Differing cells count as a failed task, so a verify that finds any ends with kTaskFailed as
    // well.
    return error ? kTaskFailed : kSuccess;
}

// Runs backup, restore, update or verify on one unit. Unusable inputs end with kUnusableInput
// before a unit is sought and a missing unit ends with kNoUnit; after that the outcome of the
// process decides. The Setup carries every choice, and TaskRun does the work.
int CliRunner::task() {
    const Command command = _options.command;
    const std::string file = _options.file.toStdString();
    auto inputFailure = [this](const ErrorPtr& error) { return fail(failureOf(kUnusableInput, error)); };
    TaskRun::Setup setup;
    // The last branch stands for Update, which holds because run() sends just these four commands
    // here.
    const TaskKind kind = command == Command::Backup    ? TaskKind::Backup
                          : command == Command::Verify  ? TaskKind::Verify
                          : command == Command::Restore ? TaskKind::Restore
                                                        : TaskKind::Update;
    setup.kind = kind;
    setup.file = _options.file;
    setup.resourceDirectory = ResourceDirectory::path();
    // An update migrates from the layout of the unit's firmware.
    if (command != Command::Update) setup.choices.fromLayout = _options.fromLayout;
    setup.choices.verify = !_options.noVerify;
    // These two callbacks fire during the process and feed the members that finishTask() and
    // finishStopped() read afterwards.
    setup.choices.onStep = [this](UpdateProcess::Step step) { followStep(step); };
    setup.choices.onMigration = [this](const MigrationReport& report) { noteMigration(report); };
    if (_options.hex) setup.firmware.explicitHexFilePath = *_options.hex;
    setup.firmware.cleanHexFile = _options.cleanHex;
    setup.text = [](const std::string& key) { return localizedText(key); };
    setup.dryRun = _options.dryRun;
    // The setup gets the token while the source stays here and goes to runWithStops(); both must
    // belong together for a stop to reach the task.
    CancellationTokenSource stop;
    setup.stop = stop.token;
    // setup is moved from here, so later code asks run->setup() for its contents.
    auto run = TaskRun::create(std::move(setup));
    // Inputs first: nothing touches the unit before they are known to be usable.
    if (auto prepared = run->prepare(); !prepared.ok()) return inputFailure(prepared.error());
    // Present only when the file is migrated. The note is built here but printed by finishTask(),
    // and only on its success line, so the user learns which layout was assumed and on what
    // grounds.
    if (const auto& origin = run->origin()) {
        const std::string layoutText = std::to_string(origin->layout);
        switch (origin->source) {
            case TaskPreparation::MigrationOrigin::Source::Option:
                _originNote = said("PALMORA_ (migrated from layout %1, as --from-layout asked)", {layoutText});
                break;
            case TaskPreparation::MigrationOrigin::Source::Catalogue:
                _originNote =
                    said("PALMORA_ (migrated from layout %1, recorded in the backup catalogue)", {layoutText});
                break;
            case TaskPreparation::MigrationOrigin::Source::Oldest:
                // clang-format off
                _originNote = said("PALMORA_ (migrated from layout %1, the oldest: the backup catalogue does not know this file; --from-layout N chooses)",
                                   {layoutText});
                // clang-format on
                break;
        }
    }

    Failure failure{kNoUnit, ""};
    auto unit = acquireUnit(failure);
    if (!unit) return fail(failure);
    // Read before the task changes anything, so finishTask() can record which unit it was even
    // when the task fails.
    _lastUnit = recordedIdentification(*unit);
    // A UnitError is about the unit and gives kNoUnit with its port; any other refusal counts as
    // an unusable input.
    if (auto attached = run->attach(unit->device, unit->grade.deviceStatus, unit->path); !attached.ok()) {
        if (attached.error()->as<UnitError>()) return fail(failureOf(kNoUnit, attached.error(), unit->path));
        return inputFailure(attached.error());
    }
    // Asked only after attach(), because for an update the layout follows from the firmware of the
    // attached unit.
    _migratedFrom = run->migratedFrom();
    // Under --json the call would only build an object that nobody uses, so it is skipped.
    if (command == Command::Update && !_options.json) noteUnfinishedUpdate(unit->device);

    // Progress is shown only when standard error is a terminal, so redirected output and JSON runs
    // stay free of it.
    ProgressPrinter printer(!_options.json && isatty(STDERR_FILENO), kind);
    // _inFirmware is changed by followStep() while the process runs, so the handling of stop
    // signals can follow the firmware phase as it begins and ends.
    const RunOutcome ran = runWithStops(*run->process(), printer, _inFirmware, stop);
    printer.finish(!ran.error);
    // A dry run leaves before run->finish(), so neither the catalogue notes nor the reports below
    // apply to it.
    if (_options.dryRun) return finishDryRun(ran, *run, *unit);
    const TaskRun::Outcome outcome = run->finish(ran.error);
    // Empty, true or false. The comparisons with false below hold only for a stored false, so an
    // empty value gives no warning. The warnings name the unit's layout because a later restore
    // may need it for --from-layout.
    _catalogued = outcome.catalogued;
    // clang-format off
    if (_catalogued == false && BackupCatalogue::defaultPath().isEmpty())
        sayErr(said("PALMORA_no backup catalogue is kept (no home folder is known and XDG_DATA_HOME is not set): a restore of %1 migrates from the oldest layout unless --from-layout names the one it was read with (%2)",
                    {displayPath(_options.file),
                     std::to_string(TaskPreparation::unitLayout(unit->device, *run->setup().loader))}));
    else if (_catalogued == false)
        sayErr(said("PALMORA_the backup %1 could not be recorded in the backup catalogue %2 (the log says why): a restore of it migrates from the oldest layout unless --from-layout names the one it was read with (%3)",
                    {displayPath(_options.file), displayPath(BackupCatalogue::defaultPath()),
                     std::to_string(TaskPreparation::unitLayout(unit->device, *run->setup().loader))}));
    // clang-format on
    if (ran.signal && isStop(ran.error))
        return finishStopped(ran.signal, ran.forced, ran.step, ran.seconds, ran.error, unit->path, outcome.keptBackup(),
                             outcome.leftAsItWas());
    // Also reached when a signal came but the task still ended with success or with another error,
    // since the branch above needs isStop() too.
    const int code = finishTask(ran.error, ran.seconds, unit->path);
    // The extra lines about the unit and the file are for people; the JSON object is already
    // complete. An empty text means there is nothing to add.
    if (ran.error && !_options.json)
        if (const std::string where = unitStateAfterFailure(outcome.unit); !where.empty()) sayErr(where);
    // An update writes its backup to the file first, so after a failure the user needs to know
    // whether that backup exists or the older file is still in place.
    if (ran.error && command == Command::Update && !_options.json) {
        if (outcome.keptBackup())
            sayErr(said("PALMORA_the configuration backup written before the failure is kept in %1", {file}));
        else if (outcome.leftAsItWas())
            sayErr(said("PALMORA_%1 was not written and is left as it was", {file}));
    }
    return code;
}

// Receives the report while the task runs. The lock keeps a reader from seeing it half written if
// the callback comes from another thread.
void CliRunner::noteMigration(const MigrationReport& report) {
    std::lock_guard lock(_migrationMutex);
    _migration = report;
}

// Returns a copy made under the lock, so callers can use the report without holding the mutex.
// Empty when no migration was reported.
std::optional<MigrationReport> CliRunner::migrationReport() {
    std::lock_guard lock(_migrationMutex);
    return _migration;
}

// _inFirmware is true only between the two steps handled here, while _firmwareWritten stays true
// once set. finishStopped() uses the latter to tell whether the unit has its new firmware; other
// steps change nothing.
void CliRunner::followStep(UpdateProcess::Step step) {
    if (step == UpdateProcess::Step::FirmwareStarting) {
        _firmwareStarted = true;
        _inFirmware = true;
    } else if (step == UpdateProcess::Step::FirmwareWritten) {
        _inFirmware = false;
        _firmwareWritten = true;
    }
}

// Tells in one line what state a stopped task leaves the unit and the file in, and what to run
// next. The exit code comes from the signal, not from the task's error.
int CliRunner::finishStopped(int signal, bool forced, ProcessStep step, double seconds, const ErrorPtr& error,
                             const std::string& port, bool fileWritten, bool fileExisted) {
    const int code = StopSignals::exitCode(signal);
    // Called for the JSON object and the record it keeps; its exit code is dropped in favour of
    // the signal's. The line with the state follows in both output forms.
    if (_options.json) finishTask(error, seconds, port);
    const std::string file = _options.file.toStdString();
    // Only of interest when the task did not write the file itself: either an older one is still
    // there or none exists.
    const std::string fileAsItWas =
        fileExisted ? said("PALMORA_%1 is left as it was", {file}) : said("PALMORA_no file was written at %1", {file});
    std::string state;
    // clang-format off
    switch (_options.command) {
        case Command::Backup:
            state = fileWritten ? said("PALMORA_the unit runs its application; the backup in %1 is complete", {file})
                                : said("PALMORA_the unit runs its application; %1", {fileAsItWas});
            break;
        case Command::Restore:
            // Once the check has begun, writing is over, so a stop costs only the check. At an
            // earlier step the configuration has to be taken as partly written.
            if (step == ProcessStep::Verify) {
                state = said(
                    "PALMORA_the unit runs its application with its configuration written whole; only the check of it was stopped: palmora verify %1 checks it",
                    {file});
                break;
            }
            state = said(
                "PALMORA_the unit runs its application with its configuration partly written; %1 is unchanged: palmora restore %1 writes it again",
                {file});
            break;
        case Command::Verify:
            state = said("PALMORA_the unit runs its application and was not changed; %1 is unchanged", {file});
            break;
        case Command::Update:
        case Command::Recover:
            // The order of the tests matters. A forced stop without finished firmware is the worst
            // case and comes first; with firmware written, the step separates a complete
            // configuration from a partial one; what is left is a stop before the firmware. For
            // example, an unforced stop with _firmwareWritten false ends in the last branch.
            if (forced && !_firmwareWritten) {
                state = said(
                    "PALMORA_the unit is in its boot loader without working firmware; its configuration is kept in %1: run palmora recover to finish the update",
                    {file});
            } else if (_firmwareWritten && step == ProcessStep::Verify) {
                state = said(
                    "PALMORA_the unit runs the new firmware with its configuration written whole; only the check of it was stopped: palmora verify %1 checks it",
                    {file});
            } else if (_firmwareWritten) {
                state = said(
                    "PALMORA_the unit runs the new firmware with its configuration partly restored; the backup is kept in %1: run palmora recover to finish the update",
                    {file});
            } else {
                state = said(
                    "PALMORA_the update stopped before the firmware: the unit runs its old firmware and configuration; %1",
                    {fileWritten ? said("PALMORA_the backup in %1 is complete", {file}) : fileAsItWas});
            }
            break;
        default:
            break;
    }
    // clang-format on
    sayErr(said("PALMORA_stopped by %1: %2", {StopSignals::name(signal), state}));
    return code;
}

// The JSON form of a journal record, used for "unfinishedUpdate" in identify's output. The start
// is given in UTC, so it reads the same on machines in different time zones.
QJsonObject unfinishedJson(const UpdateRecord& r) {
    QJsonArray steps;
    for (const auto& step : r.steps) steps.append(step);
    QJsonObject o{{"started", r.started.toUTC().toString(Qt::ISODate)},
                  {"port", r.port},
                  {"serial", r.serial},
                  {"backup", r.backupFile},
                  {"image", r.imageFile},
                  {"layout", static_cast<qint64>(r.layout)},
                  {"steps", steps}};
    if (r.endedOk) o["error"] = r.error;
    return o;
}

// Looks for a journal record of this very unit. The message is written only in text form, but the
// object is returned in both, and callers take whichever they need.
std::optional<QJsonObject> CliRunner::noteUnfinishedUpdate(const DeviceInterfacePtr& device) {
    auto unfinished = TaskPreparation::unfinishedUpdate(device);
    if (!unfinished) return std::nullopt;
    if (!_options.json)
        // clang-format off
        sayErr(said(
            "PALMORA_an update of this unit begun %1 did not finish; its configuration is kept in %2: palmora recover finishes it",
            {unfinished->started.toUTC().toString(Qt::ISODate).toStdString(), unfinished->backupFile.toStdString()}));
    // clang-format on
    return unfinishedJson(*unfinished);
}

// Finishes an update that was cut short. The journal is checked before a unit is sought, the unit
// then selects its own record, and that record supplies the file, layout and image for an Update
// task in recovery mode.
int CliRunner::recover() {
    const UpdateJournal journal;
    const auto listing = journal.load();
    // Problems with the journal and damaged lines are only warnings; the records that could be
    // read are still used.
    if (listing.problem) sayErr(said("PALMORA_warning: the update journal: %1", {*listing.problem}));
    for (int line : listing.skippedLines)
        sayErr(said("PALMORA_warning: line %1 of the update journal %2 is damaged and skipped",
                    {std::to_string(line), journal.path().toStdString()}));
    // Without any unfinished record the command ends before a port is touched.
    if (!journal.newestUnfinished())
        return fail(
            {kUnusableInput,
             said("PALMORA_no unfinished update in the journal %1: nothing to recover", {journal.path().toStdString()}),
             "UpdateJournal.NothingToRecover"});
    // A recovery that can not write its journal could not be finished again if it were cut.
    if (auto writable = TaskPreparation::checkJournal(journal.path()); !writable.ok())
        return fail(failureOf(kUnusableInput, writable.error()));

    Failure failure{kNoUnit, ""};
    auto unit = acquireUnit(failure);
    if (!unit) return fail(failure);
    // The journal may hold an unfinished update of a different unit, so the record is looked up
    // again for the unit actually connected.
    auto record = TaskPreparation::unfinishedUpdate(unit->device);
    if (!record) {
        // Used to tell the user which unit is meant. Reading it relies on the check before
        // acquireUnit(), which found at least one unfinished record.
        const auto other = journal.newestUnfinished();
        const std::string started = other->started.toUTC().toString(Qt::ISODate).toStdString();
        // clang-format off
        return fail({kNoUnit,
                     other->serial.isEmpty()
                         ? said("PALMORA_the unit on %1 has no unfinished update; the one begun %2 was of the unit on %3: connect that unit or name its port with --port",
                                {unit->path, started, other->port.toStdString()})
                         : said("PALMORA_the unit on %1 has no unfinished update; the one begun %2 was of the unit on %3 (serial number %4): connect that unit or name its port with --port",
                                {unit->path, started, other->port.toStdString(), other->serial.toStdString()}),
                     "UpdateJournal.OtherUnit"});
        // clang-format on
    }
    // recover gets no file from the user, so the recorded backup takes that place; finishTask(),
    // finishStopped() and error messages name it from here on.
    _options.file = record->backupFile;
    _migratedFrom = record->layout;
    TaskRun::Setup setup;
    setup.kind = TaskKind::Update;
    // The record makes this a continuation, not a new update. --hex and --from-layout are not
    // handed on, because the record already names the image and the layout.
    setup.recovery = *record;
    setup.file = record->backupFile;
    setup.resourceDirectory = ResourceDirectory::path();
    setup.choices.verify = !_options.noVerify;
    setup.choices.onStep = [this](UpdateProcess::Step step) { followStep(step); };
    setup.choices.onMigration = [this](const MigrationReport& report) { noteMigration(report); };
    setup.text = [](const std::string& key) { return localizedText(key); };
    CancellationTokenSource stop;
    setup.stop = stop.token;
    auto taskRun = TaskRun::create(std::move(setup));
    // Unlike in task(), this comes after the unit was found, since only the unit tells which
    // record and therefore which backup to prepare.
    if (auto prepared = taskRun->prepare(); !prepared.ok()) return fail(failureOf(kUnusableInput, prepared.error()));
    if (!_options.json)
        sayErr(said("PALMORA_finishing the update begun %1 with the backup %2 and the image %3",
                    {record->started.toUTC().toString(Qt::ISODate).toStdString(), record->backupFile.toStdString(),
                     record->imageFile.toStdString()}));
    if (auto attached = taskRun->attach(unit->device, unit->grade.deviceStatus, unit->path); !attached.ok())
        return fail(failureOf(kUnusableInput, attached.error(), unit->path));
    // The firmware phase comes first: the unit may be without working firmware from the start.
    _inFirmware = true;
    _firmwareStarted = true;
    ProgressPrinter printer(!_options.json && isatty(STDERR_FILENO), TaskKind::Update);
    const RunOutcome run = runWithStops(*taskRun->process(), printer, _inFirmware, stop);
    printer.finish(!run.error);
    // The outcome is not needed: the backup was already there when the recovery began, which is
    // also why finishStopped() is told that the file is written and existed.
    taskRun->finish(run.error);
    if (run.signal && isStop(run.error))
        return finishStopped(run.signal, run.forced, run.step, run.seconds, run.error, unit->path, true, true);
    const int code = finishTask(run.error, run.seconds, unit->path);
    if (run.error && !_options.json)
        sayErr(said("PALMORA_the update is still unfinished; its configuration is kept in %1",
                    {record->backupFile.toStdString()}));
    return code;
}

// Lists the catalogue without touching a unit. Damaged lines are warned about and left out, and
// the command still succeeds.
int CliRunner::backups() {
    const BackupCatalogue catalogue;
    const auto listing = catalogue.load();
    if (listing.problem) sayErr(said("PALMORA_warning: the backup catalogue: %1", {*listing.problem}));
    for (int line : listing.skippedLines)
        sayErr(said("PALMORA_warning: line %1 of the backup catalogue %2 is damaged and skipped",
                    {std::to_string(line), catalogue.path().toStdString()}));
    // Newest first; of two with the same date the later line.
    std::vector<BackupCatalogueEntry> entries(listing.entries.rbegin(), listing.entries.rend());
    // The stable sort keeps the reversed order among equal dates. Lines A (day 1), B (day 3), C
    // (day 1) are reversed to C, B, A and sorted to B, C, A.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BackupCatalogueEntry& a, const BackupCatalogueEntry& b) { return a.date > b.date; });
    QJsonArray list;
    for (const auto& entry : entries) {
        // The plain state name goes into the JSON; the text form translates it below.
        const std::string state = BackupCatalogue::stateName(BackupCatalogue::state(entry));
        const QString date = entry.date.toUTC().toString(Qt::ISODate);
        if (_options.json) {
            QJsonObject o{{"file", entry.file},     {"date", date},
                          {"hash", entry.hash},     {"layout", static_cast<qint64>(entry.layout)},
                          {"serial", entry.serial}, {"state", QString::fromStdString(state)}};
            // An entry without a version has no such key, where the text form says "firmware
            // unknown".
            if (entry.version) o["firmwareBuild"] = entry.version->firmwareBuild;
            list.append(o);
        } else {
            const std::string firmware =
                entry.version ? said("PALMORA_firmware build %1", {std::to_string(entry.version->firmwareBuild)})
                              : said("PALMORA_firmware unknown");
            // A state name not listed here is printed as it is, so a new one shows up untranslated
            // instead of vanishing.
            const std::string stateText = state == "intact"    ? said("PALMORA_intact")
                                          : state == "changed" ? said("PALMORA_changed")
                                          : state == "missing" ? said("PALMORA_missing")
                                                               : state;
            printLine(said("PALMORA_%1  %2  %3  layout %4  %5", {date.toStdString(), entry.file.toStdString(), firmware,
                                                                 std::to_string(entry.layout), stateText}));
        }
    }
    // JSON always prints its object, with an empty list when nothing is recorded; only the text
    // form needs a sentence for that case.
    if (_options.json) {
        printJson(QJsonObject{{"backups", list}});
    } else if (entries.empty()) {
        printLine(said("PALMORA_no backups recorded in %1", {catalogue.path().toStdString()}));
    }
    return kSuccess;
}

// Serves a simulated unit until SIGINT or SIGTERM arrives. Being stopped is the normal end here,
// so the exit code is kSuccess and not one made from the signal.
int CliRunner::simulate() {
    // Blocked before the server starts its threads, which inherit the mask: otherwise a stop
    // signal could land on one of them and end the program without a clean stop.
    sigset_t stopSignals;
    // sigwait() below needs the same set blocked in this thread as well, so the one set serves
    // both calls.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    PtyUnitServer server;
    auto path = server.start();
    if (!path.ok())
        return fail({kTaskFailed, said("PALMORA_the simulated unit cannot be served: %1", {path.error()->describe()}),
                     path.error()->describe()});
    // Printed only once the server has started, as a bare line even with --json, so a script can
    // read the path and open it at once.
    printLine(path.value());
    int received = 0;
    // Takes the pending signal without running a handler or ending the program. Which of the two
    // came makes no difference, so received is not looked at again.
    sigwait(&stopSignals, &received);
    server.stop();
    return kSuccess;
}

}  // namespace palmora::cli
