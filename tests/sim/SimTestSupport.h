/*
 * Builds frames for talking to a simulated unit and gathers the bytes it sends back. The read and
 * write helpers both go through request(), so they share its framing. A collector has to be
 * attached before the unit sends; a test then waits for a byte count and takes the bytes.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "TestSupport/Frames.h"
#include "USB/Device/CRC16.h"
#include "USB/Device/DeviceCommand.h"
#include "VirtualUnit.h"

namespace palmora::simtest {

using test::concat;
using test::responseFrame;

// A request frame as the tool builds it.
inline Bytes request(uint8_t modId, uint8_t packetId, OptionalBytes subId = std::nullopt,
                     OptionalBytes data = std::nullopt) {
    // A failed build is recorded as a test failure and gives an empty frame, so value() is not
    // called on an error.
    auto frame = DeviceCommand(modId, std::move(subId), std::move(data), "test").buildFrame(packetId);
    EXPECT_TRUE(frame.ok());
    return frame.ok() ? frame.value() : Bytes{};
}

// A response frame as the unit should send it.
inline Bytes response(uint8_t modId, uint8_t packetId, const Bytes& data = {}) {
    return responseFrame(modId, packetId, data);
}

// The address is split: its low 16 bits go low byte first in the sub-id, bits 16 to 23 lead the
// data. 0x012345 gives 45 23, then 01 and the count; higher bits are dropped.
inline Bytes readCommand(uint32_t address, uint8_t count, uint8_t packetId) {
    return request(0x05, packetId, Bytes{uint8_t(address), uint8_t(address >> 8)},
                   Bytes{uint8_t(address >> 16), count});
}

inline Bytes writeCommand(uint32_t address, const Bytes& bytes, uint8_t packetId) {
    Bytes data{uint8_t(address >> 16)};
    data.insert(data.end(), bytes.begin(), bytes.end());
    return request(0x04, packetId, Bytes{uint8_t(address), uint8_t(address >> 8)}, data);
}

// Collects what the unit sends, from any thread.
class OutputCollector {
public:
    void attach(VirtualUnit& unit) {
        // The callback holds this, so the collector must outlive the unit's use of it.
        unit.setOutput([this](const Bytes& bytes) {
            std::lock_guard lock(_mutex);
            _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
            _calls.push_back(bytes);
            _changed.notify_all();
        });
    }
    Bytes take() {
        std::lock_guard lock(_mutex);
        Bytes out;
        out.swap(_bytes);
        // Both records are emptied together, so a later waitFor() counts from zero.
        _calls.clear();
        return out;
    }
    std::vector<Bytes> calls() {
        std::lock_guard lock(_mutex);
        return _calls;
    }
    // Waits until at least `count` bytes have arrived (not a timing check: a generous bound).
    bool waitFor(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(_mutex);
        // The size is tested under the lock before sleeping, so bytes that came earlier count too;
        // false means the limit passed.
        return _changed.wait_for(lock, limit, [&] { return _bytes.size() >= count; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    Bytes _bytes;
    std::vector<Bytes> _calls;
};

}  // namespace palmora::simtest
