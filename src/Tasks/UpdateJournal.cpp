/*
 * Keeps an append-only log of updates, one JSON object per line, from which an interrupted update
 * can be found again. An update leaves a begin line, step lines and an end line, tied together by
 * the id that begin() creates. Reading folds the lines back into records in the order of their
 * begin lines, and the two searches walk those records from the newest backwards. An empty path
 * switches the journal off: writing then succeeds without effect and loading gives an empty
 * listing.
 */
#include "Tasks/UpdateJournal.h"

#include <QBuffer>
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
#include "Support/FileSystemError.h"
#include "Support/NativePath.h"
#include "Support/UserFolders.h"
#include "Tasks/BackupCatalogue.h"

namespace palmora {

namespace {

// How the journal is named in its warnings.
constexpr const char* kTitle = "Update journal";

// A file's name as the records keep it (its bytes too where it is not UTF-8), with more fields.
QJsonObject fileObject(const QString& path, QJsonObject fields) {
    fields["file"] = recordedPathText(path);
    if (auto bytes = recordedPathBytes(path)) fields["fileBytes"] = *bytes;
    return fields;
}

// Compact JSON escapes line breaks inside strings, so the only newline is the one added here and a
// record can't spread over two lines.
QByteArray toLine(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n'; }

// A file larger than this is no firmware image of this unit.
constexpr qint64 kMaximumHashedFile = 64LL * 1024 * 1024;

}  // namespace

UpdateJournal::UpdateJournal(QString path) : _path(std::move(path)) {}

// Empty when there is no base folder, which the other methods take as "no journal".
QString UpdateJournal::defaultPath() {
    const QString base = UserFolders::baseFolder(UserFolders::Kind::State);
    return base.isEmpty() ? QString() : base + "/palmora-tool/updates.jsonl";
}

// Cuts at the last slash in the path's native bytes: "/a/b/updates.jsonl" gives "/a/b", and a bare
// "updates.jsonl" gives ".".
QString UpdateJournal::folder() const {
    const QByteArray native = nativePath(_path);
    const qsizetype slash = native.lastIndexOf('/');
    return slash > 0 ? pathFromNative(native.left(slash)) : QStringLiteral(".");
}

VoidResult UpdateJournal::proveWritable() const {
    // Without a state folder no journal is kept, and the update goes on without one.
    if (_path.isEmpty()) return {};
    // The journal lives in the state folder, beside the log: for this user only.
    if (auto made = makePrivateFolder(folder()); !made) return made;
    // Opening for append is the whole test: no line is written, and the opened file is dropped on
    // return.
    auto opened = openForAppend(_path);
    if (!opened) return opened.error();
    return {};
}

VoidResult UpdateJournal::append(const QByteArray& line) const {
    // One write of the whole line, on the disk before the task goes on: the next moment may be a
    // cut cable, a crash or a power cut.
    if (_path.isEmpty()) return {};
    // When the folder can't be made the write is skipped, and the folder's error is the one logged
    // and returned.
    VoidResult written = makePrivateFolder(folder());
    if (written) written = appendToFile(_path, line, true);
    if (!written) LOG_WARNING("Update journal can not be written: " + fileErrorText(written.error()));
    return written;
}

QByteArray UpdateJournal::beginLine(const UpdateRecord& record) {
    QJsonObject o{{"event", "begin"},
                  {"id", record.id},
                  {"time", record.started.toString(Qt::ISODateWithMs)},
                  {"port", record.port},
                  {"serial", record.serial},
                  {"backup", fileObject(record.backupFile,
                                        {{"hash", record.backupHash}, {"layout", static_cast<qint64>(record.layout)}})},
                  {"image", fileObject(record.imageFile, {{"hash", record.imageHash}})}};
    // Left out rather than written as null, because parse() rejects a begin line whose version is
    // present but unreadable.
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

// Fills in the caller's record even when the append fails or no journal is kept. The caller needs
// that id for step() and end(), whose lines parse() can match to a record by nothing else.
VoidResult UpdateJournal::begin(UpdateRecord& record) const {
    record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record.started = QDateTime::currentDateTimeUtc();
    return append(beginLine(record));
}

VoidResult UpdateJournal::step(const QString& id, const QString& step) const {
    return append(stepLine(id, step, QDateTime::currentDateTimeUtc()));
}

VoidResult UpdateJournal::end(const QString& id, bool ok, const QString& error) const {
    return append(endLine(id, ok, error, QDateTime::currentDateTimeUtc()));
}

UpdateJournal::Listing UpdateJournal::load() const {
    if (_path.isEmpty()) return {};  // none kept
    auto file = readRecordFile(_path, kTitle, kMaximumJournalSize);
    QBuffer lines(&file.bytes);
    // The buffer reads file.bytes in place, so `file` has to outlive the parsing.
    lines.open(QIODevice::ReadOnly);
    Listing listing = parse(lines, _path);
    // Set after parse(), which returns a fresh listing and would overwrite it.
    listing.problem = std::move(file.problem);
    return listing;
}

UpdateJournal::Listing UpdateJournal::parse(QIODevice& lines, const QString& source) {
    Listing listing;
    std::map<QString, size_t> byId;
    listing.skippedLines = readJsonLines(lines, kTitle, source, [&](const QByteArray& line) {
        QJsonParseError parseError;
        // A line that is no JSON object yields an empty object, so its id is empty and the line is
        // refused below.
        const QJsonObject o = QJsonDocument::fromJson(line, &parseError).object();
        const QString event = o.value("event").toString();
        const QString id = o.value("id").toString();
        const auto known = byId.find(id);
        bool good = parseError.error == QJsonParseError::NoError && !id.isEmpty();
        // A second begin with a known id matches no branch and counts as bad; the first record
        // stays as it was.
        if (good && event == "begin" && known == byId.end()) {
            UpdateRecord r;
            r.id = id;
            r.started = QDateTime::fromString(o.value("time").toString(), Qt::ISODateWithMs);
            r.port = o.value("port").toString();
            r.serial = o.value("serial").toString();
            const QJsonObject backup = o.value("backup").toObject();
            const QJsonObject image = o.value("image").toObject();
            r.backupFile = recordedPath(backup, "file", "fileBytes");
            r.backupHash = backup.value("hash").toString();
            // A missing or non-integer layout becomes -1, which the check below refuses, while
            // layout 0 passes.
            r.layout = backup.value("layout").toInteger(-1);
            r.imageFile = recordedPath(image, "file", "fileBytes");
            r.imageHash = image.value("hash").toString();
            if (o.contains("version")) r.version = BackupCatalogue::versionFromJson(o.value("version").toObject());
            good = r.started.isValid() && !r.backupFile.isEmpty() && !r.imageFile.isEmpty() && r.layout >= 0 &&
                   (!o.contains("version") || r.version);
            if (good) {
                // The index the record is about to take: with two records held, the new one is at
                // 2. Indexes stay right when push_back moves the vector's contents, where pointers
                // would not. A refused begin gets no entry, so its later step and end lines are
                // refused too.
                byId[id] = listing.records.size();
                listing.records.push_back(std::move(r));
            }
        } else if (good && event == "step" && known != byId.end() && o.value("step").isString()) {
            listing.records[known->second].steps.push_back(o.value("step").toString());
        } else if (good && event == "end" && known != byId.end() && o.value("ok").isBool()) {
            // A repeated end line for the same id replaces the earlier result, so the last one
            // counts.
            listing.records[known->second].endedOk = o.value("ok").toBool();
            listing.records[known->second].error = o.value("error").toString();
        } else {
            good = false;
        }
        return good;
    });
    return listing;
}

// The newest record of the unit decides alone: if it is finished the answer is none, even when an
// older one of the same unit was left open.
std::optional<UpdateRecord> UpdateJournal::unfinishedFor(const QString& serial, const QString& port) const {
    const auto listing = load();
    for (auto r = listing.records.rbegin(); r != listing.records.rend(); ++r) {
        // The port is compared only when the record has no serial. A record with a serial never
        // matches by port, so another unit plugged into the same port does not inherit its update.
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
        // The older record chooses the comparison: by serial if it has one, otherwise by port. An
        // open update of serial A followed by a finished one of A is passed over, and the search
        // goes on to other units.
        for (const auto* later : seen)
            superseded |= !r->serial.isEmpty() ? later->serial == r->serial : later->port == r->port;
        if (!superseded && !r->finished()) return *r;
        // Finished records are remembered as well, since they too supersede older ones. The
        // pointers hold because the listing is const and outlives them.
        seen.push_back(&*r);
    }
    return std::nullopt;
}

// SHA-1 as 40 upper-case hex digits, or an empty string when the file can't be read. Callers have
// to tell that empty result from a real hash before comparing two of them.
QString UpdateJournal::fileHash(const QString& path) {
    auto bytes = readInputFile(path, kMaximumHashedFile);
    if (!bytes) return {};
    return QString::fromLatin1(QCryptographicHash::hash(bytes.value(), QCryptographicHash::Sha1).toHex().toUpper());
}

}  // namespace palmora
