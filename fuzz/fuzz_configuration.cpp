// Feeds arbitrary bytes to the layout decoder and, when they decode, to the value codec over a
// small memory image.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "Configuration/ConfigurationDecoder.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"

using namespace palmora;

namespace {
// Repetition counts beyond this would only make the codec loop, not find faults.
bool smallEnough(const Configuration& configuration) {
    for (const auto& item : configuration.data) {
        if (item.count > 64) return false;
        if (!item.elements) continue;
        for (const auto& element : *item.elements)
            if (element.count > 64) return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto decoded = ConfigurationDecoder::decode(bytes);
    if (!decoded.ok()) {
        (void)decoded.error()->describe();
        return 0;
    }
    if (!smallEnough(decoded.value())) return 0;
    BackupFile backup;
    for (uint64_t address = 0; address < 0x400; ++address) backup.writeByte(address, static_cast<uint8_t>(address));
    auto values = decoded.value().readData(backup);
    if (values.ok()) (void)decoded.value().writeData(backup, values.value());
    (void)decoded.value().writeData(backup, ConfigValues{});
    return 0;
}
