#include "Tasks/UpdateJournal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <map>

#include "Support/AppLogger.h"
#include "Support/FileAccess.h"
#include "Tasks/BackupCatalogue.h"

namespace palmora {

namespace {

// How the journal is named in its warnings.
constexpr const char* kTitle = "Update journal";

QByteArray toLine(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n'; }

// A file larger than this is no firmware image of this unit.
constexpr qint64 kMaximumHashedFile = 64LL * 1024 * 1024;

}  // namespace

UpdateJournal::UpdateJournal(QString path) : _path(std::move(path)) {}

QString UpdateJournal::defaultPath() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is to be ignored, as for every XDG variable.
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + "/.local/state";
    return base + "/palmora-tool/updates.jsonl";
}

void UpdateJournal::append(const QByteArray& line) const {
    const QFileInfo info(_path);
    QFile file(_path);
    // One write of the whole line, flushed at once: the next moment may be a cut cable or a crash.
    const bool written = QDir().mkpath(info.absolutePath()) && file.open(QIODevice::WriteOnly | QIODevice::Append) &&
                         file.write(line) == line.size() && file.flush();
    if (!written)
        LOG_WARNING("Update journal " + _path.toStdString() +
                    " can not be written: " + file.errorString().toStdString());
}

QByteArray UpdateJournal::beginLine(const UpdateRecord& record) {
    QJsonObject o{{"event", "begin"},
                  {"id", record.id},
                  {"time", record.started.toString(Qt::ISODateWithMs)},
                  {"port", record.port},
                  {"serial", record.serial},
                  {"backup", QJsonObject{{"file", record.backupFile},
                                         {"hash", record.backupHash},
                                         {"layout", static_cast<qint64>(record.layout)}}},
                  {"image", QJsonObject{{"file", record.imageFile}, {"hash", record.imageHash}}}};
    if (record.version) o["version"] = BackupCatalogue::versionToJson(*record.version);
    return toLine(o);
}

QByteArray UpdateJournal::stepLine(const QString& id, const QString& step, const QDateTime& time) {
    return toLine(
        QJsonObject{{"event", "step"}, {"id", id}, {"time", time.toString(Qt::ISODateWithMs)}, {"step", step}});
}

QByteArray UpdateJournal::endLine(const QString& id, bool ok, const QString& error, const QDateTime& time) {
    QJsonObject o{{"event", "end"}, {"id", id}, {"time", time.toString(Qt::ISODateWithMs)}, {"ok", ok}};
    if (!ok) o["error"] = error;
    return toLine(o);
}

void UpdateJournal::begin(UpdateRecord& record) const {
    record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record.started = QDateTime::currentDateTimeUtc();
    append(beginLine(record));
}

void UpdateJournal::step(const QString& id, const QString& step) const {
    append(stepLine(id, step, QDateTime::currentDateTimeUtc()));
}

void UpdateJournal::end(const QString& id, bool ok, const QString& error) const {
    append(endLine(id, ok, error, QDateTime::currentDateTimeUtc()));
}

UpdateJournal::Listing UpdateJournal::load() const {
    QFile file(_path);
    if (!openRecordFile(file, kTitle)) return {};
    return parse(file, _path);
}

UpdateJournal::Listing UpdateJournal::parse(QIODevice& lines, const QString& source) {
    Listing listing;
    std::map<QString, size_t> byId;
    listing.skippedLines = readJsonLines(lines, kTitle, source, [&](const QByteArray& line) {
        QJsonParseError parseError;
        const QJsonObject o = QJsonDocument::fromJson(line, &parseError).object();
        const QString event = o.value("event").toString();
        const QString id = o.value("id").toString();
        const auto known = byId.find(id);
        bool good = parseError.error == QJsonParseError::NoError && !id.isEmpty();
        if (good && event == "begin" && known == byId.end()) {
            UpdateRecord r;
            r.id = id;
            r.started = QDateTime::fromString(o.value("time").toString(), Qt::ISODateWithMs);
            r.port = o.value("port").toString();
            r.serial = o.value("serial").toString();
            const QJsonObject backup = o.value("backup").toObject();
            const QJsonObject image = o.value("image").toObject();
            r.backupFile = backup.value("file").toString();
            r.backupHash = backup.value("hash").toString();
            r.layout = backup.value("layout").toInteger(-1);
            r.imageFile = image.value("file").toString();
            r.imageHash = image.value("hash").toString();
            if (o.contains("version")) r.version = BackupCatalogue::versionFromJson(o.value("version").toObject());
            good = r.started.isValid() && !r.backupFile.isEmpty() && !r.imageFile.isEmpty() && r.layout >= 0 &&
                   (!o.contains("version") || r.version);
            if (good) {
                byId[id] = listing.records.size();
                listing.records.push_back(std::move(r));
            }
        } else if (good && event == "step" && known != byId.end() && o.value("step").isString()) {
            listing.records[known->second].steps.push_back(o.value("step").toString());
        } else if (good && event == "end" && known != byId.end() && o.value("ok").isBool()) {
            listing.records[known->second].endedOk = o.value("ok").toBool();
            listing.records[known->second].error = o.value("error").toString();
        } else {
            good = false;
        }
        return good;
    });
    return listing;
}

std::optional<UpdateRecord> UpdateJournal::unfinishedFor(const QString& serial, const QString& port) const {
    const auto listing = load();
    for (auto r = listing.records.rbegin(); r != listing.records.rend(); ++r) {
        const bool same = !r->serial.isEmpty() ? r->serial == serial : r->port == port;
        if (!same) continue;
        if (r->finished()) return std::nullopt;
        return *r;
    }
    return std::nullopt;
}

std::optional<UpdateRecord> UpdateJournal::newestUnfinished() const {
    const auto listing = load();
    std::vector<const UpdateRecord*> seen;
    for (auto r = listing.records.rbegin(); r != listing.records.rend(); ++r) {
        // A later update of the same unit supersedes an earlier one.
        bool superseded = false;
        for (const auto* later : seen)
            superseded |= !r->serial.isEmpty() ? later->serial == r->serial : later->port == r->port;
        if (!superseded && !r->finished()) return *r;
        seen.push_back(&*r);
    }
    return std::nullopt;
}

QString UpdateJournal::fileHash(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() > kMaximumHashedFile || !file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file)) return {};
    return QString::fromLatin1(hash.result().toHex().toUpper());
}

}  // namespace palmora
