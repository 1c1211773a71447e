#include "Diagnostics/DiagnosticReport.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QLockFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QtGlobal>
#include <mutex>

#include "Support/FileAccess.h"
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
    // Read within its bound and only when it is a plain file: a FIFO or a link to /dev/zero there
    // would stall or fill every report.
    auto read = readBounded(DiagnosticReport::recordPath(), kRecordBound);
    if (!read || read.value().truncated()) return records;
    const QJsonObject document = QJsonDocument::fromJson(read.value().bytes).object();
    if (document.value("units").isObject()) {
        records.units = document.value("units").toObject();
        records.latest = document.value("latest").toString();
    } else if (document.value("result").isObject()) {
        const auto unit =
            document.value("unit").isObject() ? std::optional(document.value("unit").toObject()) : std::nullopt;
        records.latest = DiagnosticReport::unitKey(unit);
        records.units[records.latest] = document;
    }
    return records;
}

std::optional<QJsonObject> recordPart(const char* part, const std::optional<QString>& unitKey) {
    const Records records = readRecords();
    const QJsonValue value =
        records.units.value(unitKey.value_or(records.latest)).toObject().value(QLatin1String(part));
    if (!value.isObject()) return std::nullopt;
    return value.toObject();
}

// Serializes the read and rewrite of the records between the threads of this program and with
// other programs: without it two tasks ending at once would each drop the other's result.
std::mutex& recordMutex() {
    static std::mutex mutex;
    return mutex;
}

// The log's lines that carry the unit's memory: each cell read or written with its value (the
// info level), and at the debug level the bytes of every frame and of every command's title.
bool carriesMemoryContents(const QString& line) {
    static const QLatin1String markers[] = {
        QLatin1String(" Read @ "),        QLatin1String(" Writing @ "),
        QLatin1String(" Data recived: "), QLatin1String(" Received new valid response "),
        QLatin1String(" command data: "),
    };
    for (const auto& marker : markers)
        if (line.contains(marker)) return true;
    // Bytes in any other line: a run of eight hexadecimal digits or more (addresses have six), or
    // four byte pairs or more apart.
    static const QRegularExpression bytes(
        QStringLiteral(R"(\b(?:0[xX])?[0-9A-Fa-f]{8,}\b|\b[0-9A-Fa-f]{2}(?:[- ][0-9A-Fa-f]{2}){3,}\b)"));
    return bytes.match(line).hasMatch();
}

QString jsonText(const std::optional<QJsonObject>& object) {
    if (!object) return QStringLiteral("(none)\n");
    return QString::fromUtf8(QJsonDocument(*object).toJson(QJsonDocument::Indented));
}
}  // namespace

QString DiagnosticReport::recordPath() {
    const QString folder = LogFiles::stateDirectory();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/last-result.json");
}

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
    // Without a state folder no result is kept (said once where the folder is decided).
    if (results.empty() || recordPath().isEmpty() || !makePrivateFolder(LogFiles::stateDirectory())) return;
    std::lock_guard threads(recordMutex());
    // QLockFile reads an existing lock file blocking: only a plain one (or none) is used.
    const QString lock = recordPath() + QStringLiteral(".lock");
    if (const PathKind kind = pathKind(lock); kind != PathKind::Missing && kind != PathKind::RegularFile) return;
    QLockFile programs(lock);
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
    (void)writeFileAtomically(recordPath(),
                              QJsonDocument(QJsonObject{{"latest", records.latest}, {"units", records.units}})
                                  .toJson(QJsonDocument::Indented));
}

QString DiagnosticReport::withoutMemoryContents(const QString& log) {
    QString kept;
    kept.reserve(log.size());
    int left = 0;
    for (const QString& line : log.split(u'\n', Qt::SkipEmptyParts)) {
        if (carriesMemoryContents(line)) {
            ++left;
            continue;
        }
        kept += line;
        kept += u'\n';
    }
    if (left > 0) kept += QStringLiteral("(%1 lines with the unit's memory contents left out)\n").arg(left);
    return kept;
}

QJsonObject DiagnosticReport::versionJson(const VersionInfo& v) {
    return {{"bootLoaderBuild", v.bootLoaderBuild},
            {"bootLoader", v.bootLoader},
            {"firmwareBuild", v.firmwareBuild},
            {"firmware", v.firmware},
            {"dataStructure", v.dataStructure},
            {"dataStructureEE", v.dataStructureEE},
            {"hardwareRevision", v.hardwareRevision},
            {"integratedMicroController", QString::fromStdString(toString(v.integratedMicroController))}};
}

QJsonObject DiagnosticReport::describeUnit(const DeviceInterface& device) {
    QJsonObject unit{{"port", QString::fromStdString(device.portName().value_or("(gone)"))}};
    if (auto info = device.info()) {
        unit["status"] = QString::fromStdString(toString(info->deviceStatus()));
        unit["version"] = versionJson(info->version());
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
    text +=
        QStringLiteral("\n== last task\n") + jsonText(contents.lastResult ? contents.lastResult : recordedResult(key));
    for (const QString& program : {QStringLiteral("palmora"), QStringLiteral("palmora-config")}) {
        const QString log = LogFiles::logFilePath(program);
        text += QStringLiteral("\n== log of %1 (%2)\n").arg(program, log.isEmpty() ? QStringLiteral("not kept") : log);
        const QString tail = withoutMemoryContents(LogFiles::tail(program, kLogTailBytes));
        text += tail.isEmpty() ? QStringLiteral("(empty)\n") : tail;
        if (!text.endsWith('\n')) text += '\n';
    }
    return text;
}

VoidResult DiagnosticReport::write(const QString& path, const Contents& contents) {
    // A report goes into a plain file; a device, pipe or folder of that name is left alone.
    return writeFileAtomically(path, compose(contents).toUtf8());
}

}  // namespace palmora
