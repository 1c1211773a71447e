// restore --dry-run and update --dry-run: everything up to the first write, then what would change.
#include <unistd.h>

#include <QJsonArray>
#include <QJsonObject>
#include <cstdio>

#include "CliRunner.h"
#include "Configuration/HexNumber.h"
#include "Diagnostics/DiagnosticReport.h"
#include "Localization/LanguageManager.h"
#include "ProgressPrinter.h"
#include "SettingsText.h"
#include "StopSignals.h"
#include "Support/NativePath.h"
#include "Tasks/DryRunProcess.h"
#include "Tasks/TaskPreparation.h"
#include "Tasks/UpdateJournal.h"
#include "USB/Device/Api/ProcessSupport.h"

namespace palmora::cli {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QJsonArray names(const std::vector<std::string>& list) {
    QJsonArray array;
    for (const auto& name : list) array.append(qs(name));
    return array;
}

std::string joined(const std::vector<std::string>& list) {
    std::string text;
    for (const auto& name : list) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

int CliRunner::finishDryRun(const RunOutcome& ran, TaskRun& taskRun, const Unit& unit) {
    const bool update = _options.command == Command::Update;
    const QString imagePath = taskRun.setup().choices.imagePath;
    const auto& firmware = taskRun.firmware();
    auto loader = taskRun.setup().loader;
    // Settles nothing: a dry run claims no file.
    (void)taskRun.finish(ran.error);
    const ErrorPtr& error = ran.error;
    const std::string task = commandName(_options.command);
    const bool stopped = ran.signal && isStop(error);
    const ChangePreview* preview = taskRun.changePreview();

    QJsonObject result{
        {"task", qs(task)}, {"ok", !error}, {"file", _options.file}, {"seconds", ran.seconds}, {"dryRun", true}};
    if (error) result["error"] = qs(error->describe());
    if (_migratedFrom) result["migratedFrom"] = static_cast<qint64>(*_migratedFrom);
    if (preview) {
        result["migration"] = QJsonObject{{"from", static_cast<qint64>(preview->from)},
                                          {"to", static_cast<qint64>(preview->to)},
                                          {"carried", static_cast<qint64>(preview->carried)},
                                          {"defaulted", names(preview->defaulted)},
                                          {"dropped", names(preview->dropped)}};
        QJsonArray changes;
        for (const auto& change : preview->changes)
            changes.append(QJsonObject{{"item", qs(change.b.name)},
                                       {"address", qs(BackupSettings::addressText(change.b.address))},
                                       {"from", qs(BackupSettings::bytesText(change.a.bytes))},
                                       {"to", qs(BackupSettings::bytesText(change.b.bytes))}});
        result["changes"] = changes;
    }
    std::optional<uint16_t> firmwareTo;
    if (update) {
        result["image"] = QJsonObject{{"file", imagePath},
                                      {"sha1", UpdateJournal::fileHash(imagePath)},
                                      {"records", static_cast<qint64>(firmware ? firmware->records().size() : 0)}};
        auto newest = TaskPreparation::newestConfiguration(*loader);
        if (newest.ok()) firmwareTo = hexNumber<uint16_t>(newest.value().header.firmwareVersion);
        QJsonObject versions;
        if (auto info = unit.device->info()) versions["from"] = info->version().firmwareBuild;
        if (firmwareTo) versions["to"] = *firmwareTo;
        result["firmware"] = versions;
    }
    {
        QJsonObject record{
            {"task", qs(task)}, {"ok", !error}, {"dryRun", true}, {"file", _options.file}, {"seconds", ran.seconds}};
        if (error) record["error"] = qs(error->describe());
        DiagnosticReport::recordLastResult(record, _lastUnit);
    }

    if (_options.json) {
        printJson(result);
    } else if (stopped) {
        // Said below with the exit.
    } else if (error) {
        const ErrorMessage message = errorMessage(error, errorContext(unit.path));
        std::string line = "palmora: " + task + " --dry-run failed: " + message.cause;
        if (message.cause.find(error->describe()) == std::string::npos) line += " (" + error->describe() + ")";
        if (!message.advice.empty()) line += ": " + message.advice;
        std::fprintf(stderr, "%s\n", line.c_str());
    } else {
        std::string out;
        const auto& changes = preview->changes;
        size_t width = 0;
        for (const auto& change : changes) width = std::max(width, change.b.name.size());
        if (changes.empty()) {
            out += "no setting would change: the unit already holds what " + task + " would write\n";
        } else {
            out += task + " would change " + std::to_string(changes.size()) +
                   (changes.size() == 1 ? " setting" : " settings") + " (now -> after):\n";
            for (const auto& change : changes) {
                std::string name = change.b.name;
                name.resize(std::max(width, name.size()), ' ');
                out += "  " + name + "  " + BackupSettings::addressText(change.b.address) + "  " +
                       BackupSettings::bytesText(change.a.bytes) + " -> " + BackupSettings::bytesText(change.b.bytes);
                if (const auto fields = changedFieldsText(change.a, change.b); !fields.empty()) out += "  " + fields;
                out += '\n';
            }
        }
        out += "migration: layout " + std::to_string(preview->from) + " to layout " + std::to_string(preview->to) +
               ": " + std::to_string(preview->carried) + " settings carried, " +
               std::to_string(preview->defaulted.size()) + " set to their defaults, " +
               std::to_string(preview->dropped.size()) + " dropped\n";
        if (!preview->defaulted.empty()) out += "  set to their defaults: " + joined(preview->defaulted) + "\n";
        if (!preview->dropped.empty()) out += "  dropped: " + joined(preview->dropped) + "\n";
        if (update) {
            out += "image: " + displayPath(imagePath) + "  SHA-1 " + UpdateJournal::fileHash(imagePath).toStdString() +
                   "  " + std::to_string(firmware ? firmware->records().size() : 0) + " records\n";
            const auto info = unit.device->info();
            out += "firmware: build " +
                   (info ? std::to_string(info->version().firmwareBuild) : std::string("unknown")) + " -> " +
                   (firmwareTo ? std::to_string(*firmwareTo) : std::string("unknown")) + "\n";
        }
        out += "dry run: nothing was written to the unit or to disk\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
    }
    if (stopped) {
        std::fprintf(stderr, "palmora: stopped by %s: the dry run wrote nothing; the unit runs its application\n",
                     StopSignals::name(ran.signal));
        std::fflush(stderr);
        return StopSignals::exitCode(ran.signal);
    }
    return error ? kTaskFailed : kSuccess;
}

}  // namespace palmora::cli
