// The simulated unit's own request parser and command handlers on arbitrary bytes.
// Input: a flag byte, then chunks, each a length byte and that many bytes (the last one takes
// what is left). Flag bit 0: each chunk is a request body (modId, packet id, payload) that is
// framed with a correct length and checksum, so that the handlers are reached; otherwise chunks
// go to the unit as raw bytes. Bit 1: the unit starts in its boot loader.
// Checked: no crash, and everything the unit sends is ACKs and frames with a correct checksum.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "USB/Device/CRC16.h"
#include "VirtualUnit.h"

using namespace palmora;

namespace {
void checkOutput(const Bytes& out) {
    size_t p = 0;
    while (p < out.size()) {
        if (out[p] == 0x06) {
            ++p;
            continue;
        }
        if (out[p] != 0x02 || p + 1 >= out.size()) std::abort();
        const size_t length = out[p + 1];
        if (length < 2 || p + length + 4 > out.size()) std::abort();
        const uint16_t crc = CRC16::checksum(&out[p], length + 2);
        if (out[p + length + 2] != (crc & 0xFF) || out[p + length + 3] != (crc >> 8)) std::abort();
        p += length + 4;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    ++data;
    --size;
    Bytes output;  // outlives the unit, which may still be sending while it goes
    VirtualUnit unit;
    if (flags & 0x02) unit.setMode(VirtualUnit::Mode::BootLoader);
    unit.setOutput([&output](const Bytes& bytes) { output.insert(output.end(), bytes.begin(), bytes.end()); });

    while (size > 0) {
        const size_t n = std::min<size_t>(data[0], size - 1);
        Bytes chunk(data + 1, data + 1 + n);
        if ((flags & 0x01) && n >= 2 && n <= 255) {
            Bytes frame{0x02, static_cast<uint8_t>(n)};
            frame.insert(frame.end(), chunk.begin(), chunk.end());
            const uint16_t crc = CRC16::checksum(frame.data(), frame.size());
            frame.push_back(static_cast<uint8_t>(crc & 0xFF));
            frame.push_back(static_cast<uint8_t>(crc >> 8));
            chunk = frame;
        }
        unit.receive(chunk);
        data += 1 + n;
        size -= 1 + n;
    }
    checkOutput(output);
    return 0;
}
