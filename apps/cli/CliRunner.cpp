#include "CliRunner.h"

#include <csignal>
#include <cstdio>
#include <future>
#include <thread>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "Configuration/ConfigurationLoader.h"
#include "EmbeddedUnit.h"
#include "Localization/LanguageManager.h"
#include "ProgressPrinter.h"
#include "PtyUnitServer.h"
#include "Settings/MemorySettingsStore.h"
#include "Settings/QSettingsStore.h"
#include "Support/AppLogger.h"
#include "Support/FatalStop.h"
#include "Support/ResourceDirectory.h"
#include "Support/Timer.h"
#include "Tasks/TaskPreparation.h"
#include "USB/DeviceConnectionManager.h"
#include "USB/Device/Device.h"
#include "USB/Device/DeviceError.h"
#include "USB/GlobalConstants.h"
#include "VirtualUnit.h"

namespace palmora::cli {

CliRunner::CliRunner(CliOptions options) : _options(std::move(options)) {}
CliRunner::~CliRunner() = default;

void CliRunner::printJson(const QJsonObject& object) const {
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void CliRunner::printLine(const std::string& text) const {
    std::fprintf(stdout, "%s\n", text.c_str());
    std::fflush(stdout);
}

void CliRunner::setUpLogging() {
    if (!_options.logLevel) return;
    std::shared_ptr<spdlog::sinks::sink> sink;
    if (_options.logFile) {
        sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(_options.logFile->toStdString());
    } else {
        sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    }
    AppLogger::addSink(sink);
    const std::string& l = *_options.logLevel;
    AppLogger::setLevel(l == "debug"  ? spdlog::level::debug
                        : l == "info" ? spdlog::level::info
                        : l == "warning" ? spdlog::level::warn
                                         : spdlog::level::err);
}

void CliRunner::setUpLanguage() {
    // The command line reads the stored choice but never changes it: --lang lives in a private store.
    std::shared_ptr<SettingsStoreInterface> settings;
    if (_options.lang) {
        auto store = std::make_shared<MemorySettingsStore>();
        store->setValue(LanguageManager::AppleLanguageKey, QStringList{*_options.lang});
        settings = store;
    } else {
        settings = std::make_shared<QSettingsStore>();
    }
    LanguageManager::setShared(std::make_shared<LanguageManager>(ResourceDirectory::path(), settings));
}

int CliRunner::fail(const Failure& failure) {
    if (_options.json) {
        QJsonObject object;
        if (_options.command == Command::Backup || _options.command == Command::Restore ||
            _options.command == Command::Update) {
            object["task"] = QString::fromStdString(commandName(_options.command));
            object["ok"] = false;
            object["file"] = _options.file;
            object["seconds"] = 0;
        }
        object["error"] = QString::fromStdString(failure.message);
        printJson(object);
    } else {
        std::fprintf(stderr, "palmora: %s\n", failure.message.c_str());
    }
    return failure.exitCode;
}

int CliRunner::run() {
    if (_options.resources) ResourceDirectory::set(*_options.resources);
    setUpLogging();
    // A broken installation ends the command as an unusable input, in the output form asked for.
    setFatalStopHandler([this](const std::string& message) {
        std::_Exit(fail({kUnusableInput, message}));
    });
    switch (_options.command) {
        case Command::Ports: return ports();
        case Command::Identify: return identify();
        case Command::Simulate: return simulate();
        case Command::Backup:
        case Command::Restore:
        case Command::Update: return task();
    }
    return kUnusableInput;
}

int CliRunner::ports() {
    const auto ports = QtSerialPortEnumerator().availablePorts();
    QJsonArray list;
    for (const auto& port : ports) {
        const std::string usb = port.vendorID && port.productID
                                    ? QString("%1:%2")
                                          .arg(*port.vendorID, 4, 16, QChar('0'))
                                          .arg(*port.productID, 4, 16, QChar('0'))
                                          .toStdString()
                                    : "-";
        const bool unit = DeviceConnectionManager::qualifies(port);
        if (_options.json) {
            QJsonObject o;
            o["path"] = QString::fromStdString(port.path);
            o["name"] = QString::fromStdString(port.name);
            o["usb"] = QString::fromStdString(usb);
            o["unit"] = unit;
            list.append(o);
        } else {
            printLine(port.path + "  " + port.name + "  " + usb + (unit ? "  unit" : ""));
        }
    }
    if (_options.json) printJson(QJsonObject{{"ports", list}});
    return kSuccess;
}

std::optional<CliRunner::Unit> CliRunner::acquireUnit(Failure& failure) {
    auto loader = std::make_shared<ConfigurationLoader>(ResourceDirectory::path());
    DeviceCompatibilityCheck check(loader);
    if (_options.simulate) {
        auto embedded = makeEmbeddedUnit();
        _embeddedUnit = embedded.unit;
        auto opened = embedded.device->open();
        if (!opened.ok()) {
            failure = {kNoUnit, "the simulated unit can not be opened: " + opened.error()->describe()};
            return std::nullopt;
        }
        auto grade = check.checkDeviceSync(embedded.device);
        if (grade.version) embedded.device->setInfo(std::make_shared<DeviceInfo>(*grade.version, grade.deviceStatus));
        return Unit{embedded.device, grade, "simulated", "simulated"};
    }
    if (_options.port) {
        const QString path = *_options.port;
        SerialPortDescription port{path.toStdString(), QFileInfo(path).fileName().toStdString(), {}, {}};
        auto factory = [](const SerialPortDescription& p, int32_t baud) -> DeviceInterfacePtr {
            return Device::create(p.path, baud);
        };
        auto checked = DeviceConnectionManager::checkPortSync(port, factory, check);
        if (!checked.ok()) {
            const auto* deviceError = checked.errorAs<DeviceError>();
            failure = {kNoUnit, deviceError && deviceError->kind() == DeviceError::Case::OpenError
                                    ? deviceError->message()
                                    : checked.error()->describe()};
            return std::nullopt;
        }
        return Unit{checked.value().device, checked.value().result, port.path, port.name};
    }
    auto dependencies = DeviceConnectionManager::systemDependencies();
    dependencies.compatibilityCheck = std::make_shared<DeviceCompatibilityCheck>(loader);
    _manager = DeviceConnectionManager::create(dependencies);
    StopWatch watch;
    watch.start();
    while (watch.elapsed() < _options.waitSeconds) {
        QCoreApplication::processEvents();
        auto devices = _manager->availableDevices();
        if (!devices.empty()) {
            auto device = devices.front();
            auto info = device->info();
            DeviceCompatiblityResult grade{info->version(), info->deviceStatus(), IAm::Q8M3};
            const std::string name = device->portName().value_or("");
            return Unit{device, grade, "/dev/" + name, name};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    failure = {kNoUnit, "no unit found within " + std::to_string(static_cast<int>(_options.waitSeconds)) +
                            " seconds; connect the unit by USB, or name its port with --port"};
    return std::nullopt;
}

namespace {
QJsonObject versionJson(const VersionInfo& v) {
    QJsonObject o;
    o["bootLoaderBuild"] = v.bootLoaderBuild;
    o["bootLoader"] = v.bootLoader;
    o["firmwareBuild"] = v.firmwareBuild;
    o["firmware"] = v.firmware;
    o["dataStructure"] = v.dataStructure;
    o["dataStructureEE"] = v.dataStructureEE;
    o["hardwareRevision"] = v.hardwareRevision;
    o["integratedMicroController"] = QString::fromStdString(toString(v.integratedMicroController));
    return o;
}
}  // namespace

int CliRunner::identify() {
    Failure failure{kNoUnit, ""};
    auto unit = acquireUnit(failure);
    if (!unit) return fail(failure);
    const auto& grade = unit->grade;
    // A port where nothing answered holds no unit.
    if (!grade.iAm) return fail({kNoUnit, "no unit answers on " + unit->path});
    if (_options.json) {
        QJsonObject o;
        o["port"] = QString::fromStdString(unit->path);
        o["name"] = QString::fromStdString(unit->name);
        o["iAm"] = QString::fromStdString(toString(*grade.iAm));
        o["status"] = QString::fromStdString(toString(grade.deviceStatus));
        if (grade.version) o["version"] = versionJson(*grade.version);
        printJson(o);
    } else {
        printLine("port:   " + unit->path + " (" + unit->name + ")");
        printLine("unit:   " + toString(*grade.iAm));
        printLine("grade:  " + toString(grade.deviceStatus));
        if (grade.version) {
            const auto& v = *grade.version;
            printLine("boot loader " + std::to_string(v.bootLoader) + " build " + std::to_string(v.bootLoaderBuild) +
                      ", firmware " + std::to_string(v.firmware) + " build " + std::to_string(v.firmwareBuild) +
                      ", data structure " + std::to_string(v.dataStructure) + "/" +
                      std::to_string(v.dataStructureEE) + ", hardware " + std::to_string(v.hardwareRevision) + ", " +
                      toString(v.integratedMicroController));
        }
    }
    return kSuccess;
}

int CliRunner::finishTask(bool ok, double seconds, const std::string& error, int exitCode) {
    const std::string task = commandName(_options.command);
    if (_options.json) {
        QJsonObject o;
        o["task"] = QString::fromStdString(task);
        o["ok"] = ok;
        o["file"] = _options.file;
        o["seconds"] = seconds;
        if (!ok) o["error"] = QString::fromStdString(error);
        printJson(o);
    } else if (ok) {
        char secondsText[32];
        std::snprintf(secondsText, sizeof secondsText, "%.2f", seconds);
        printLine(task + " done in " + secondsText + " s: " + _options.file.toStdString());
    } else {
        std::fprintf(stderr, "palmora: %s failed: %s\n", task.c_str(), error.c_str());
        if (_options.command == Command::Update && QFileInfo::exists(_options.file))
            std::fprintf(stderr, "palmora: the configuration backup is kept in %s\n",
                         _options.file.toUtf8().constData());
    }
    return ok ? kSuccess : exitCode;
}

int CliRunner::task() {
    const Command command = _options.command;
    // Inputs first: nothing touches the unit before they are known to be usable.
    std::shared_ptr<BackupFileInterface> backup;
    if (command == Command::Restore) {
        auto loaded = TaskPreparation::loadBackup(_options.file);
        if (!loaded.ok()) return fail({kUnusableInput, loaded.error()->describe()});
        backup = loaded.value();
    } else {
        auto target = TaskPreparation::checkTargetPath(_options.file);
        if (!target.ok()) return fail({kUnusableInput, target.error()->describe()});
    }
    auto loader = std::make_shared<ConfigurationLoader>(ResourceDirectory::path());
    auto configurations = loader->loadConfigurations();
    if (!configurations.ok()) return fail({kUnusableInput, configurations.error()->describe()});
    std::optional<HexFile> firmware;
    if (command == Command::Update) {
        ExperimentelOptions firmwareOptions;
        if (_options.hex) firmwareOptions.explicitHexFilePath = *_options.hex;
        firmwareOptions.cleanHexFile = _options.cleanHex;
        auto image = TaskPreparation::loadFirmware(ResourceDirectory::path(), firmwareOptions);
        if (!image.ok()) return fail({kUnusableInput, image.error()->describe()});
        firmware = std::move(image).value();
    }
    setUpLanguage();

    Failure failure{kNoUnit, ""};
    auto unit = acquireUnit(failure);
    if (!unit) return fail(failure);
    const DeviceStatus status = unit->grade.deviceStatus;
    const bool allowed = command == Command::Backup
                             ? (status == DeviceStatus::Valid || status == DeviceStatus::OnlyBackup)
                             : status == DeviceStatus::Valid;
    if (!allowed)
        return fail({kNoUnit, "the unit on " + unit->path + " is graded " + toString(status) + ", which does not allow " +
                                  commandName(command)});

    ProcessPtr process;
    if (command == Command::Backup) {
        process = TaskPreparation::makeBackupProcess(unit->device, configurations.value().back(), _options.file);
    } else if (command == Command::Restore) {
        process = TaskPreparation::makeRestoreProcess(unit->device, backup, loader);
    } else {
        auto configuration = loader->findConfiguration(*unit->device->info());
        if (!configuration.ok()) return fail({kUnusableInput, configuration.error()->describe()});
        process = TaskPreparation::makeUpdateProcess(unit->device, configuration.value(), _options.file,
                                                     std::move(*firmware), loader);
    }

    ProgressPrinter printer(!_options.json && isatty(STDERR_FILENO));
    std::promise<ErrorPtr> ended;
    auto result = ended.get_future();
    StopWatch watch;
    watch.start();
    process->startAsync([&printer](double f) { printer.progress(f); },
                        [&printer](const std::optional<std::string>& text) { printer.state(text.value_or("")); },
                        [&ended](const ErrorPtr& error) { ended.set_value(error); });
    const ErrorPtr error = result.get();
    const double seconds = watch.elapsed();
    printer.finish();
    return finishTask(!error, seconds, error ? error->describe() : "", kTaskFailed);
}

int CliRunner::simulate() {
    PtyUnitServer server;
    auto path = server.start();
    if (!path.ok()) return fail({kTaskFailed, path.error()->describe()});
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    printLine(path.value());
    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return kSuccess;
}

}  // namespace palmora::cli
