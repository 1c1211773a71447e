#pragma once

#include <map>
#include <optional>
#include <vector>

#include "USB/Device/Api/Backup/File/BackupFileInterface.h"

namespace palmora {

// Passes everything on to a backup and keeps the first value of every cell a migration
// overwrites, so that the bytes the backup was read with are still known afterwards without
// copying the whole backup.
class OriginalBytesBackup final : public BackupFileInterface {
public:
    explicit OriginalBytesBackup(BackupFileInterface& backup) : _backup(backup) {}

    int64_t configVersion() const override { return _backup.configVersion(); }
    void addData(uint64_t address, const Bytes& bytes) override {
        for (size_t k = 0; k < bytes.size(); ++k) keepOriginal(address + k);
        _backup.addData(address, bytes);
    }
    VoidResult save(const QString& path) const override { return _backup.save(path); }
    Result<uint8_t> readByte(uint64_t address) const override { return _backup.readByte(address); }
    void writeByte(uint64_t address, uint8_t value) override {
        keepOriginal(address);
        _backup.writeByte(address, value);
    }
    const ByteRuns& hexDataRecords() const override { return _backup.hexDataRecords(); }

    // The bytes the backup held at these cells before any change; cells it held none at are left out.
    std::map<uint64_t, uint8_t> originalBytes(const std::vector<uint64_t>& cells) const {
        std::map<uint64_t, uint8_t> out;
        for (uint64_t cell : cells) {
            const auto kept = _originals.find(cell);
            if (kept != _originals.end()) {
                if (kept->second) out[cell] = *kept->second;
            } else if (auto byte = _backup.readByte(cell); byte.ok()) {
                out[cell] = byte.value();
            }
        }
        return out;
    }

private:
    void keepOriginal(uint64_t address) {
        if (_originals.count(address)) return;
        auto byte = _backup.readByte(address);
        _originals[address] = byte.ok() ? std::optional<uint8_t>(byte.value()) : std::nullopt;
    }

    BackupFileInterface& _backup;
    std::map<uint64_t, std::optional<uint8_t>> _originals;
};

}  // namespace palmora
