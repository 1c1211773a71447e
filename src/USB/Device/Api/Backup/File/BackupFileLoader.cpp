#include "USB/Device/Api/Backup/File/BackupFileLoader.h"

#include <QRegularExpression>
#include <array>
#include <charconv>

#include "Support/AppLogger.h"
#include "Support/FileAccess.h"
#include "Support/FileSystemError.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Backup/File/BackupFileError.h"

namespace palmora {

namespace {

constexpr auto kLineEnds = [] {
    std::array<bool, 256> table{};
    for (int c = 0x0A; c <= 0x0D; ++c) table[c] = true;
    table[0x85] = true;
    return table;
}();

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

QStringList BackupFileLoader::headerMatchesInBytes(const QByteArray& bytes) {
    // The pattern cannot reach across a line end, so it is tried on each line that could match,
    // cut at the same line ends as (*ANY) sees them (LF, VT, FF, CR, CR LF and NEL in Latin-1).
    // That spares a 16 Mi-row file its conversion to UTF-16 and a search over all of it.
    QStringList texts;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    while (start <= size) {
        qsizetype end = start;
        while (end < size && !kLineEnds[static_cast<unsigned char>(data[end])]) ++end;
        if (end - start >= 5 && qstrnicmp(data + start, "k4t9;", 5) == 0)
            texts.append(headerMatches(QString::fromLatin1(data + start, end - start)));
        if (end >= size) break;
        start = end + 1;
    }
    return texts;
}

Result<std::shared_ptr<BackupFileInterface>> BackupFileLoader::loadBackup(const QString& path) {
    // Read once: the checks and the rows see the same bytes.
    auto read = readInputFile(path);
    if (!read) {
        const auto* error = read.error()->as<FileSystemError>();
        if (error && error->cause() == FileSystemError::Cause::NotFound)
            return BackupFileError::make(BackupFileError::Case::CanNotFindOrOpenFile);
        return read.error();
    }
    return loadBackup(read.value(), path);
}

Result<std::shared_ptr<BackupFileInterface>> BackupFileLoader::loadBackup(const QByteArray& bytes,
                                                                          const QString& path) {
    if (bytes.isEmpty()) return invalidData();

    const auto version = validateAndReadVersion(path, headerMatchesInBytes(bytes));
    if (!version) return version.error();
    if (version.value() != 1) return invalidData();

    auto backup = BackupFile::decode(bytes);
    if (!backup) return backup.error();
    return std::shared_ptr<BackupFileInterface>(std::move(backup).value());
}

}  // namespace palmora
