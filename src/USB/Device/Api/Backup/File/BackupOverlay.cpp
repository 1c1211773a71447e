/*
 * Layers written bytes over a base backup that stays unchanged; saving copies the merged view into
 * a temporary BackupFile, which does the writing.
 */
#include "USB/Device/Api/Backup/File/BackupOverlay.h"

#include "USB/Device/Api/Backup/File/BackupFile.h"

namespace palmora {

void BackupOverlay::addData(uint64_t address, const Bytes& bytes) { _written.set(address, bytes.data(), bytes.size()); }

VoidResult BackupOverlay::save(const QString& path) const {
    BackupFile file;
    for (const auto& [address, value] : hexDataRecords()) file.writeByte(address, value);
    return file.save(path);
}

Result<uint8_t> BackupOverlay::readByte(uint64_t address) const {
    if (auto own = _written.get(address)) return *own;
    return _base.readByte(address);
}

// Each call rebuilds the one shared _merged, so iterators from an earlier call become invalid.
const ByteRuns& BackupOverlay::hexDataRecords() const {
    _merged = _base.hexDataRecords();
    for (const auto& [address, value] : _written) _merged.set(address, value);
    return _merged;
}

}  // namespace palmora
