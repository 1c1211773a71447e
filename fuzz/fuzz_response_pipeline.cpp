// The link above the frame parser on arbitrary answers: packet-id and module-id matching, the
// restart answer (packet id 0), error frames and the services' decoding of Version, WhoAreYou,
// memory reads and the mode switch, through a real Device on an in-process port.
//
// Input: a list of answers, each `control, modId, n, n data bytes`; the peer gives the next
// answer (after an ACK) to every request frame it receives, and stays silent once they run out.
//   control bits 0..1: packet id = the request's, 0, the request's + 1, or the next input byte;
//   bit 2: modId = the request's instead of the given one; bit 3: a wrong checksum;
//   bit 4: no ACK before the answer.
// Checked: every service returns (a hang is a fuzzer time-out), and the Device serves a
// well-formed request afterwards. The link keeps its real limits on a clock that jumps over the
// waits an unanswered command leaves (see WarpClock), so an input costs no real time-outs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "Support/Cancellation.h"
#include "Support/Timing.h"
#include "USB/Device/Api/Backup/BackupApi.h"
#include "USB/Device/Api/Hardware/DeviceSoftwareSwitchApi.h"
#include "USB/Device/Api/Hardware/VersionApi.h"
#include "USB/Device/Api/Hardware/WhoAreYouApi.h"
#include "USB/Device/CRC16.h"
#include "USB/Device/Device.h"
#include "USB/Device/LoopbackSerialPort.h"
#include "USB/Device/ProtocolCodes.h"
#include "WarpClock.h"

using namespace palmora;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

struct Script {
    std::mutex mutex;
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool echo = false;  // answer every request correctly (the check at the end)

    uint8_t take() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }

    // The bytes for one request frame, or nothing once the script has run out.
    Bytes answer(const Bytes& request) {
        std::lock_guard lock(mutex);
        const uint8_t requestModId = request[2];
        const uint8_t requestId = request[3];
        if (echo) return frame(true, requestModId, requestId, Bytes{WhoAreYouApi::kPalmoraType}, false);
        if (size < 3) return {};
        const uint8_t control = take();
        const uint8_t modId = take();
        const size_t n = std::min<size_t>(take(), 253);
        uint8_t id = requestId;
        switch (control & 0x03) {
            case 1:
                id = 0;
                break;
            case 2:
                id = static_cast<uint8_t>(requestId + 1);
                break;
            case 3:
                id = take();
                break;
            default:
                break;
        }
        Bytes payload;
        while (payload.size() < n && size > 0) payload.push_back(take());
        return frame(!(control & 0x10), (control & 0x04) ? requestModId : modId, id, payload, control & 0x08);
    }

    static Bytes frame(bool ack, uint8_t modId, uint8_t id, const Bytes& payload, bool wrongCrc) {
        Bytes out;
        if (ack) out.push_back(ProtocolCodes::ACK);
        Bytes body{ProtocolCodes::STX, static_cast<uint8_t>(payload.size() + 2), modId, id};
        body.insert(body.end(), payload.begin(), payload.end());
        const uint16_t crc = CRC16::checksum(body.data(), body.size());
        body.push_back(static_cast<uint8_t>(crc & 0xFF) ^ (wrongCrc ? 0x5A : 0));
        body.push_back(static_cast<uint8_t>(crc >> 8));
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto clock = fuzz::WarpClock::shared();
    static const TimingPtr timing = [clock] {
        auto t = std::make_shared<Timing>();
        t->pauseAfterAck = 0;
        t->clock = clock;
        return t;
    }();
    clock->setWarping(true);

    auto script = std::make_shared<Script>();
    script->data = data;
    script->size = size;

    auto port = LoopbackSerialPort::create("fuzz");
    std::weak_ptr<LoopbackSerialPort> weakPort = port;
    port->setPeer([script, weakPort](const Bytes& bytes) {
        if (bytes.size() < 6 || bytes[0] != ProtocolCodes::STX) return;  // the tool's ACKs
        auto answer = script->answer(bytes);
        if (auto p = weakPort.lock(); p && !answer.empty()) p->deliverFromPeer(answer);
    });
    auto device = Device::create(port, 1000000, timing);
    if (!device->open().ok()) fail("the Device did not open");

    // A token each: a service that gives up cancels its caller's token.
    (void)VersionApi(device).versionSync(CancellationTokenSource().token);
    (void)WhoAreYouApi(device).whoAreYouSync(CancellationTokenSource().token);
    (void)BackupApi(device).backupSync(0, 0x1F, CancellationTokenSource().token, nullptr);
    (void)DeviceSoftwareSwitchApi(device).startBootLoaderSync(CancellationTokenSource().token, nullptr);

    // Whatever came before, a correctly answered request still goes through. Zeros first flush
    // a frame start the answers left behind, which would rightly swallow the next answer.
    port->deliverFromPeer(Bytes(259, 0x00));
    port->drain();
    if (auto reader = device->dataReader()) reader->waitUntilIdle();
    {
        std::lock_guard lock(script->mutex);
        script->echo = true;
    }
    // At the real pace, so that a slow machine cannot fail it: its answer comes at once, and no
    // time-out may jump ahead of it.
    clock->setWarping(false);
    auto after = WhoAreYouApi(device).whoAreYouSync(CancellationTokenSource().token);
    if (!after.ok()) {
        std::fprintf(stderr, "%s\n", after.error()->describe().c_str());
        fail("a correctly answered request failed after the input");
    }
    (void)device->close();
    return 0;
}
