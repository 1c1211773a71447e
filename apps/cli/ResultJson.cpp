#include "ResultJson.h"

#include "Configuration/BackupSettings.h"
#include "Tasks/ChangePreview.h"
#include "Tasks/UpdateJournal.h"
#include "USB/Device/Api/Verify/VerifyError.h"

namespace palmora::cli {

std::string hexDigits(uint64_t value, int width) {
    return QString("%1").arg(value, width, 16, QChar('0')).toUpper().toStdString();
}

QJsonArray namesJson(const std::vector<std::string>& names) {
    QJsonArray array;
    for (const auto& name : names) array.append(QString::fromStdString(name));
    return array;
}

QJsonArray differencesJson(const VerifyError& mismatch) {
    QJsonArray list;
    for (const auto& d : mismatch.differences()) {
        QJsonObject item{{"address", QString::fromStdString("0x" + hexDigits(d.address, 6))},
                         {"expected", QString::fromStdString(hexDigits(d.expected, 2))},
                         {"found", d.found ? QString::fromStdString(hexDigits(*d.found, 2)) : QString()}};
        if (!d.item.empty()) item["item"] = QString::fromStdString(d.item);
        list.append(item);
    }
    return list;
}

QJsonArray changesJson(const ChangePreview& preview) {
    QJsonArray changes;
    for (const auto& change : preview.changes)
        changes.append(QJsonObject{{"item", QString::fromStdString(change.b.name)},
                                   {"address", QString::fromStdString(BackupSettings::addressText(change.b.address))},
                                   {"from", QString::fromStdString(BackupSettings::bytesText(change.a.bytes))},
                                   {"to", QString::fromStdString(BackupSettings::bytesText(change.b.bytes))}});
    return changes;
}

QJsonObject imageJson(const QString& path, const std::optional<HexFile>& firmware) {
    return {{"file", path},
            {"sha1", UpdateJournal::fileHash(path)},
            {"records", static_cast<qint64>(firmware ? firmware->records().size() : 0)}};
}

}  // namespace palmora::cli
