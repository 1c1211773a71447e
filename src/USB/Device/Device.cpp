#include "USB/Device/Device.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>

#include "Support/AppLogger.h"
#include "Support/Dispatch.h"
#include "Support/Timing.h"
#include "USB/Device/DeviceError.h"
#include "USB/Device/ProtocolCodes.h"
#include "USB/Device/QtSerialPort.h"

namespace palmora {

namespace {

// The frame is built into text only when debug logging is on.
void logFrameSent(const RawDataRequest& request) {
    if (!AppLogger::isDebugEnabled()) return;
    LOG_DEBUG("Sending new \"" + request.command->title + "\" command data: " + joinedHex(request.data, "-") +
              " Id: " + std::to_string(request.id));
}

}  // namespace

// A request the transmission thread looks after until it leaves the active place: sent by that
// thread (`sent` false) or already written by its caller, with its resend deadline.
struct Device::Watch {
    RawDataRequestPtr request;
    bool sent = false;
    Clock::TimePoint resendAt{};
    // Told of the request's cancellation; made when the request was written by its caller, who
    // must be heard even before the transmission thread takes the request over.
    CancellationTokenRegistrationPtr registration;
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);

    // Keeps the request's cancellation in `cancelled` and wakes `state` with it. The request holds
    // its token weakly: a caller that cancels and then lets its token go would leave nothing to
    // look at.
    void observeCancellation(const std::weak_ptr<TransmissionState>& state);
};

// Shared between the Device and its transmission thread, so the thread can outlive the Device.
struct Device::TransmissionState {
    explicit TransmissionState(TimingPtr t) : timing(std::move(t)) {}
    const TimingPtr timing;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<RawDataRequestPtr> jobs;
    // The latest request its caller wrote, until the thread watches it.
    std::optional<Watch> written;
    // The thread watches a request: it looks at `written` when that wait ends, which is no later
    // than the resend deadline of a request written after the wait began (one written in the
    // moment between its last look and the wait is resent those few microseconds late).
    bool watching = false;
    uint64_t generation = 0;  // advanced by every event the thread may be waiting for
    bool stopping = false;

    void bump() {
        {
            std::lock_guard lock(mutex);
            ++generation;
        }
        wake.notify_all();
    }
    uint64_t snapshot() {
        std::lock_guard lock(mutex);
        return generation;
    }
};

void Device::Watch::observeCancellation(const std::weak_ptr<TransmissionState>& state) {
    auto token = request->cancellationToken();
    if (!token) return;
    registration = token->registerObserver([state, cancelled = cancelled] {
        cancelled->store(true);
        if (auto s = state.lock()) s->bump();
    });
}

SerialPortPtr Device::makeQtSerialPort(const std::string& path) {
    if (path.empty() || ::access(path.c_str(), F_OK) != 0) return nullptr;
    return QtSerialPort::create(path);
}

std::shared_ptr<Device> Device::create(const std::string& path, int32_t baudRate, const SerialPortFactory& factory,
                                       TimingPtr timing) {
    return create(factory ? factory(path) : nullptr, baudRate, std::move(timing));
}

std::shared_ptr<Device> Device::create(SerialPortPtr port, int32_t baudRate, TimingPtr timing) {
    if (port) {
        SerialPortSettings settings;
        settings.baudRate = baudRate;
        settings.parity = SerialPortSettings::Parity::None;
        settings.dataBits = 8;
        settings.stopBits = SerialPortSettings::StopBits::One;
        settings.rts = true;
        settings.dtr = true;
        port->setSettings(settings);
    }
    auto device = std::shared_ptr<Device>(new Device(std::move(port), timing ? std::move(timing) : Timing::standard()));
    const SerialPortPtr named = device->port();
    device->_transmissionThread = NamedThread("tx " + (named ? named->name() : std::string("device")),
                                              [weak = std::weak_ptr<Device>(device), state = device->_transmission] {
                                                  Device::transmissionThread(weak, state);
                                              });
    return device;
}

Device::Device(SerialPortPtr port, TimingPtr timing)
    : _timing(std::move(timing)),
      _pacing(std::make_shared<WirePacing>(_timing)),
      _port(std::move(port)),
      _transmission(std::make_shared<TransmissionState>(_timing)) {}

