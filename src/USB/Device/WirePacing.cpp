#include "USB/Device/WirePacing.h"

#include "USB/Device/ProtocolCodes.h"

namespace palmora {

WirePacing::WirePacing(TimingPtr timing) : _timing(timing ? std::move(timing) : Timing::standard()) {}

bool WirePacing::sendAck(SerialPortInterface& port) {
    const Clock& clock = *_timing->clock;
    for (;;) {
        Clock::TimePoint until;
        {
            std::lock_guard lock(_lineMutex);
            until = _clearAt;
            // Two answers in one chunk: the second ACK keeps the pause after the first too.
            if (clock.now() >= until) {
                const bool sent = port.send(Bytes{ProtocolCodes::ACK});
                // Counted from after the write: a later start can only lengthen the pause.
                _clearAt = clock.deadlineAfter(_timing->pauseAfterAck);
                return sent;
            }
        }
        clock.holdUntil(until);
    }
}

bool WirePacing::sendFrame(SerialPortInterface& port, const Bytes& frame, const std::function<bool()>& stillWanted) {
    const Clock& clock = *_timing->clock;
    for (;;) {
        Clock::TimePoint until;
        {
            std::lock_guard lock(_lineMutex);
            until = _clearAt;
            if (clock.now() >= until) {
                if (stillWanted && !stillWanted()) return false;
                port.send(frame);
                return true;
            }
        }
        // Outside the lock, so an ACK can still be written meanwhile; it moves the deadline on.
        clock.holdUntil(until);
    }
}

Clock::TimePoint WirePacing::clearAt() const {
    std::lock_guard lock(_lineMutex);
    return _clearAt;
}

}  // namespace palmora
