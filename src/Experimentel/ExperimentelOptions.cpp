#include "Experimentel/ExperimentelOptions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include "Experimentel/ExperimentelOptionsError.h"
#include "Settings/SettingsStoreInterface.h"

namespace palmora {

namespace {
const QLatin1String kPathKey("explicitHexFilePath");
const QLatin1String kTraceKey("trace");
const QLatin1String kCleanHexFileKey("cleanHexFile");
const QLatin1String kEnabledKey("enabled");
const QLatin1String kFirmwareForceKey("firmwareForce");

ErrorPtr decodingError(const std::string& detail) {
    return ExperimentelOptionsError::make(ExperimentelOptionsError::Case::DecodingError, detail);
}

// A required boolean member; nothing when it is missing or not a boolean.
std::optional<bool> requiredBool(const QJsonObject& object, QLatin1String key) {
    // An absent key gives an undefined value, which isBool() rejects too, so a missing flag and
    // one written as 1 or "true" end the same way.
    const QJsonValue value = object.value(key);
    if (!value.isBool()) return std::nullopt;
    return value.toBool();
}
}  // namespace

QByteArray ExperimentelOptions::toJson() const {
    QJsonObject object;
    if (explicitHexFilePath) object.insert(kPathKey, *explicitHexFilePath);
    object.insert(kTraceKey, trace);
    object.insert(kCleanHexFileKey, cleanHexFile);
    object.insert(kEnabledKey, enabled);
    object.insert(kFirmwareForceKey, firmwareForce);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

Result<ExperimentelOptions> ExperimentelOptions::fromJson(const QByteArray& json) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return decodingError("not JSON: " + parseError.errorString().toStdString());
    if (!document.isObject()) return decodingError("not a JSON object");
    const QJsonObject object = document.object();

    ExperimentelOptions options;
    const QJsonValue path = object.value(kPathKey);
    if (path.isString())
        options.explicitHexFilePath = path.toString();
    else if (!path.isUndefined() && !path.isNull())
        return decodingError("\"explicitHexFilePath\" is not a text");

    struct Flag {
        QLatin1String key;
        bool* target;
    };
    for (const Flag& flag : {Flag{kTraceKey, &options.trace}, Flag{kCleanHexFileKey, &options.cleanHexFile},
                             Flag{kEnabledKey, &options.enabled}, Flag{kFirmwareForceKey, &options.firmwareForce}}) {
        const auto value = requiredBool(object, flag.key);
        // Made by QString: GCC 12 sees a false overlap (-Wrestrict) in "..." + std::string&&.
        if (!value)
            return decodingError(QStringLiteral("\"%1\" is missing or not a boolean").arg(flag.key).toStdString());
        *flag.target = *value;
    }
    return options;
}

Result<ExperimentelOptions> ExperimentelOptions::load(const SettingsStoreInterface& store) {
    const auto stored = store.bytes(QString::fromLatin1(kSettingsKey));
    if (!stored) return ExperimentelOptions{};
    return fromJson(*stored);
}

VoidResult ExperimentelOptions::save(SettingsStoreInterface& store) const {
    if (!store.setBytes(QString::fromLatin1(kSettingsKey), toJson()))
        return ExperimentelOptionsError::make(ExperimentelOptionsError::Case::StoreError,
                                              "the settings store refused the write");
    return VoidResult::success();
}

}  // namespace palmora