Device::~Device() {
    SerialPortPtr port = this->port();
    LOG_DEBUG("Disposing post " + (port ? port->name() : std::string("UNKNOWN")));
    port.reset();
    {
        // Without the token, closing does not cancel the pending requests' tokens.
        std::lock_guard lock(_stateMutex);
        _cts.reset();
        _cancellation.reset();
    }
    (void)close();
    {
        std::lock_guard lock(_transmission->mutex);
        _transmission->stopping = true;
    }
    _transmission->wake.notify_all();
    if (_transmissionThread.joinable()) {
        if (_transmissionThread.id() == std::this_thread::get_id()) {
            _transmissionThread.detach();  // the last owner let go on the thread itself
        } else {
            _transmissionThread.join();
        }
    }
}

std::shared_ptr<DeviceInfoInterface> Device::info() const {
    std::lock_guard lock(_infoMutex);
    return _info;
}

void Device::setInfo(std::shared_ptr<DeviceInfoInterface> info) {
    std::lock_guard lock(_infoMutex);
    _info = std::move(info);
}

SerialPortPtr Device::port() const {
    std::lock_guard lock(_stateMutex);
    return _port;
}

DeviceDataReaderPtr Device::dataReader() const {
    std::lock_guard lock(_stateMutex);
    return _dataReader;
}

RawDataRequestPtr Device::activeRequest() const {
    std::lock_guard lock(_synchronizationQueue);
    return _activeRequest;
}

std::optional<std::string> Device::portName() const {
    auto port = this->port();
    if (!port) return std::nullopt;
    return port->name();
}

PortLatency Device::portLatency() const {
    auto port = this->port();
    return port ? port->latency() : PortLatency{};
}

bool Device::isOpen() const {
    auto port = this->port();
    return port && port->isOpen();
}

bool Device::deviceCancelled() const {
    CancellationTokenPtr token;
    {
        std::lock_guard lock(_stateMutex);
        token = _cancellation;
    }
    return token && token->isCancellationRequested();
}

void Device::wakeTransmission() { _transmission->bump(); }

// ---- open and close

VoidResult Device::open() {
    SerialPortPtr port = this->port();
    if (port && port->isOpen())
        return DeviceError::openError(DeviceError::OpenReason::AlreadyOpen,
                                      "Device " + port->name() + " is already open");
    LOG_DEBUG("Start opening serial port " + (port ? port->name() : std::string("UNKNOWN")));

    auto cts = std::make_shared<CancellationTokenSource>();
    std::weak_ptr<Device> weak = weak_from_this();
    cts->token->registerObserver([weak] {
        if (auto device = weak.lock()) device->cancelAllRequests();
    });
    {
        std::lock_guard lock(_stateMutex);
        _cts = cts;
        _cancellation = cts->token;
    }
    if (!port) return DeviceError::openError(DeviceError::OpenReason::NoSuchPort, "Device not found");

    initializeDataReader(port);
    auto opened = port->open();
    if (!port->isOpen()) {
        // The port's own error (missing, permission, busy) travels with it for the front ends to word.
        return DeviceError::openError(DeviceError::OpenReason::PortRefused,
                                      "Device " + port->name() + " can not be open",
                                      opened.ok() ? nullptr : opened.error());
    }
    return {};
}

void Device::initializeDataReader(const SerialPortPtr& port) {
    CancellationTokenPtr cancellation;
    {
        std::lock_guard lock(_stateMutex);
        cancellation = _cancellation;
    }
    std::weak_ptr<Device> weak = weak_from_this();
    auto reader = DeviceDataReader::create(
        port, cancellation,
        [weak](const RawDataResponsePtr& response) {
            if (auto device = weak.lock()) {
                device->interpretResponse(response);
            } else {
                LOG_WARNING("Recived response with missing Device!");
            }
        },
        _timing, _pacing);
    reader->setSystemRemoveEvent([weak](const SerialPortPtr& removed) {
        if (auto device = weak.lock()) device->portLeftSystem(removed);
    });
    DeviceDataReaderPtr previous;
    {
        std::lock_guard lock(_stateMutex);
        previous = std::move(_dataReader);
        _dataReader = reader;
    }
    reader->setActiveRequest(activeRequest());
}

