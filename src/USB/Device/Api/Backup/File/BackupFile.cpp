#include "USB/Device/Api/Backup/File/BackupFile.h"

#include <QCryptographicHash>
#include <algorithm>
#include <array>
#include <string_view>

#include "Support/AppLogger.h"
#include "Support/Bytes.h"
#include "Support/FileAccess.h"
#include "Support/FileSystemError.h"
#include "USB/Device/Api/Backup/File/BackupFileError.h"

namespace palmora {

namespace {

constexpr std::string_view lineEnd = "\r\n";

std::string sha1Text(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toUpper().toStdString();
}

std::optional<uint32_t> parseHexGroup(std::string_view digits) {
    uint32_t value = 0;
    int invalid = 0;
    for (char c : digits) {
        const int d = hexDigitValue(c);
        invalid |= d;
        value = (value << 4) | static_cast<uint32_t>(d & 0x0F);
    }
    if (invalid < 0) return std::nullopt;
    return value;
}

void appendHex2(char*& out, uint8_t value) {
    *out++ = kHexDigits[value >> 4];
    *out++ = kHexDigits[value & 0x0F];
}

// Walks the rows of a file's bytes once: checks ASCII, the line structure and the hash, and hands
// every row's address and byte to `store`.
template <class Store>
VoidResult decodeRows(const QByteArray& bytes, Store&& store) {
    const auto invalidData = [] { return BackupFileError::make(BackupFileError::Case::InvalidData); };
    for (char c : bytes)
        if (static_cast<unsigned char>(c) > 0x7F) return invalidData();

    // Lines end with CR LF; the last line is the hash, the one before it the empty line.
    const std::string_view text(bytes.constData(), static_cast<size_t>(bytes.size()));
    const size_t firstEnd = text.find(lineEnd);
    const size_t lastEnd = text.rfind(lineEnd);
    if (firstEnd == std::string_view::npos || lastEnd == firstEnd) return invalidData();  // fewer than three lines

    // The hash covers every byte before the hash line, the empty line's CR LF included, so a
    // character slipped into the empty line is caught as well.
    const size_t hashStart = lastEnd + lineEnd.size();
    const std::string_view hashLine = text.substr(hashStart);
    const std::string computed =
        sha1Text(QByteArray::fromRawData(bytes.constData(), static_cast<qsizetype>(hashStart)));
    if (hashLine != computed) {
        LOG_ERROR("Backup hash " + std::string(hashLine) + " not equal to calculated hash " + computed);
        return BackupFileError::make(BackupFileError::Case::InvalidHash);
    }

    // The line before the hash is the empty line; anything there would be a row left unread.
    if (lastEnd < 2 || text.substr(lastEnd - 2, 2) != lineEnd) return invalidData();
    const size_t rowsEnd = lastEnd - lineEnd.size();  // the empty line's CR LF starts here

    size_t lineNumber = 2;
    for (size_t start = firstEnd + lineEnd.size(); start <= rowsEnd && firstEnd != rowsEnd; ++lineNumber) {
        const size_t end = text.find(lineEnd, start);
        const std::string_view row = text.substr(start, end - start);
        if (row.size() < 8) {
            LOG_ERROR("Length of backup row (idx:" + std::to_string(lineNumber) +
                      ") invalid. Backup row need to be at least 8 bytes long");
            return invalidData();
        }
        const auto high = parseHexGroup(row.substr(0, 2));
        const auto low = parseHexGroup(row.substr(2, 4));
        const auto data = parseHexGroup(row.substr(6, 2));
        if (!high || !low || !data) return invalidData();
        store((static_cast<uint64_t>(*high) << 16) | *low, static_cast<uint8_t>(*data));
        if (end == rowsEnd) break;
        start = end + lineEnd.size();
    }
    return {};
}

}  // namespace

void BackupFile::addData(uint64_t address, const Bytes& bytes) {
    _hexDataRecords.set(address, bytes.data(), bytes.size());
}

Result<uint8_t> BackupFile::readByte(uint64_t address) const {
    const auto found = _hexDataRecords.get(address);
    if (!found) return BackupFileError::make(BackupFileError::Case::AddressNotFound);
    return *found;
}

void BackupFile::writeByte(uint64_t address, uint8_t value) { _hexDataRecords.set(address, value); }

Result<QByteArray> BackupFile::encode() const {
    const std::string header = "k4t9;" + hex2(static_cast<uint64_t>(_configVersion)) + std::string(lineEnd);
    constexpr qsizetype rowLength = 10;
    constexpr qsizetype hashLength = 40;
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(header.size()) + static_cast<qsizetype>(_hexDataRecords.size()) * rowLength +
                 2 + hashLength);
    char* out = bytes.data();
    out = std::copy(header.begin(), header.end(), out);
    for (const auto& [first, run] : _hexDataRecords.runs()) {
        // A row holds 24 address bits; a higher address would come back as another one.
        if (first + run.size() - 1 > maximumAddress) return BackupFileError::make(BackupFileError::Case::InvalidData);
        uint64_t address = first;
        for (uint8_t byte : run) {
            appendHex2(out, static_cast<uint8_t>(address >> 16));
            appendHex2(out, static_cast<uint8_t>(address >> 8));
            appendHex2(out, static_cast<uint8_t>(address));
            appendHex2(out, byte);
            *out++ = '\r';
            *out++ = '\n';
            ++address;
        }
    }
    *out++ = '\r';
    *out++ = '\n';
    const qsizetype hashed = out - bytes.data();
    const std::string hash = sha1Text(QByteArray::fromRawData(bytes.constData(), hashed));
    std::copy(hash.begin(), hash.end(), out);
    return bytes;
}

VoidResult BackupFile::save(const QString& path) const {
    auto bytes = encode();
    if (!bytes) return bytes.error();
    // The previous file stays untouched until the new one has read back complete and intact.
    return writeFileAtomically(path, bytes.value(), [](const QByteArray& written) { return verify(written); });
}

Result<std::shared_ptr<BackupFile>> BackupFile::load(const QString& path) {
    auto bytes = readInputFile(path);
    if (!bytes) {
        const auto* error = bytes.error()->as<FileSystemError>();
        if (error && error->cause() == FileSystemError::Cause::NotFound)
            return BackupFileError::make(BackupFileError::Case::CanNotFindOrOpenFile);
        return bytes.error();
    }
    return decode(bytes.value());
}

Result<std::shared_ptr<BackupFile>> BackupFile::decode(const QByteArray& bytes) {
    auto backup = std::make_shared<BackupFile>();
    ByteRuns& records = backup->_hexDataRecords;
    auto decoded = decodeRows(bytes, [&records](uint64_t address, uint8_t value) { records.set(address, value); });
    if (!decoded) return decoded.error();
    return backup;
}

VoidResult BackupFile::verify(const QByteArray& bytes) {
    return decodeRows(bytes, [](uint64_t, uint8_t) {});
}

}  // namespace palmora
