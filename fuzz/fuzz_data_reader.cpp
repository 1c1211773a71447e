// Feeds arbitrary chunks to the receive parser. Input: one flag byte, then chunks, each a length
// byte and that many bytes (the last one takes what is left).
//   flag bit 0: a request is active; bit 1: it is already acknowledged;
//   bit 2: the Device's token is cancelled before the chunk numbered by bits 4..7.
// Checked: no crash, every delivered response carries a correct checksum, one ACK goes out per
// delivered response, nothing is parsed once cancelled, and the buffer never holds a whole
// frame's worth (259 bytes) after the input has been parsed.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "Support/Cancellation.h"
#include "Support/Timing.h"
#include "USB/Device/CRC16.h"
#include "USB/Device/DeviceDataReader.h"
#include "USB/Device/ProtocolCodes.h"
#include "USB/Device/SerialPortInterface.h"

using namespace palmora;

namespace {
// Counts the ACKs the parser sends, on the parser's own thread, without a queue of its own.
class AckCounter final : public SerialPortInterface {
public:
    void setSettings(const SerialPortSettings&) override {}
    SerialPortSettings settings() const override { return {}; }
    VoidResult open() override { return VoidResult::success(); }
    void close() override {}
    bool isOpen() const override { return true; }
    bool send(const Bytes& bytes) override {
        if (bytes != Bytes{ProtocolCodes::ACK}) std::abort();
        ++acks;
        return true;
    }
    std::string name() const override { return "fuzz"; }
    std::string path() const override { return {}; }
    std::string systemIdentity() const override { return {}; }
    size_t acks = 0;
};

size_t delivered = 0;

void check(const RawDataResponsePtr& r) {
    ++delivered;
    if (r->data && r->data->empty()) std::abort();  // absent, never empty
    // Built by appending: g++ 12 warns falsely about inserting into a vector made from a list.
    Bytes frame;
    frame.reserve(4 + (r->data ? r->data->size() : 0));
    for (uint8_t b : {uint8_t{0x02}, static_cast<uint8_t>(r->length + 1), r->modId, r->id}) frame.push_back(b);
    if (r->data)
        for (uint8_t b : *r->data) frame.push_back(b);
    if (frame.size() != static_cast<size_t>(r->length) + 3u) std::abort();
    if (CRC16::checksumBytes(frame) != r->crc) std::abort();
}

struct Readers {
    std::shared_ptr<AckCounter> port = std::make_shared<AckCounter>();
    DeviceDataReaderPtr live;
    DeviceDataReaderPtr cancelled;
    CancellationTokenSource cancelledSource;
    Readers() {
        // No pause after the reader's ACKs: it would only slow the fuzzer down.
        auto noPause = std::make_shared<Timing>();
        noPause->pauseAfterAck = 0;
        // One reader for the whole run: creating one per input would start a working queue each time.
        live = DeviceDataReader::create(port, nullptr, check, noPause);
        (void)cancelledSource.cancel();
        cancelled = DeviceDataReader::create(
            port, cancelledSource.token,
            [](const RawDataResponsePtr&) {
                std::abort();  // a cancelled reader delivers nothing
            },
            noPause);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Readers readers;
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    ++data;
    --size;

    DeviceDataReader& live = *readers.live;
    live.setActiveRequest(nullptr);
    if (flags & 0x01) {
        auto command = std::make_shared<DeviceCommand>(0xFC, std::nullopt, std::nullopt, "fuzz");
        auto request = std::make_shared<RawDataRequest>(1, command->buildFrame(1).value(), command, nullptr,
                                                        [](const DeviceCommandResult&) {});
        request->markTransmitted();
        if (flags & 0x02) request->setAcknowledged();
        live.setActiveRequest(request);
    }
    readers.port->acks = 0;
    delivered = 0;

    bool cancelled = false;
    size_t chunkIndex = 0;
    while (size > 0) {
        const size_t n = std::min<size_t>(data[0], size - 1);
        if ((flags & 0x04) && chunkIndex == (flags >> 4)) cancelled = true;
        const Bytes chunk(data + 1, data + 1 + n);
        if (cancelled) {
            readers.cancelled->processChunk(chunk);
        } else {
            live.processChunk(chunk);
        }
        data += 1 + n;
        size -= 1 + n;
        ++chunkIndex;
    }
    // Without an active request every frame start is answered with an ACK and dropped.
    if (live.activeRequest() && readers.port->acks != delivered) std::abort();
    if (!live.activeRequest() && delivered != 0) std::abort();
    // Taken on this thread: asking through the working queue would cost more than the parse.
    if (live.discardBuffered() >= 259) std::abort();
    if (readers.cancelled->discardBuffered() != 0) std::abort();
    return 0;
}
