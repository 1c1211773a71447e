#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "Support/Result.h"
#include "USB/Device/Api/Backup/File/BackupFileInterface.h"

namespace palmora {

// Opens a backup file chosen by the user: checks its header line, then reads it.
class BackupFileLoader {
public:
    // Fails with BackupFileError (CanNotFindOrOpenFile, InvalidData, InvalidHash) or with a
    // FileSystemError when the file cannot be read.
    static Result<std::shared_ptr<BackupFileInterface>> loadBackup(const QString& path);
    // The same for a file's bytes that were read already; `path` names it in the log.
    static Result<std::shared_ptr<BackupFileInterface>> loadBackup(const QByteArray& bytes, const QString& path);

    // Checks the texts the header pattern matched (whole match, magic, version, for every
    // match) and returns the version number.
    static Result<int64_t> validateAndReadVersion(const QString& path, const QStringList& matchedGroups);

    // The texts of every match of the header pattern in `text`, three per match.
    static QStringList headerMatches(const QString& text);
    // The same for a file's bytes read as Latin-1.
    static QStringList headerMatchesInBytes(const QByteArray& bytes);
};

}  // namespace palmora
