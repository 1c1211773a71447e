#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

#include "Support/Result.h"
#include "USB/Device/Api/Hardware/VersionInfo.h"
#include "USB/Device/DeviceInterface.h"

namespace palmora {

// The file a user sends with a fault report: the versions (tool, Qt, system), the unit's
// identification, the last task's result and the tail of the logs. It holds no configuration data.
class DiagnosticReport {
public:
    static constexpr qint64 kLogTailBytes = 64 * 1024;  // per program's log

    struct Contents {
        QString program;  // "palmora" or "palmora-config"
        QString toolVersion;
        std::optional<QJsonObject> unit;        // the identification, when a unit is known
        std::optional<QJsonObject> lastResult;  // defaults to the recorded one
    };

    static QString compose(const Contents& contents);
    // Writes the report atomically; FileSystemError.WriteFailed when it cannot.
    static VoidResult write(const QString& path, const Contents& contents);

    // The last task's result and the unit it ran on, kept in the state folder for the next report:
    // one per unit, by the unit's "serial" (when not empty), else its "port", so that tasks run on
    // several units at once, or by several programs, each keep their own. A failure to record is
    // ignored: it must never fail the task.
    static void recordLastResult(const QJsonObject& result, const std::optional<QJsonObject>& unit);
    // Several units' results in one rewrite of the file, in order (the last one counts as the latest).
    struct UnitResult {
        QJsonObject result;
        std::optional<QJsonObject> unit;
    };
    static void recordLastResults(const std::vector<UnitResult>& results);
    // The result and unit recorded for `unitKey` (a serial number or a port); without one, the
    // latest recorded.
    static std::optional<QJsonObject> recordedResult(const std::optional<QString>& unitKey = std::nullopt);
    static std::optional<QJsonObject> recordedUnit(const std::optional<QString>& unitKey = std::nullopt);
    static QString recordPath();
    // A unit's versions as --json results and the report give them.
    static QJsonObject versionJson(const VersionInfo& version);
    // The key a unit's record is kept under.
    static QString unitKey(const std::optional<QJsonObject>& unit);
    static constexpr int kRecordedUnits = 64;  // the oldest beyond these are forgotten

    // The log without its lines that carry memory contents (cells read and written with their
    // values, frames' bytes), with a line that says how many were left out.
    static QString withoutMemoryContents(const QString& log);

    // The unit as a report shows it: port, grade and version.
    static QJsonObject describeUnit(const DeviceInterface& device);
};

}  // namespace palmora
