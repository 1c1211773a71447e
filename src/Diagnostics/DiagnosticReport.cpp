#include "Diagnostics/DiagnosticReport.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSysInfo>
#include <QtGlobal>

#include "Support/FileAccess.h"
#include "Support/FileSystemError.h"
#include "Support/LogFiles.h"
#include "USB/Device/Api/Hardware/DeviceCompatibilityCheck.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"

namespace palmora {

namespace {
// A record is a few hundred bytes; anything larger is not one of ours.
constexpr qint64 kMaximumRecordSize = 1024 * 1024;

std::optional<QJsonObject> recordPart(const char* key) {
    auto read = readBounded(DiagnosticReport::recordPath(), kMaximumRecordSize);
    if (!read || read.value().truncated()) return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(read.value().bytes);
    const QJsonValue value = document.object().value(QLatin1String(key));
    if (!value.isObject()) return std::nullopt;
    return value.toObject();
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

QString DiagnosticReport::recordPath() { return LogFiles::stateDirectory() + QStringLiteral("/last-result.json"); }

void DiagnosticReport::recordLastResult(const QJsonObject& result, const std::optional<QJsonObject>& unit) {
    QJsonObject record{{"time", QDateTime::currentDateTime().toString(Qt::ISODate)}, {"result", result}};
    if (unit) record["unit"] = *unit;
    if (!makePrivateFolder(LogFiles::stateDirectory())) return;
    (void)writeFileAtomically(recordPath(), QJsonDocument(record).toJson(QJsonDocument::Indented));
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

std::optional<QJsonObject> DiagnosticReport::recordedResult() { return recordPart("result"); }
std::optional<QJsonObject> DiagnosticReport::recordedUnit() { return recordPart("unit"); }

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
    text += QStringLiteral("\n== last task\n") + jsonText(contents.lastResult ? contents.lastResult : recordedResult());
    for (const QString& program : {QStringLiteral("palmora"), QStringLiteral("palmora-config")}) {
        text += QStringLiteral("\n== log of %1 (%2)\n").arg(program, LogFiles::logFilePath(program));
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
