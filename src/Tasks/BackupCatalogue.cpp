/*
 * Keeps a log of written backups as JSON lines and ties each entry to its file through a SHA-1
 * hash line. record() turns an entry into a line and appends it; load() reads the file back and
 * parse() passes its lines through fromJsonLine(), which refuses an entry it cannot fully check.
 * find() searches a fresh load, since the object holds nothing but the path. hashLine(),
 * hashLineOfFile() and state() work on the backups themselves and leave the catalogue untouched.
 */
#include "Tasks/BackupCatalogue.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <limits>

#include "Support/AppLogger.h"
#include "Support/FileAccess.h"
#include "Support/FileSystemError.h"
#include "Support/NativePath.h"
#include "Support/UserFolders.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"

namespace palmora {

namespace {

// How the catalogue is named in its warnings.
constexpr const char* kTitle = "Backup catalogue";

// A SHA-1 digest is 20 bytes, written as 40 hexadecimal digits.
constexpr int kHashLength = 40;

// Upper case only, because state() compares the recorded text with an upper-case digest; a
// lower-case hash could never be found intact.
bool isHashLine(const QString& text) {
    static const QRegularExpression pattern("^[0-9A-F]{40}$");
    return pattern.match(text).hasMatch();
}

QJsonObject versionJson(const VersionInfo& v) {
    return QJsonObject{
        {"bootLoaderBuild", v.bootLoaderBuild},   {"bootLoader", v.bootLoader},
        {"firmwareBuild", v.firmwareBuild},       {"firmware", v.firmware},
        {"dataStructure", v.dataStructure},       {"dataStructureEE", v.dataStructureEE},
        {"hardwareRevision", v.hardwareRevision}, {"integratedMicroController", rawValue(v.integratedMicroController)}};
}

// The catalogue writes dates in UTC with four-digit years; an offset at either end of that range
// would move a date read back out of it, and its line could not be written and read again.
bool isWritableDate(const QDateTime& date) {
    if (!date.isValid()) return false;
    // The year is taken after conversion: 9999-12-31T23:30:00-01:00 is already in year 10000 in
    // UTC and is refused.
    const int year = date.toUTC().date().year();
    return year >= 1 && year <= 9999;
}

// A number field within the range of its type, or nothing.
std::optional<int64_t> integer(const QJsonObject& object, const char* key, int64_t maximum) {
    const QJsonValue value = object.value(key);
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // The range is tested before the cast, as converting a double that int64_t cannot hold is
    // undefined. The cast then exposes fractions: 2.5 becomes 2 and is refused. With a maximum of
    // 0xFF, 255 passes and 256 does not.
    if (number < 0 || number > static_cast<double>(maximum) ||
        number != static_cast<double>(static_cast<int64_t>(number)))
        return std::nullopt;
    return static_cast<int64_t>(number);
}

std::optional<VersionInfo> versionFromJson(const QJsonObject& o) {
    VersionInfo v;
    // b16 and b8 store a field only when it is present and in range, and report whether they did,
    // so the chain below stops at the first bad field and the half-filled v is dropped.
    auto b16 = [&](const char* key, uint16_t& into) {
        auto n = integer(o, key, 0xFFFF);
        if (n) into = static_cast<uint16_t>(*n);
        return n.has_value();
    };
    auto b8 = [&](const char* key, uint8_t& into) {
        auto n = integer(o, key, 0xFF);
        if (n) into = static_cast<uint8_t>(*n);
        return n.has_value();
    };
    uint8_t controller = 0;
    if (!b16("bootLoaderBuild", v.bootLoaderBuild) || !b8("bootLoader", v.bootLoader) ||
        !b16("firmwareBuild", v.firmwareBuild) || !b8("firmware", v.firmware) ||
        !b8("dataStructure", v.dataStructure) || !b8("dataStructureEE", v.dataStructureEE) ||
        !b8("hardwareRevision", v.hardwareRevision) || !b8("integratedMicroController", controller))
        return std::nullopt;
    // A number that fits a byte may still name no known controller; the whole version is then
    // refused.
    auto kind = integratedMicroControllerFromRawValue(controller);
    if (!kind) return std::nullopt;
    v.integratedMicroController = *kind;
    return v;
}

}  // namespace

// Bytes that are not valid UTF-8 become replacement characters here, so this text alone may not
// lead back to the file.
QString recordedPathText(const QString& path) { return QString::fromUtf8(nativePath(path)); }

std::optional<QString> recordedPathBytes(const QString& path) {
    const QByteArray native = nativePath(path);
    // The round trip detects a lossy name: a byte 0xFF decodes to U+FFFD, which encodes as EF BF
    // BD and so differs. A name that survives needs no second field.
    if (QString::fromUtf8(native).toUtf8() == native) return std::nullopt;
    return QString::fromLatin1(native.toBase64());
}

QString recordedPath(const QJsonObject& object, const char* textKey, const char* bytesKey) {
    const QJsonValue bytes = object.value(QLatin1String(bytesKey));
    if (bytes.isString()) {
        const auto decoded =
            QByteArray::fromBase64Encoding(bytes.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // The exact bytes win over the text. Malformed or empty base64 falls through to the text
        // field, and a text field that is missing or not a string gives an empty path, which
        // fromJsonLine() refuses.
        if (decoded && !decoded.decoded.isEmpty()) return pathFromNative(decoded.decoded);
    }
    return object.value(QLatin1String(textKey)).toString();
}

BackupCatalogue::BackupCatalogue(QString path) : _path(std::move(path)) {}

QString BackupCatalogue::defaultPath() {
    const QString base = UserFolders::baseFolder(UserFolders::Kind::Data);
    // An empty base has to stay empty: with the suffix added it would name a folder directly below
    // the root.
    return base.isEmpty() ? QString() : base + "/palmora-tool/backups.jsonl";
}

// Optional fields are left out rather than written as null, since fromJsonLine() refuses a version
// that is present but not an object. The ISO date carries whole seconds, so an entry with
// milliseconds does not compare equal after being read back.
QByteArray BackupCatalogue::toJsonLine(const BackupCatalogueEntry& entry) {
    QJsonObject o{{"file", recordedPathText(entry.file)},
                  {"hash", entry.hash},
                  {"date", entry.date.toUTC().toString(Qt::ISODate)},
                  {"port", entry.port},
                  {"serial", entry.serial},
                  {"layout", static_cast<qint64>(entry.layout)}};
    if (entry.version) o["version"] = versionJson(*entry.version);
    if (auto bytes = recordedPathBytes(entry.file)) o["fileBytes"] = *bytes;
    // Compact JSON escapes line breaks inside strings, so the final one is the only one and an
    // entry stays on a single line.
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

// File, hash, date and layout are required. Port and serial fall back to empty strings, and a line
// without a version is accepted, but a damaged version rejects the line instead of passing as
// unknown.
std::optional<BackupCatalogueEntry> BackupCatalogue::fromJsonLine(const QByteArray& line) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject o = document.object();
    BackupCatalogueEntry entry;
    if (!o.value("file").isString() || !o.value("hash").isString() || !o.value("date").isString()) return std::nullopt;
    entry.file = recordedPath(o, "file", "fileBytes");
    entry.hash = o.value("hash").toString();
    entry.date = QDateTime::fromString(o.value("date").toString(), Qt::ISODate);
    auto layout = integer(o, "layout", std::numeric_limits<int32_t>::max());
    if (entry.file.isEmpty() || !isHashLine(entry.hash) || !isWritableDate(entry.date) || !layout) return std::nullopt;
    entry.layout = *layout;
    entry.port = o.value("port").toString();
    entry.serial = o.value("serial").toString();
    if (o.contains("version")) {
        if (!o.value("version").isObject()) return std::nullopt;
        entry.version = versionFromJson(o.value("version").toObject());
        if (!entry.version) return std::nullopt;
    }
    return entry;
}

QJsonObject BackupCatalogue::versionToJson(const VersionInfo& version) { return versionJson(version); }

std::optional<VersionInfo> BackupCatalogue::versionFromJson(const QJsonObject& object) {
    // The qualification matters: the bare name would find this member first and call itself
    // without end.
    return palmora::versionFromJson(object);
}

VoidResult BackupCatalogue::record(const BackupCatalogueEntry& entry) const {
    if (_path.isEmpty())
        return FileSystemError::writeFailed("the backup catalogue",
                                            "not kept: no home folder is known and "
                                            "XDG_DATA_HOME is not set");
    const QByteArray native = nativePath(_path);
    const qsizetype slash = native.lastIndexOf('/');
    // The folder is split off in native bytes. No slash (-1) means a bare file name and 0 a file
    // directly in the root; neither has a folder to make.
    if (slash > 0) {
        if (auto made = makeFolders(pathFromNative(native.left(slash))); !made) return made;
    }
    // One write of the whole line, so that two tools appending at once do not interleave, and on
    // the disk before the task goes on: a restore of this file relies on it.
    return appendToFile(_path, toJsonLine(entry), true);
}

BackupCatalogue::Listing BackupCatalogue::load() const {
    if (_path.isEmpty()) return {};  // none kept
    auto file = readRecordFile(_path, kTitle, kMaximumCatalogueSize);
    // The buffer reads file.bytes in place, so file has to outlive it. Bytes that were read are
    // parsed even when a problem is reported, so a listing can carry both entries and a problem.
    QBuffer lines(&file.bytes);
    lines.open(QIODevice::ReadOnly);
    Listing listing = parse(lines, _path);
    listing.problem = std::move(file.problem);
    return listing;
}

BackupCatalogue::Listing BackupCatalogue::parse(QIODevice& lines, const QString& source) {
    Listing listing;
    listing.skippedLines = readJsonLines(lines, kTitle, source, [&](const QByteArray& line) {
        auto entry = fromJsonLine(line);
        if (entry) listing.entries.push_back(std::move(*entry));
        // The result tells readJsonLines() whether the line gave an entry; the numbers of refused
        // lines end up in skippedLines.
        return entry.has_value();
    });
    return listing;
}

std::optional<BackupCatalogueEntry> BackupCatalogue::find(const QString& hash) const {
    const auto listing = load();
    // Entries are listed oldest first, so walking backwards returns the latest when identical
    // content was backed up more than once. Each call reads the catalogue again.
    for (auto entry = listing.entries.rbegin(); entry != listing.entries.rend(); ++entry)
        if (entry->hash == hash) return *entry;
    return std::nullopt;
}

Result<QString> BackupCatalogue::hashLine(const BackupFileInterface& backup) {
    BackupFile copy;
    // Copying the records into a BackupFile lets any implementation of the interface go through
    // the same encoding, whose last 40 characters are the hash line. An encoding error is passed
    // on to the caller.
    for (const auto& [address, value] : backup.hexDataRecords()) copy.writeByte(address, value);
    auto bytes = copy.encode();
    if (!bytes.ok()) return bytes.error();
    return QString::fromLatin1(bytes.value().right(kHashLength));
}

std::optional<QString> BackupCatalogue::hashLineOfFile(const QString& path) {
    // Just the tail is examined, and it is not checked against the content. A line break after the
    // hash would leave 39 digits in the tail, which is refused.
    auto read = readBounded(path, kHashLength, FileKinds::RegularOnly, ReadEnd::End);
    if (!read || read.value().bytes.size() < kHashLength) return std::nullopt;
    const QString hash = QString::fromLatin1(read.value().bytes);
    if (!isHashLine(hash)) return std::nullopt;
    return hash;
}

BackupCatalogue::FileState BackupCatalogue::state(const BackupCatalogueEntry& entry) {
    // Absence is settled first, so that a file which exists but cannot be read, or is shorter than
    // a hash line, counts as Changed and not as Missing.
    if (pathKind(entry.file) == PathKind::Missing) return FileState::Missing;
    auto read = readInputFile(entry.file, kMaximumBackupSize);
    if (!read || read.value().size() < kHashLength) return FileState::Changed;
    const QByteArray& bytes = read.value();
    const QByteArray stored = bytes.right(kHashLength);
    // The digest covers everything before the hash line: in a file of 1000 bytes, the first 960.
    const QByteArray computed =
        QCryptographicHash::hash(bytes.left(bytes.size() - kHashLength), QCryptographicHash::Sha1).toHex().toUpper();
    // Both comparisons are needed. The digest shows that the content fits its own hash line; the
    // recorded hash shows that this is the same backup and not another valid one saved under that
    // path.
    return stored == entry.hash.toLatin1() && computed == stored ? FileState::Intact : FileState::Changed;
}

const char* BackupCatalogue::stateName(FileState state) {
    switch (state) {
        case FileState::Intact:
            return "intact";
        case FileState::Changed:
            return "changed";
        case FileState::Missing:
            return "missing";
    }
    // Reached only by a value outside the enum.
    return "";
}

}  // namespace palmora
