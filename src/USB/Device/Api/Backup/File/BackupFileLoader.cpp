#include "USB/Device/Api/Backup/File/BackupFileLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <charconv>

#include "Support/AppLogger.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Backup/File/BackupFileError.h"
#include "Support/FileSystemError.h"

namespace palmora {

namespace {

ErrorPtr invalidData() { return BackupFileError::make(BackupFileError::Case::InvalidData); }

std::optional<int64_t> parseDecimal(const QString& text) {
    const std::string digits = text.toStdString();
    if (digits.empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

QStringList BackupFileLoader::headerMatches(const QString& text) {
    // (*ANY): "^" and "$" also see CR LF and the other line ends as line boundaries, as the
    // files are written with CR LF.
    static const QRegularExpression header(
        QStringLiteral("(*ANY)^(k4t9;)((?:0x)?[0-9a-f]*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QStringList texts;
    auto matches = header.globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        for (int group = 0; group <= header.captureCount(); ++group) texts.append(match.captured(group));
    }
    return texts;
}

Result<int64_t> BackupFileLoader::validateAndReadVersion(const QString& path, const QStringList& matchedGroups) {
    if (matchedGroups.size() != 3) {
        LOG_ERROR("Backup file " + path.toStdString() + " is empty");
        return invalidData();
    }
    if (matchedGroups[1].compare(QStringLiteral("k4t9;"), Qt::CaseInsensitive) != 0) {
        LOG_ERROR("Backup header " + path.toStdString() + " dose not contain magic data k4t9");
        return invalidData();
    }
    const auto version = parseDecimal(matchedGroups[2]);
    if (!version) {
        LOG_ERROR("Backup header " + path.toStdString() + " dose not contain version no");
        return invalidData();
    }
    return *version;
}

Result<std::shared_ptr<BackupFileInterface>> BackupFileLoader::loadBackup(const QString& path) {
    if (!QFileInfo::exists(path)) return BackupFileError::make(BackupFileError::Case::CanNotFindOrOpenFile);
    auto read = readWholeFile(path);
    if (!read) return read.error();
    const QByteArray& bytes = read.value();
    // Latin-1 reads every byte and leaves ASCII unchanged; the rows are checked for ASCII later.
    const QString text = QString::fromLatin1(bytes);
    if (text.isEmpty()) return invalidData();

    const auto version = validateAndReadVersion(path, headerMatches(text));
    if (!version) return version.error();
    if (version.value() != 1) return invalidData();

    auto backup = BackupFile::load(path);
    if (!backup) return backup.error();
    return std::shared_ptr<BackupFileInterface>(std::move(backup).value());
}

}  // namespace palmora
