#include "USB/Device/Api/Backup/BackupApi.h"

#include "USB/Device/DeviceError.h"

namespace palmora {

DeviceCommandPtr BackupApi::readCommand(uint32_t address, uint8_t count) {
    const Bytes data{static_cast<uint8_t>((address >> 16) & 0xFF), count};
    return std::make_shared<DeviceCommand>(kModId, static_cast<uint16_t>(address & 0xFFFF), data,
                                           "Backup " + hex2(address) + "-" + hex2(address + count));
}

Result<std::shared_ptr<BackupFile>> BackupApi::backupSync(uint32_t first, uint32_t last,
                                                          const CancellationTokenPtr& token,
                                                          const ProgressCallback& progress) {
    auto file = std::make_shared<BackupFile>();
    if (first > last) return file;
    const double total = static_cast<double>(last) - first + 1;
    // 64-bit so that stepping past the last 24-bit address cannot wrap around.
    for (uint64_t address = first; address <= last; address += kBlockSize) {
        const auto count = static_cast<uint8_t>(std::min<uint64_t>(last - address + 1, kBlockSize));
        auto answer = sendCommandWithTimeout(readCommand(static_cast<uint32_t>(address), count), token, std::nullopt);
        if (!answer.ok()) return answer.error();
        const auto& data = answer.value().data;
        // Anything but exactly the bytes asked for would leave holes in the backup or put bytes
        // at addresses that were never read.
        if (!data || data->size() != kAnswerPrefix + count) return DeviceError::invalidResponseData();
        file->addData(address & 0xFFFFFF, Bytes(data->begin() + kAnswerPrefix, data->end()));
        if (progress) progress((static_cast<double>(address) - first + count) / total);
    }
    return file;
}

}  // namespace palmora
