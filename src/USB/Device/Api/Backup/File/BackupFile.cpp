#include "USB/Device/Api/Backup/File/BackupFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <string_view>
#include <vector>

#include "Support/AppLogger.h"
#include "USB/Device/Api/Backup/File/BackupFileError.h"
#include "Support/FileSystemError.h"

namespace palmora {

namespace {

constexpr std::string_view lineEnd = "\r\n";

std::string sha1Text(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toUpper().toStdString();
}

std::optional<uint32_t> parseHexGroup(std::string_view digits) {
    uint32_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<uint32_t>(d);
    }
    return value;
}

struct Line {
    std::string_view text;
    size_t offset;  // where the line starts in the file
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(lineEnd, start);
        if (end == std::string_view::npos) {
            lines.push_back({text.substr(start), start});
            return lines;
        }
        lines.push_back({text.substr(start, end - start), start});
        start = end + lineEnd.size();
    }
}

}  // namespace

void BackupFile::addData(uint64_t address, const Bytes& bytes) {
    for (size_t k = 0; k < bytes.size(); ++k) _hexDataRecords[address + k] = bytes[k];
}

Result<uint8_t> BackupFile::readByte(uint64_t address) const {
    const auto found = _hexDataRecords.find(address);
    if (found == _hexDataRecords.end()) return BackupFileError::make(BackupFileError::Case::AddressNotFound);
    return found->second;
}

void BackupFile::writeByte(uint64_t address, uint8_t value) { _hexDataRecords[address] = value; }

Result<QByteArray> BackupFile::encode() const {
    std::string text = "k4t9;" + hex2(static_cast<uint64_t>(_configVersion)) + std::string(lineEnd);
    text.reserve(text.size() + _hexDataRecords.size() * 10 + 42);
    for (const auto& [address, byte] : _hexDataRecords) {
        // A row holds 24 address bits; a higher address would come back as another one.
        if (address > maximumAddress) return BackupFileError::make(BackupFileError::Case::InvalidData);
        text += hex2((address >> 16) & 0xFF);
        text += hex2((address >> 8) & 0xFF);
        text += hex2(address & 0xFF);
        text += hex2(byte);
        text += lineEnd;
    }
    text += lineEnd;
    QByteArray bytes = QByteArray::fromStdString(text);
    bytes.append(QByteArray::fromStdString(sha1Text(bytes)));
    return bytes;
}

VoidResult BackupFile::save(const QString& path) const {
    auto bytes = encode();
    if (!bytes) return bytes.error();
    // The previous file stays untouched until the new one is complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileSystemError::writeFailed(path.toStdString(), file.errorString().toStdString());
    if (file.write(bytes.value()) != bytes.value().size() || !file.commit())
        return FileSystemError::writeFailed(path.toStdString(), file.errorString().toStdString());
    return {};
}

Result<std::shared_ptr<BackupFile>> BackupFile::load(const QString& path) {
    if (!QFileInfo::exists(path)) return BackupFileError::make(BackupFileError::Case::CanNotFindOrOpenFile);
    auto bytes = readWholeFile(path);
    if (!bytes) return bytes.error();
    return decode(bytes.value());
}

Result<std::shared_ptr<BackupFile>> BackupFile::decode(const QByteArray& bytes) {
    const auto invalidData = [] { return BackupFileError::make(BackupFileError::Case::InvalidData); };
    for (char c : bytes)
        if (static_cast<unsigned char>(c) > 0x7F) return invalidData();

    const std::string_view text(bytes.constData(), static_cast<size_t>(bytes.size()));
    const std::vector<Line> lines = splitLines(text);
    if (lines.size() < 3) return invalidData();

    // The hash covers every byte before the hash line, the empty line's CR LF included, so a
    // character slipped into the empty line is caught as well.
    const Line& hashLine = lines.back();
    const std::string computed = sha1Text(bytes.left(static_cast<qsizetype>(hashLine.offset)));
    if (hashLine.text != computed) {
        LOG_ERROR("Backup hash " + std::string(hashLine.text) + " not equal to calculated hash " + computed);
        return BackupFileError::make(BackupFileError::Case::InvalidHash);
    }

    // The line before the hash is the empty line; anything there would be a row left unread.
    if (!lines[lines.size() - 2].text.empty()) return invalidData();

    auto backup = std::make_shared<BackupFile>();
    for (size_t index = 1; index + 2 < lines.size(); ++index) {
        const std::string_view row = lines[index].text;
        if (row.size() < 8) {
            LOG_ERROR("Length of backup row (idx:" + std::to_string(index + 1) +
                      ") invalid. Backup row need to be at least 8 bytes long");
            return invalidData();
        }
        const auto high = parseHexGroup(row.substr(0, 2));
        const auto low = parseHexGroup(row.substr(2, 4));
        const auto data = parseHexGroup(row.substr(6, 2));
        if (!high || !low || !data) return invalidData();
        backup->addData((static_cast<uint64_t>(*high) << 16) | *low, Bytes{static_cast<uint8_t>(*data)});
    }
    return backup;
}

}  // namespace palmora
