#include "Diagnostics/DiagnosticReport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSysInfo>
#include <QtGlobal>

#include "Support/FileSystemError.h"
#include "Support/LogFiles.h"
#include "USB/Device/Api/Hardware/DeviceCompatibilityCheck.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"

namespace palmora {

namespace {
std::optional<QJsonObject> recordPart(const char* key) {
    QFile file(DiagnosticReport::recordPath());
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024LL * 1024) return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonValue value = document.object().value(QLatin1String(key));
    if (!value.isObject()) return std::nullopt;
    return value.toObject();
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
    if (!QDir().mkpath(LogFiles::stateDirectory())) return;
    QSaveFile file(recordPath());
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QJsonDocument(record).toJson(QJsonDocument::Indented));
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
