// restore --dry-run and update --dry-run: everything up to the first write, then what would change.
#include <unistd.h>

#include <QJsonArray>
#include <QJsonObject>
#include <cstdio>

#include "CliRunner.h"
#include "Configuration/HexNumber.h"
#include "Console.h"
#include "Diagnostics/DiagnosticReport.h"
#include "Localization/LanguageManager.h"
#include "ProgressPrinter.h"
#include "ResultJson.h"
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

// {"A", "B"} gives "A, B"; an empty list gives an empty text.
std::string joined(const std::vector<std::string>& list) {
    std::string text;
    for (const auto& name : list) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

// Closes the run first, then builds the JSON result from the preview, hands a shorter record to
// the diagnostics, prints, and picks the exit code. The record is made for success, failure and
// stop alike, and whichever way the result is printed.
int CliRunner::finishDryRun(const RunOutcome& ran, TaskRun& taskRun, const Unit& unit) {
    const bool update = _options.command == Command::Update;
    const QString imagePath = taskRun.setup().choices.imagePath;
    const auto& firmware = taskRun.firmware();
    auto loader = taskRun.setup().loader;
    // Settles nothing: a dry run claims no file.
    (void)taskRun.finish(ran.error);
    const ErrorPtr& error = ran.error;
    const std::string task = commandName(_options.command);
    // Both are needed: a signal that arrived while the task failed for another reason is reported
    // as that failure, and one that came too late to stop the run leaves it a success.
    const bool stopped = ran.signal && isStop(error);
    const ChangePreview* preview = taskRun.changePreview();

    QJsonObject result{
        {"task", qs(task)}, {"ok", !error}, {"file", _options.file}, {"seconds", ran.seconds}, {"dryRun", true}};
    if (error) result["error"] = qs(error->describe());
    if (_migratedFrom) result["migratedFrom"] = static_cast<qint64>(*_migratedFrom);
    // A run that ended early may have no preview; the result then lacks both keys instead of
    // holding empty ones.
    if (preview) {
        result["migration"] = migrationJson(*preview);
        result["changes"] = changesJson(*preview);
    }
    // The build after the update is taken from the header of the newest configuration, not from
    // the image. It stays unset when that configuration can't be had: the JSON then leaves out
    // "to", and the text says unknown.
    std::optional<uint16_t> firmwareTo;
    if (update) {
        result["image"] = imageJson(imagePath, firmware);
        auto newest = TaskPreparation::newestConfiguration(*loader);
        if (newest.ok()) firmwareTo = hexNumber<uint16_t>(newest.value().header.firmwareVersion);
        QJsonObject versions;
        // The present build needs the device's info; without it "from" is left out.
        if (auto info = unit.device->info()) versions["from"] = info->version().firmwareBuild;
        if (firmwareTo) versions["to"] = *firmwareTo;
        result["firmware"] = versions;
    }
    {
        // Smaller than the printed result: the changes, the migration and the versions are not in
        // it. The unit goes along as a separate argument.
        QJsonObject record{
            {"task", qs(task)}, {"ok", !error}, {"dryRun", true}, {"file", _options.file}, {"seconds", ran.seconds}};
        if (error) record["error"] = qs(error->describe());
        DiagnosticReport::recordLastResult(record, _lastUnit);
    }

    // With --json a failure is told in the object alone, without a sentence on stderr. A stop is
    // told in both, since its sentence follows after this chain.
    if (_options.json) {
        printJson(result);
    } else if (stopped) {
        // Said below with the exit.
    } else if (error) {
        const ErrorMessage message = errorMessage(error, errorContext(unit.path));
        std::string line = said("PALMORA_%1 --dry-run failed: %2", {task, message.cause});
        // The technical text is added in brackets only when the cause doesn't already contain it,
        // so it isn't said twice.
        if (message.cause.find(error->describe()) == std::string::npos) line += " (" + error->describe() + ")";
        if (!message.advice.empty()) line += ": " + message.advice;
        sayErr(line);
    } else {
        // Reached only when the run ended without an error, and relies on such a run having a
        // preview. The text is gathered in one string and written once at the end.
        std::string out;
        const auto& changes = preview->changes;
        size_t width = 0;
        // The longest name sets the width of the first column, counted in bytes. The names are
        // those of the state after the change.
        for (const auto& change : changes) width = std::max(width, change.b.name.size());
        // The migration lines below are still printed in this case: settings can be carried or
        // defaulted and yet leave the unit's bytes as they are.
        if (changes.empty()) {
            out += said("PALMORA_no setting would change: the unit already holds what %1 would write", {task}) + "\n";
        } else {
            out += (changes.size() == 1 ? said("PALMORA_%1 would change %2 setting (now -> after):", {task, "1"})
                                        : said("PALMORA_%1 would change %2 settings (now -> after):",
                                               {task, std::to_string(changes.size())})) +
                   "\n";
            for (const auto& change : changes) {
                std::string name = change.b.name;
                // Pads with spaces and never cuts: with names of 4 and 9 bytes, the shorter one
                // gets 5 spaces.
                name.resize(std::max(width, name.size()), ' ');
                out += "  " + name + "  " + BackupSettings::addressText(change.b.address) + "  " +
                       BackupSettings::bytesText(change.a.bytes) + " -> " + BackupSettings::bytesText(change.b.bytes);
                // The decoded fields are an extra after the raw bytes; where there is nothing to
                // tell, the line ends with the bytes.
                if (const auto fields = changedFieldsText(change.a, change.b); !fields.empty()) out += "  " + fields;
                out += '\n';
            }
        }
        // clang-format off
        out += said("PALMORA_migration: layout %1 to layout %2: %3 settings carried, %4 set to their defaults, %5 dropped",
                    {std::to_string(preview->from), std::to_string(preview->to), std::to_string(preview->carried),
                     std::to_string(preview->defaulted.size()), std::to_string(preview->dropped.size())}) + "\n";
        // clang-format on
        if (!preview->defaulted.empty())
            out += said("PALMORA_  set to their defaults: %1", {joined(preview->defaulted)}) + "\n";
        if (!preview->dropped.empty()) out += said("PALMORA_  dropped: %1", {joined(preview->dropped)}) + "\n";
        if (update) {
            // An image that isn't loaded counts as 0 records. The hash is computed from the file
            // at this point.
            out += said("PALMORA_image: %1  SHA-1 %2  %3 records",
                        {displayPath(imagePath), UpdateJournal::fileHash(imagePath).toStdString(),
                         std::to_string(firmware ? firmware->records().size() : 0)}) +
                   "\n";
            const auto info = unit.device->info();
            const std::string unknown = said("PALMORA_unknown");
            out += said("PALMORA_firmware: build %1 -> %2",
                        {info ? std::to_string(info->version().firmwareBuild) : unknown,
                         firmwareTo ? std::to_string(*firmwareTo) : unknown}) +
                   "\n";
        }
        out += said("PALMORA_dry run: nothing was written to the unit or to disk") + "\n";
        writeOut(out);
    }
    // Stands outside the chain above so that a stop gives the same sentence and exit code with and
    // without --json. The code comes from the signal, which lets a calling script tell a stop from
    // a failure.
    if (stopped) {
        sayErr(said("PALMORA_stopped by %1: the dry run wrote nothing; the unit runs its application",
                    {StopSignals::name(ran.signal)}));
        return StopSignals::exitCode(ran.signal);
    }
    // Any other error ends in the same code; what went wrong is only in the text or the JSON.
    return error ? kTaskFailed : kSuccess;
}

}  // namespace palmora::cli
