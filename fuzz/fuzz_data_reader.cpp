// Feeds arbitrary chunks to the receive parser. Input: one flag byte, then chunks, each a length
// byte and that many bytes (the last one takes what is left).
//   flag bit 0: a request is active; bit 1: it is already acknowledged;
//   bit 2: the Device's token is cancelled before the chunk numbered by bits 4..7.
// Checked: no crash, every delivered response carries a correct checksum, and the buffer never
// holds a whole frame's worth (259 bytes) after a chunk has been parsed.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "Support/Cancellation.h"
#include "Support/Timing.h"
#include "USB/Device/CRC16.h"
#include "USB/Device/DeviceDataReader.h"
#include "USB/Device/LoopbackSerialPort.h"

using namespace palmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // No pause after the reader's ACKs: it would only slow the fuzzer down.
    static const TimingPtr noPause = [] {
        auto t = std::make_shared<Timing>();
        t->pauseAfterAck = 0;
        return t;
    }();
    static const std::shared_ptr<LoopbackSerialPort> port = [] {
        auto p = LoopbackSerialPort::create("fuzz");
        (void)p->open();
        return p;
    }();
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    ++data;
    --size;

    CancellationTokenSource cts;
    auto reader = DeviceDataReader::create(
        port, cts.token,
        [](const RawDataResponsePtr& r) {
            Bytes frame{0x02, static_cast<uint8_t>(r->length + 1), r->modId, r->id};
            if (r->data) {
                if (r->data->empty()) std::abort();  // absent, never empty
                frame.insert(frame.end(), r->data->begin(), r->data->end());
            }
            if (frame.size() != static_cast<size_t>(r->length) + 3u) std::abort();
            if (CRC16::checksumBytes(frame) != r->crc) std::abort();
        },
        noPause);
    if (flags & 0x01) {
        auto command = std::make_shared<DeviceCommand>(0xFC, std::nullopt, std::nullopt, "fuzz");
        auto request = std::make_shared<RawDataRequest>(1, command->buildFrame(1).value(), command, nullptr,
                                                        [](const DeviceCommandResult&) {});
        request->markTransmitted();
        if (flags & 0x02) request->setAcknowledged();
        reader->setActiveRequest(request);
    }

    size_t chunkIndex = 0;
    while (size > 0) {
        const size_t n = std::min<size_t>(data[0], size - 1);
        if ((flags & 0x04) && chunkIndex == (flags >> 4)) (void)cts.cancel();
        reader->processChunk(Bytes(data + 1, data + 1 + n));
        if (!cts.isCancellationRequested() && reader->bufferedSize() >= 259) std::abort();
        data += 1 + n;
        size -= 1 + n;
        ++chunkIndex;
    }
    return 0;
}
