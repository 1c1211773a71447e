#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "Support/Bytes.h"
#include "Support/Clock.h"
#include "Support/Timing.h"
#include "USB/Device/SerialPortInterface.h"

namespace palmora {

// The unit needs a pause after each ACK the tool sends before the tool's next frame. This keeps
// that rule on the line itself: an ACK notes when it was written, and a frame is held until the
// pause after the last ACK has passed. The pause is an absolute deadline, so whatever work the
// threads do meanwhile (handing the answer on, building the next request) happens inside it
// instead of after it. ACKs and frames of one port go through one WirePacing.
class WirePacing {
public:
    explicit WirePacing(TimingPtr timing);

    // Holds until the pause after the last ACK has passed, then writes one ACK byte and starts
    // the pause from the moment the write returned.
    bool sendAck(SerialPortInterface& port);
    // Holds until the pause after the last ACK has passed, then writes the frame unless `stillWanted`
    // (asked once the hold is over, just before the write) says no. True when it was written.
    bool sendFrame(SerialPortInterface& port, const Bytes& frame, const std::function<bool()>& stillWanted);

    // When the next frame may leave (for tests and diagnostics).
    Clock::TimePoint clearAt() const;

private:
    const TimingPtr _timing;
    // Held across "is the pause over" and the write, and across an ACK's write and its time, so a
    // frame can never slip out between an ACK and the start of its pause.
    mutable std::mutex _lineMutex;
    Clock::TimePoint _clearAt{};
};

using WirePacingPtr = std::shared_ptr<WirePacing>;

}  // namespace palmora