void Device::portLeftSystem(const SerialPortPtr& removed) {
    SerialPortPtr dropped;
    {
        std::lock_guard lock(_stateMutex);
        if (_port && removed && _port->systemIdentity() == removed->systemIdentity()) dropped = std::move(_port);
    }
    if (!dropped) return;
    LOG_WARNING("Device " + dropped->name() + " was disconnected");
    // Nobody is left to answer: the active request (acknowledged or not) and every queued one fail
    // by name now, rather than when their callers' waits run out.
    auto fail = [](const RawDataRequestPtr& request) {
        if (auto token = request->cancellationToken()) (void)token->cancel();
        request->complete(DeviceError::disconnected());
    };
    if (auto active = activeRequest()) {
        fail(active);
        clearActiveRequest(active);
    }
    while (auto queued = _queuedRquests.dequeue()) fail(*queued);
    wakeTransmission();
}

VoidResult Device::close() {
    std::shared_ptr<CancellationTokenSource> cts;
    {
        std::lock_guard lock(_stateMutex);
        cts = _cts;
    }
    if (cts) {
        auto cancelled = cts->cancel();  // runs cancelAllRequests
        if (!cancelled.ok()) return cancelled;
    }
    SerialPortPtr port;
    DeviceDataReaderPtr reader;
    {
        std::lock_guard lock(_stateMutex);
        _cts.reset();
        reader = std::move(_dataReader);
        port = std::move(_port);
    }
    if (port && port->isOpen()) port->close();
    // Closing is the normal end of a session, not a fault.
    LOG_INFO("Device " + (port ? port->name() : std::string("Unknown")) + " closed");
    wakeTransmission();
    return {};
}

void Device::cancelAllRequests() {
    while (auto queued = _queuedRquests.dequeue()) {
        if (auto token = (*queued)->cancellationToken()) (void)token->cancel();
    }
    if (auto active = activeRequest()) {
        if (auto token = active->cancellationToken()) (void)token->cancel();
    }
    wakeTransmission();
}

// ---- requests

void Device::sendCommandAsync(const DeviceCommandPtr& command, const CancellationTokenPtr& token,
                              DeviceCommandCompletion completion) {
    uint8_t id;
    {
        // Two callers on two threads must never get the same packet id.
        std::lock_guard lock(_stateMutex);
        id = _packetId;
        _packetId = Frame::nextPacketId(_packetId);
    }
    auto frame = command->buildFrame(id);
    if (!frame.ok()) {
        LOG_ERROR("Refusing command " + command->title + ": " + describe(frame.error()));
        auto refused = std::make_shared<RawDataRequest>(id, Bytes{}, command, token, std::move(completion));
        refused->complete(frame.error());
        return;
    }
    auto request =
        std::make_shared<RawDataRequest>(id, std::move(frame).value(), command, token, std::move(completion));
    // The ACK wakes nobody: once it is there nothing more goes out, and the transmission notices
    // at its resend deadline or when the next request arrives.
    _queuedRquests.enqueue(request);
    startNextRequest();
}

void Device::startNextRequest() {
    for (;;) {
        RawDataRequestPtr next;
        RawDataRequestPtr dropped;
        {
            std::lock_guard lock(_synchronizationQueue);
            if (_activeRequest) return;
            auto queued = _queuedRquests.dequeue();
            if (!queued) return;
            if ((*queued)->isCancellationRequested()) {
                dropped = std::move(*queued);  // its caller gave up before its turn: no callback
            } else {
                next = std::move(*queued);
                _activeRequest = next;
                if (auto reader = dataReader()) reader->setActiveRequest(next);
            }
        }
        if (dropped) continue;
        sendRequestAsync(next);
        return;
    }
}

