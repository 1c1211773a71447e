#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "Support/Result.h"
#include "USB/Device/Api/Backup/File/BackupFileInterface.h"
#include "USB/Device/Api/Hardware/VersionInfo.h"

class QIODevice;

namespace palmora {

// A file name in a record: the text as UTF-8 for people and other programs, and where the name is
// not valid UTF-8 its bytes as well (base64 in `bytesKey`), so that the name still finds its file.
QString recordedPathText(const QString& path);
std::optional<QString> recordedPathBytes(const QString& path);
QString recordedPath(const QJsonObject& object, const char* textKey, const char* bytesKey);

// One backup the tool wrote, as one self-contained JSON line of the catalogue.
struct BackupCatalogueEntry {
    QString file;  // absolute path at the time of the backup
    QString hash;  // the file's hash line
    QDateTime date;
    QString port;
    QString serial;  // the USB serial number of the unit's converter; empty when it has none
    std::optional<VersionInfo> version;
    int64_t layout = 0;  // the layout version the unit's memory was read with

    bool operator==(const BackupCatalogueEntry&) const = default;
};

// The record of every backup the tool wrote, so that a restore can migrate a file from the layout
// it was read with. Append-only JSON Lines; a damaged line is skipped with a warning, and failing
// to write a line never fails the backup it records.
class BackupCatalogue {
public:
    explicit BackupCatalogue(QString path = defaultPath());

    // $XDG_DATA_HOME/palmora-tool/backups.jsonl, ~/.local/share when the variable is unset; empty
    // when no folder is known (UserFolders): then record() fails and nothing is found.
    static QString defaultPath();
    const QString& path() const { return _path; }

    // Appends the entry in one write, synced to the disk, creating the folder. The caller tells the
    // user when it fails (the backup itself stands).
    VoidResult record(const BackupCatalogueEntry& entry) const;

    struct Listing {
        std::vector<BackupCatalogueEntry> entries;  // in the order written, oldest first
        std::vector<int> skippedLines;              // line numbers (from 1) that could not be read
        // Why the file, or what lies past the bound, was not read (also logged as a warning).
        std::optional<std::string> problem;
    };
    // A missing catalogue is an empty one. Each skipped line is logged as a warning; only the first
    // kMaximumCatalogueSize bytes are read, the rest is skipped with a warning.
    Listing load() const;
    // Reads catalogue lines from an open device as load reads the file; `source` names them in
    // warnings.
    static Listing parse(QIODevice& lines, const QString& source);

    // The newest entry for a file with this hash line.
    std::optional<BackupCatalogueEntry> find(const QString& hash) const;

    enum class FileState { Intact, Changed, Missing };
    // Whether the file is still at its path and still holds what was recorded.
    static FileState state(const BackupCatalogueEntry& entry);
    static const char* stateName(FileState state);

    // The hash line `save` writes for this content.
    static Result<QString> hashLine(const BackupFileInterface& backup);
    // The hash line of a saved file: its last 40 characters.
    static std::optional<QString> hashLineOfFile(const QString& path);

    static QByteArray toJsonLine(const BackupCatalogueEntry& entry);
    // The unit's version data as the tool's records keep it.
    static QJsonObject versionToJson(const VersionInfo& version);
    static std::optional<VersionInfo> versionFromJson(const QJsonObject& object);
    static std::optional<BackupCatalogueEntry> fromJsonLine(const QByteArray& line);

    // A file larger than this is not read to check its state.
    static constexpr qint64 kMaximumBackupSize = 256LL * 1024 * 1024;
    // A catalogue holds a few hundred bytes per backup: this is tens of thousands of them.
    static constexpr qint64 kMaximumCatalogueSize = 16LL * 1024 * 1024;

private:
    QString _path;
};

}  // namespace palmora
