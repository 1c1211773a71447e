/*
 * Gives the link tests a scripted far end, shortened waits and a collector for asynchronous
 * completions. ScriptedPeer hooks into a loopback port, records what the tool sends and delivers
 * the reply chosen by its answer function, while CompletionProbe gathers the results that come
 * back. Both are touched from several threads, so their shared data sits behind a mutex and tests
 * wait on a condition variable with a time limit instead of sleeping for a fixed time.
 */
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Support/Timing.h"
#include "TestSupport/Frames.h"
#include "USB/Device/CRC16.h"
#include "USB/Device/DeviceCommand.h"
#include "USB/Device/LoopbackSerialPort.h"

namespace palmora::test {

// Waits up to `seconds` for `condition`; true when it held.
inline bool eventually(const std::function<bool()>& condition, double seconds = 3.0) {
    // The steady clock keeps the deadline unaffected by changes of the system time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last look, for a condition that came true during the final sleep; with `seconds` at 0 it
    // is the only look.
    return condition();
}

// A tiny stand-in for the unit on a loopback port. Every chunk the tool sends is recorded with its
// time; for each request frame, `answer` gives the bytes to send back (ACK and response by
// default: the request's modId and id, with data 95).
class ScriptedPeer {
public:
    using Clock = std::chrono::steady_clock;
    struct Chunk {
        Bytes bytes;
        Clock::time_point at;
    };
    using Answer = std::function<Bytes(const Bytes& frame, int occurrence)>;

    // Needs a frame of at least four bytes, because modId and packet id are read from positions 2
    // and 3. ACK and response go back joined in a single chunk.
    static Bytes ackAndEcho(const Bytes& frame, int) {
        return concat({{0x06}, responseFrame(frame[2], frame[3], {0x95})});
    }

    explicit ScriptedPeer(std::shared_ptr<LoopbackSerialPort> port, Answer answer = ackAndEcho)
        : _port(std::move(port)), _state(std::make_shared<State>()) {
        _state->answer = std::move(answer);
        // The port keeps the callback, so a strong pointer to the port inside it would form a
        // cycle and neither would ever be freed. With weak pointers the callback does nothing once
        // the peer or the port is gone.
        std::weak_ptr<State> weakState = _state;
        std::weak_ptr<LoopbackSerialPort> weakPort = _port;
        _port->setPeer([weakState, weakPort](const Bytes& bytes) {
            auto state = weakState.lock();
            auto port = weakPort.lock();
            if (!state || !port) return;
            Answer answer;
            int occurrence = 0;
            {
                std::lock_guard lock(state->mutex);
                state->chunks.push_back({bytes, Clock::now()});
                // Only chunks that start with 0x02 are numbered, from 0, so an answer can treat a
                // repeated request differently from the first. An ACK from the tool is recorded as
                // a chunk but takes no number.
                if (!bytes.empty() && bytes[0] == 0x02) occurrence = state->frames++;
                // The answer is copied and called after the lock is released, so it may itself
                // call chunks() or setAnswer() without deadlock.
                answer = state->answer;
            }
            state->changed.notify_all();
            if (!bytes.empty() && bytes[0] == 0x02 && answer) {
                Bytes reply = answer(bytes, occurrence);
                if (!reply.empty()) port->deliverFromPeer(reply);
            }
        });
    }

    // Forgets the chunks but not the frame count: after two frames, the next one is still
    // occurrence 2.
    void clear() {
        std::lock_guard lock(_state->mutex);
        _state->chunks.clear();
    }
    // Applies from the next chunk on; a reply already being made uses the copy taken earlier.
    void setAnswer(Answer answer) {
        std::lock_guard lock(_state->mutex);
        _state->answer = std::move(answer);
    }
    // Returns a copy, so the caller can walk through it while the port goes on recording.
    std::vector<Chunk> chunks() const {
        std::lock_guard lock(_state->mutex);
        return _state->chunks;
    }
    std::vector<Bytes> sent() const {
        std::vector<Bytes> out;
        for (auto& c : chunks()) out.push_back(c.bytes);
        return out;
    }
    std::vector<Chunk> frames() const {
        std::vector<Chunk> out;
        for (auto& c : chunks())
            if (!c.bytes.empty() && c.bytes[0] == 0x02) out.push_back(c);
        return out;
    }
    // Counts all chunks since the last clear(), ACKs included, and returns false when the time
    // runs out first.
    bool waitForChunks(size_t count, double seconds = 3.0) const {
        std::unique_lock lock(_state->mutex);
        return _state->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                        [&] { return _state->chunks.size() >= count; });
    }

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable changed;
        std::vector<Chunk> chunks;
        int frames = 0;
        Answer answer;
    };
    std::shared_ptr<LoopbackSerialPort> _port;
    std::shared_ptr<State> _state;
};

// Short waits of the link on the real clock, for the Devices a test makes; the other limits keep
// their real values.
struct ShortTiming {
    explicit ShortTiming(double resend = 0.05, double pause = 0.0, double command = 0.3, double grace = 0.3) {
        // Each ShortTiming owns a fresh Timing, so changing one test's limits leaves the others
        // alone.
        auto t = std::make_shared<Timing>();
        t->resendInterval = resend;
        t->pauseAfterAck = pause;
        t->commandTimeout = command;
        t->blockingGrace = grace;
        timing = t;
    }
    // The implicit conversion lets a ShortTiming be passed directly where Device::create takes its
    // timing.
    operator TimingPtr() const { return timing; }
    TimingPtr timing;
};

// Collects completions; make it with std::make_shared so late callbacks stay safe.
struct CompletionProbe : std::enable_shared_from_this<CompletionProbe> {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<Result<DeviceCommandResponse>> results;
    // Entry i is the thread that delivered results[i]; both grow under the same lock.
    std::vector<std::thread::id> threads;

    std::function<void(const Result<DeviceCommandResponse>&)> callback() {
        // The callback owns a reference to the probe. The probe must already belong to a
        // shared_ptr, or shared_from_this() throws.
        return [self = shared_from_this()](const Result<DeviceCommandResponse>& r) {
            std::lock_guard lock(self->mutex);
            self->results.push_back(r);
            self->threads.push_back(std::this_thread::get_id());
            self->cv.notify_all();
        };
    }
    // True as soon as at least `count` results are in, so an unwanted extra completion shows only
    // through count().
    bool wait(size_t count = 1, double seconds = 3.0) {
        std::unique_lock lock(mutex);
        return cv.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return results.size() >= count; });
    }
    size_t count() {
        std::lock_guard lock(mutex);
        return results.size();
    }
};

}  // namespace palmora::test