bool Device::clearActiveRequest(const RawDataRequestPtr& request) {
    bool cleared = false;
    {
        std::lock_guard lock(_synchronizationQueue);
        if (_activeRequest && _activeRequest == request) {
            _activeRequest.reset();
            if (auto reader = dataReader()) reader->setActiveRequest(nullptr);
            cleared = true;
        }
    }
    // No wake-up of the transmission: it leaves the request when the next one arrives or at its
    // resend deadline, whichever comes first.
    return cleared;
}

void Device::sendRequestAsync(const RawDataRequestPtr& request) {
    if (deviceCancelled()) return;  // the request stays active
    // A thread that waits for its answer right after this call may as well spend the pause here.
    if (WaiterQueue::current() && sendOnCallingThread(request)) return;
    {
        std::lock_guard lock(_transmission->mutex);
        _transmission->jobs.push_back(request);
        ++_transmission->generation;
    }
    _transmission->wake.notify_all();
}

bool Device::sendOnCallingThread(const RawDataRequestPtr& request) {
    auto port = this->port();
    if (!port) return false;
    const Clock& clock = *_timing->clock;
    Watch watch;
    watch.request = request;
    watch.sent = true;
    watch.observeCancellation(_transmission);
    const bool sent = _pacing->sendFrame(*port, request->data, [&] {
        if (deviceCancelled() || activeRequest() != request || request->isCancellationRequested()) return false;
        watch.resendAt = clock.deadlineAfter(_timing->resendInterval);
        request->markTransmitted();
        return true;
    });
    if (!sent) {
        if (watch.registration) (void)watch.registration->dispose();
        return false;
    }
    logFrameSent(*request);
    bool idle;
    {
        std::lock_guard lock(_transmission->mutex);
        _transmission->written = std::move(watch);
        idle = !_transmission->watching;
    }
    // A thread watching an earlier request comes by the time this one could need resending.
    if (idle) _transmission->wake.notify_all();
    return true;
}

void Device::interpretResponse(const RawDataResponsePtr& response) {
    const RawDataRequestPtr active = activeRequest();
    if (!active) return;
    if (active->isCancellationRequested()) {
        clearActiveRequest(active);
        startNextRequest();
        return;
    }
    const uint8_t activeModId = active->command->modId;
    if (response->id == 0 && ProtocolCodes::isSwitchCommand(response->modId) && response->modId != activeModId) {
        // A late second answer to an earlier switch command that was resent on a slow line.
        LOG_DEBUG("Discarding stale restart answer of module " + hex2(response->modId) + " for request " +
                  std::to_string(active->id) + " (module " + hex2(activeModId) + ")");
        return;
    }
    if (response->id == 0 && ProtocolCodes::isSwitchCommand(activeModId)) {
        LOG_WARNING("Received device restart pakage response with id " + std::to_string(response->id));
    } else if (response->id != active->id) {
        LOG_ERROR("Invalid package id " + std::to_string(response->id) + " received for request " +
                  std::to_string(active->id));
        debounceAfterWrongPacketId();
        return;
    }
    std::shared_ptr<Timer> debounce;
    {
        std::lock_guard lock(_stateMutex);
        debounce = std::move(_debounceTimer);
    }

    // The active place is free before the caller hears: a caller that sends its next request at
    // once finds the line its own and writes the frame itself.
    clearActiveRequest(active);
    if (response->modId == activeModId) {
        active->completeWithResponse(*response);
    } else if (response->modId != ProtocolCodes::ErrorAnswer) {
        LOG_ERROR("Invalid modId " + std::to_string(response->modId) + " reviced for active request modId " +
                  std::to_string(activeModId));
        active->complete(DeviceError::invalidModId(response->modId));
    } else {
        LOG_ERROR("Error received for request RawDataResponse");
        uint8_t code = static_cast<uint8_t>(DeviceCommunicationError::Unknown);
        if (response->data && !response->data->empty()) {
            code = response->data->front();
            if (!deviceCommunicationErrorFromByte(code)) {
                // Still a failure of the command; the closed set of codes has no case for it.
                LOG_WARNING("Unit reported error code " + std::to_string(code) + " which has no known meaning");
            }
        }
        active->complete(DeviceError::communicationErrorCode(code));
    }
    startNextRequest();
}

