// show and diff: backups read setting by setting, without a unit.
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>

#include "CliRunner.h"
#include "Configuration/ConfigurationLoader.h"
#include "Configuration/SettingsDiff.h"
#include "Console.h"
#include "SettingsText.h"
#include "Support/NativePath.h"
#include "Support/ResourceDirectory.h"
#include "Tasks/BackupInspection.h"

namespace palmora::cli {

namespace {

// Converts the UTF-8 std::string texts of the settings for Qt's JSON types, which hold QString.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// Tells the user how the layout was found, because the same bytes read with another layout can
// give other settings. Oldest leaves the switch for the last return, which also names the option
// that overrides the choice.
std::string originText(const TaskPreparation::MigrationOrigin& origin) {
    const std::string layout = std::to_string(origin.layout);
    switch (origin.source) {
        case TaskPreparation::MigrationOrigin::Source::Option:
            return said("PALMORA_layout %1, as --from-layout asked", {layout});
        case TaskPreparation::MigrationOrigin::Source::Catalogue:
            return said("PALMORA_layout %1, recorded in the backup catalogue", {layout});
        case TaskPreparation::MigrationOrigin::Source::Oldest:
            break;
    }
    // clang-format off
    return said("PALMORA_layout %1, the oldest: the backup catalogue does not know this file; --from-layout N chooses", {layout});
    // clang-format on
}

// An empty list gives 0, and padded() then adds nothing.
size_t nameWidth(const std::vector<DecodedSetting>& settings) {
    size_t width = 0;
    for (const auto& s : settings) width = std::max(width, s.name.size());
    return width;
}

// Fills up with spaces and never cuts: "ab" at width 5 gets three spaces, while a text of seven
// characters comes back unchanged.
std::string padded(std::string text, size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

}  // namespace

// Opens the backup, then prints its settings either as one JSON object or as aligned lines. An
// explicit layout from the options is handed to the inspection, and a file that cannot be opened
// as a backup ends the command with kUnusableInput before anything is printed to stdout.
int CliRunner::show() {
    ConfigurationLoader loader(ResourceDirectory::path());
    auto inspected = BackupInspection::open(_options.file, loader, _options.fromLayout);
    if (!inspected.ok()) return fail(failureOf(kUnusableInput, inspected.error()));
    const auto& settings = inspected.value().settings.settings();
    if (_options.json) {
        QJsonArray items;
        for (const auto& s : settings) {
            QJsonObject item{{"item", qs(s.name)},
                             {"address", qs(BackupSettings::addressText(s.address))},
                             {"bytes", qs(BackupSettings::bytesText(s.bytes))}};
            // The key is left out for a setting without bit fields, so a reader of the JSON has to
            // expect items that lack "fields".
            if (!s.fields.empty()) {
                QJsonObject fields;
                for (const auto& [key, value] : s.fields) fields[qs(key)] = value;
                item["fields"] = fields;
            }
            items.append(item);
        }
        printJson(QJsonObject{{"task", "show"},
                              {"file", _options.file},
                              {"layout", static_cast<qint64>(inspected.value().origin.layout)},
                              {"items", items}});
        return kSuccess;
    }
    // The origin goes to stderr, which keeps stdout to the setting lines for a pipe or a redirect.
    sayErr(said("PALMORA_%1 decoded with %2", {displayPath(_options.file), originText(inspected.value().origin)}));
    // The column width needs all names, so it is found before the first line is built.
    const size_t width = nameWidth(settings);
    std::string out;
    for (const auto& s : settings) {
        out += padded(s.name, width) + "  " + BackupSettings::addressText(s.address) + "  " +
               BackupSettings::bytesText(s.bytes);
        if (!s.fields.empty()) out += "  " + fieldsText(s);
        out += '\n';
    }
    // The collected text goes out in one write with its explicit size. The flush hands it on from
    // stdio's buffer before the command returns.
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    return kSuccess;
}

// Compares two backups and tells the result in the exit status as well: kSuccess when they are
// equal, kTaskFailed when they differ, and kUnusableInput when either file cannot be opened.
// Unlike show(), it passes no layout option, so the layout is settled for each file on its own.
int CliRunner::diff() {
    ConfigurationLoader loader(ResourceDirectory::path());
    auto a = BackupInspection::open(_options.file, loader);
    if (!a.ok()) return fail(failureOf(kUnusableInput, a.error()));
    auto b = BackupInspection::open(_options.otherFile, loader);
    if (!b.ok()) {
        // The message names the file that cannot be used.
        ErrorContext context = errorContext();
        context.file = _options.otherFile.toStdString();
        return fail({kUnusableInput, errorMessage(b.error(), context).text(), b.error()->describe()});
    }
    // Backups of two firmwares may keep the same fields at other bits.
    const SettingsDiff diff =
        SettingsDiff::compare(a.value().settings, b.value().settings, SettingsDiff::Comparison::Fields);
    if (_options.json) {
        QJsonArray differences;
        // Each entry carries the raw bytes of both sides but no bit fields; the text output below
        // spells those out. The name is taken from side a.
        for (const auto& d : diff.differences)
            differences.append(QJsonObject{{"item", qs(d.a.name)},
                                           {"a", qs(BackupSettings::bytesText(d.a.bytes))},
                                           {"b", qs(BackupSettings::bytesText(d.b.bytes))}});
        QJsonArray onlyInA;
        for (const auto& name : diff.onlyInA) onlyInA.append(qs(name));
        QJsonArray onlyInB;
        for (const auto& name : diff.onlyInB) onlyInB.append(qs(name));
        printJson(QJsonObject{{"task", "diff"},
                              {"a", _options.file},
                              {"b", _options.otherFile},
                              {"equal", diff.equal()},
                              {"differences", differences},
                              {"onlyInA", onlyInA},
                              {"onlyInB", onlyInB}});
    } else {
        const std::string pathA = displayPath(_options.file);
        const std::string pathB = displayPath(_options.otherFile);
        sayErr(said("PALMORA_%1 decoded with %2", {pathA, originText(a.value().origin)}));
        sayErr(said("PALMORA_%1 decoded with %2", {pathB, originText(b.value().origin)}));
        // Measured over the differing settings alone, so a long name that is equal in both backups
        // does not widen the column.
        size_t width = 0;
        for (const auto& d : diff.differences) width = std::max(width, d.a.name.size());
        std::string out;
        for (const auto& d : diff.differences) {
            out += padded(d.a.name, width) + "  " + BackupSettings::bytesText(d.a.bytes) + "  " +
                   BackupSettings::bytesText(d.b.bytes);
            // changedFieldsText() walks the fields of b, so there is nothing to add when b has
            // none.
            if (!d.b.fields.empty()) out += "  " + changedFieldsText(d.a, d.b);
            out += '\n';
        }
        for (const auto& name : diff.onlyInA) out += said("PALMORA_%1  only in %2", {name, pathA}) + "\n";
        for (const auto& name : diff.onlyInB) out += said("PALMORA_%1  only in %2", {name, pathB}) + "\n";
        // Said on stderr, so equal backups leave stdout empty in text mode.
        if (diff.equal()) sayErr(said("PALMORA_the two backups hold the same settings"));
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
    }
    // Both output forms share this status, so a script can test for equality without reading the
    // output.
    return diff.equal() ? kSuccess : kTaskFailed;
}

}  // namespace palmora::cli
