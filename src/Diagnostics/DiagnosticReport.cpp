#include "Diagnostics/DiagnosticReport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>
#include <QSaveFile>
#include <QSysInfo>
#include <QtGlobal>
#include <mutex>

#include "Support/FileSystemError.h"
#include "Support/LogFiles.h"
#include "USB/Device/Api/Hardware/DeviceCompatibilityCheck.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"

namespace palmora {

namespace {
constexpr qint64 kRecordBound = 4LL * 1024 * 1024;

// The records by unit key, the latest key; a record of one unit only (as older versions wrote
// it) counts as that unit's.
struct Records {
    QJsonObject units;
    QString latest;
};

Records readRecords() {
    Records records;
    QFile file(DiagnosticReport::recordPath());
    if (!file.open(QIODevice::ReadOnly) || file.size() > kRecordBound) return records;
    const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
    if (document.value("units").isObject()) {
        records.units = document.value("units").toObject();
        records.latest = document.value("latest").toString();
    } else if (document.value("result").isObject()) {
        const auto unit = document.value("unit").isObject() ? std::optional(document.value("unit").toObject())
                                                            : std::nullopt;
        records.latest = DiagnosticReport::unitKey(unit);
        records.units[records.latest] = document;
    }
    return records;
}

std::optional<QJsonObject> recordPart(const char* part, const std::optional<QString>& unitKey) {
    const Records records = readRecords();
    const QJsonValue value = records.units.value(unitKey.value_or(records.latest)).toObject().value(QLatin1String(part));
    if (!value.isObject()) return std::nullopt;
    return value.toObject();
}

// Serializes the read and rewrite of the records between the threads of this program and with
// other programs: without it two tasks ending at once would each drop the other's result.
std::mutex& recordMutex() {
    static std::mutex mutex;
    return mutex;
}

QString jsonText(const std::optional<QJsonObject>& object) {
    if (!object) return QStringLiteral("(none)\n");
    return QString::fromUtf8(QJsonDocument(*object).toJson(QJsonDocument::Indented));
}
}  // namespace

QString DiagnosticReport::recordPath() { return LogFiles::stateDirectory() + QStringLiteral("/last-result.json"); }

QString DiagnosticReport::unitKey(const std::optional<QJsonObject>& unit) {
    if (!unit) return QStringLiteral("(no unit)");
    QString serial = unit->value("serial").toString();
    if (!serial.isEmpty()) return serial;
    const QString port = unit->value("port").toString();
    return port.isEmpty() ? QStringLiteral("(no unit)") : port;
}

void DiagnosticReport::recordLastResult(const QJsonObject& result, const std::optional<QJsonObject>& unit) {
    recordLastResults({{result, unit}});
}

void DiagnosticReport::recordLastResults(const std::vector<UnitResult>& results) {
    if (results.empty() || !QDir().mkpath(LogFiles::stateDirectory())) return;
    std::lock_guard threads(recordMutex());
    QLockFile programs(recordPath() + QStringLiteral(".lock"));
    programs.setStaleLockTime(10000);
    if (!programs.tryLock(2000)) return;
    Records records = readRecords();
    const QString time = QDateTime::currentDateTime().toString(Qt::ISODate);
    for (const auto& [result, unit] : results) {
        QJsonObject record{{"time", time}, {"result", result}};
        if (unit) record["unit"] = *unit;
        const QString key = unitKey(unit);
        records.units[key] = record;
        records.latest = key;
    }
    // The oldest go first once there are too many units.
    while (records.units.size() > kRecordedUnits) {
        QString oldest;
        QString oldestTime;
        for (auto it = records.units.begin(); it != records.units.end(); ++it) {
            const QString at = it.value().toObject().value("time").toString();
            if (oldest.isEmpty() || at < oldestTime) {
                oldest = it.key();
                oldestTime = at;
            }
        }
        records.units.remove(oldest);
    }
    QSaveFile file(recordPath());
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QJsonDocument(QJsonObject{{"latest", records.latest}, {"units", records.units}})
                   .toJson(QJsonDocument::Indented));
    (void)file.commit();
}

QJsonObject DiagnosticReport::describeUnit(const DeviceInterface& device) {
    QJsonObject unit{{"port", QString::fromStdString(device.portName().value_or("(gone)"))}};
    if (auto info = device.info()) {
        const VersionInfo v = info->version();
        unit["status"] = QString::fromStdString(toString(info->deviceStatus()));
        unit["version"] =
            QJsonObject{{"bootLoaderBuild", v.bootLoaderBuild},
                        {"bootLoader", v.bootLoader},
                        {"firmwareBuild", v.firmwareBuild},
                        {"firmware", v.firmware},
                        {"dataStructure", v.dataStructure},
                        {"dataStructureEE", v.dataStructureEE},
                        {"hardwareRevision", v.hardwareRevision},
                        {"integratedMicroController", QString::fromStdString(toString(v.integratedMicroController))}};
    }
    return unit;
}

std::optional<QJsonObject> DiagnosticReport::recordedResult(const std::optional<QString>& unitKey) {
    return recordPart("result", unitKey);
}
std::optional<QJsonObject> DiagnosticReport::recordedUnit(const std::optional<QString>& unitKey) {
    return recordPart("unit", unitKey);
}

QString DiagnosticReport::compose(const Contents& contents) {
    QString text;
    text += QStringLiteral("Palmora diagnostic report\n");
    text += QStringLiteral("written:   %1 by %2\n")
                .arg(QDateTime::currentDateTime().toString(Qt::ISODate), contents.program);
    text += QStringLiteral("tool:      %1\n").arg(contents.toolVersion);
    text += QStringLiteral("Qt:        %1 (built with %2)\n")
                .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR));
    text += QStringLiteral("system:    %1, kernel %2 %3, %4\n")
                .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                     QSysInfo::currentCpuArchitecture());
    text += QStringLiteral("\n== unit\n") + jsonText(contents.unit ? contents.unit : recordedUnit());
    // A named unit's own last task, never another unit's.
    const auto key = contents.unit ? std::optional(unitKey(contents.unit)) : std::nullopt;
    text += QStringLiteral("\n== last task\n") + jsonText(contents.lastResult ? contents.lastResult : recordedResult(key));
    for (const QString& program : {QStringLiteral("palmora"), QStringLiteral("palmora-config")}) {
        text += QStringLiteral("\n== log of %1 (%2)\n").arg(program, LogFiles::logFilePath(program));
        const QString tail = LogFiles::tail(program, kLogTailBytes);
        text += tail.isEmpty() ? QStringLiteral("(empty)\n") : tail;
        if (!text.endsWith('\n')) text += '\n';
    }
    return text;
}

VoidResult DiagnosticReport::write(const QString& path, const Contents& contents) {
    const QFileInfo info(path);
    // A report goes into a plain file; a device, pipe or folder of that name is left alone.
    if (info.exists() && !info.isFile()) return FileSystemError::writeFailed(path.toStdString(), "not a regular file");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileSystemError::writeFailed(path.toStdString(), file.errorString().toStdString());
    file.write(compose(contents).toUtf8());
    if (!file.commit()) return FileSystemError::writeFailed(path.toStdString(), file.errorString().toStdString());
    return {};
}

}  // namespace palmora