void Device::debounceAfterWrongPacketId() {
    std::shared_ptr<Timer> previous;
    {
        std::lock_guard lock(_stateMutex);
        previous = std::move(_debounceTimer);
    }
    if (previous) LOG_WARNING("Start debouncing command resending. Wait for old device buffer garbage");
    auto timer = Timer::create(_timing->debounce, std::nullopt, _timing->clock);
    std::lock_guard lock(_stateMutex);
    _debounceTimer = std::move(timer);
}

// ---- transmission

void Device::transmissionThread(std::weak_ptr<Device> weak, std::shared_ptr<TransmissionState> state) {
    for (;;) {
        Watch watch;
        {
            std::unique_lock lock(state->mutex);
            state->watching = false;
            state->wake.wait(lock, [&] { return state->stopping || !state->jobs.empty() || state->written; });
            if (state->stopping) return;
            if (!state->jobs.empty()) {
                watch.request = std::move(state->jobs.front());
                state->jobs.pop_front();
            } else {
                watch = std::move(*state->written);
                state->written.reset();
            }
            state->watching = true;
        }
        transmit(weak, *state, std::move(watch));
    }
}

// Sends the request unless its caller did, and again each resend interval while its ACK has not
// come; then watches it until it leaves the active place. A request whose token is cancelled
// before its answer (its caller gave up) is dropped, so the Device goes on with the next one.
void Device::transmit(const std::weak_ptr<Device>& weak, TransmissionState& state, Watch watch) {
    const Clock& clock = *state.timing->clock;
    const double resendInterval = state.timing->resendInterval;
    const RawDataRequestPtr& request = watch.request;
    if (!watch.registration) {
        if (auto device = weak.lock()) watch.observeCancellation(device->_transmission);
    }
    const auto& cancelled = watch.cancelled;

    bool sendNow = !watch.sent;
    Clock::TimePoint deadline = watch.sent ? watch.resendAt : clock.now();
    for (;;) {
        const uint64_t seen = state.snapshot();
        {
            auto device = weak.lock();
            if (!device || device->deviceCancelled()) break;
            if (device->activeRequest() != request) break;
            if (cancelled->load() || request->isCancellationRequested()) {
                if (device->clearActiveRequest(request)) {
                    LOG_WARNING("Dropping request " + request->command->title + " id (" + std::to_string(request->id) +
                                "): its caller gave up before the answer came");
                    device->startNextRequest();
                }
                break;
            }
            if (sendNow && !request->acknowledged()) {
                auto port = device->port();
                if (!port) {
                    LOG_ERROR("Send request to missing port");
                    if (auto token = request->cancellationToken()) (void)token->cancel();
                    // Its caller hears why at once instead of waiting out its time-out.
                    request->complete(DeviceError::disconnected());
                    if (device->clearActiveRequest(request)) device->startNextRequest();
                    break;
                }
                // Held to the end of the pause after our last ACK; in the meantime the request may
                // have been given up or the Device closed, which the loop then sees.
                const bool sent = device->_pacing->sendFrame(*port, request->data, [&] {
                    if (device->deviceCancelled() || device->activeRequest() != request ||
                        request->isCancellationRequested())
                        return false;
                    // Taken before the frame goes out: once the unit has it, the resend deadline stands.
                    deadline = clock.deadlineAfter(resendInterval);
                    request->markTransmitted();
                    return true;
                });
                if (!sent) continue;
                logFrameSent(*request);
                sendNow = false;
            }
        }
        std::unique_lock lock(state.mutex);
        if (state.stopping) break;
        // Once acknowledged, nothing more goes out; the wait only bounds how late a given-up
        // request is noticed should a wake-up be missed.
        const bool acknowledged = request->acknowledged();
        const Clock::TimePoint until = acknowledged ? clock.deadlineAfter(resendInterval) : deadline;
        const bool woken =
            clock.waitUntil(lock, state.wake, until, [&] { return state.stopping || state.generation != seen; });
        if (state.stopping) break;
        if (!woken && !request->acknowledged()) sendNow = true;
    }
    if (watch.registration) (void)watch.registration->dispose();
}

}  // namespace palmora
