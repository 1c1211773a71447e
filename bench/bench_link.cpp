// One request/response round trip through the Device over the in-process loopback, with a peer
// that acknowledges and answers at once. With the real 4 ms pause after each ACK the figure shows
// the protocol floor; with the pause set to 0 it shows what the link itself costs.
#include <benchmark/benchmark.h>

#include <memory>

#include "Support/Dispatch.h"
#include "Support/Timing.h"
#include "USB/Device/CRC16.h"
#include "USB/Device/Device.h"
#include "USB/Device/LoopbackSerialPort.h"

using namespace palmora;

namespace {

Bytes answerFor(const Bytes& request) {
    // ACK, then a frame with 16 data bytes, in one buffer (GCC 12 warns of a bounds overrun otherwise).
    Bytes frame;
    frame.reserve(23);
    frame.insert(frame.end(), {0x06, 0x02, 0x12, request[2], request[3]});
    frame.insert(frame.end(), 16, 0xA5);
    const auto crc = CRC16::checksumBytes(Bytes(frame.begin() + 1, frame.end()));
    frame.push_back(crc[0]);
    frame.push_back(crc[1]);
    return frame;
}

void BM_LinkRoundTrip(benchmark::State& state) {
    auto timing = std::make_shared<Timing>();
    timing->pauseAfterAck = state.range(0) / 1e6;
    auto port = LoopbackSerialPort::create("bench");
    std::weak_ptr<LoopbackSerialPort> weakPort = port;
    port->setPeer([weakPort](const Bytes& bytes) {
        auto p = weakPort.lock();
        if (p && !bytes.empty() && bytes[0] == 0x02) p->deliverFromPeer(answerFor(bytes));
    });
    auto device = Device::create(port, 1000000, timing);
    if (!device->open().ok()) {
        state.SkipWithError("open failed");
        return;
    }
    auto command = std::make_shared<DeviceCommand>(0x05, uint16_t{0x1000}, Bytes{0x10}, "read");
    TimedSemaphore done;
    for (auto _ : state) {
        device->sendCommandAsync(command, nullptr, [&done](const DeviceCommandResult&) { done.signal(); });
        if (!done.waitFor(2.0)) {
            state.SkipWithError("no answer");
            break;
        }
    }
    (void)device->close();
}

}  // namespace

BENCHMARK(BM_LinkRoundTrip)
    ->Arg(0)
    ->Arg(4000)
    ->ArgName("pauseAfterAck_us")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
