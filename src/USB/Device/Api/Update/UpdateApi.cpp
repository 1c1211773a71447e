/*
 * Sends an image to the unit record by record, waiting for each write before the next goes out and
 * stopping at the first that fails.
 */
#include "USB/Device/Api/Update/UpdateApi.h"

#include "USB/Device/Api/Restore/RestoreApi.h"

namespace palmora {

DeviceCommandPtr UpdateApi::recordCommand(const HexDataRecord& record) {
    Bytes data;
    data.reserve(record.data.size() + 1);
    // The upper address byte leads the payload, so a record of 16 bytes sends 17, while the label
    // counts 16.
    data.push_back(record.extendedLinearAddress);
    data.insert(data.end(), record.data.begin(), record.data.end());
    const auto length = record.data.size();
    return std::make_shared<DeviceCommand>(
        kModId, record.address, std::move(data),
        "Update address " + hex2(0) + "-" + hex2(length) + " length: " + std::to_string(length));
}

VoidResult UpdateApi::updateSync(HexFile& image, const CancellationTokenPtr& token, const ProgressCallback& progress) {
    auto& records = image.makeIterator();
    const double n = static_cast<double>(image.records().size());
    size_t i = 0;
    while (auto record = records.next()) {
        auto written = sendAndWait(*this, recordCommand(*record), token);
        if (!written.ok()) return written;
        ++i;
        // Four records report 0.25, 0.5, 0.75 and 1; an empty image never gets here, so n is not
        // 0.
        if (progress) progress(static_cast<double>(i) / n);
    }
    return {};
}

}  // namespace palmora
