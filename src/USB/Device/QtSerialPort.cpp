#include "USB/Device/QtSerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>
#ifdef __linux__
#include <linux/serial.h>
#endif

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QThread>

#include "Support/AppLogger.h"
#include "Support/Dispatch.h"
#include "Support/NamedThread.h"
#include "USB/Device/SerialPortError.h"

namespace palmora {

namespace {
// How long a send waits for room in a full driver buffer before it counts as failed.
constexpr int kWriteStallMilliseconds = 1000;

// The system's text for an error number; unlike strerror safe on the port's own thread.
std::string errorText(int error) { return std::generic_category().message(error); }
}  // namespace

namespace {

// The I/O threads of ports let go on their own thread: such a thread cannot join itself, so it is
// kept here and reclaimed once it has ended, by the next port let go that way. Never destroyed: a
// port may be let go so while static destructors run; what is left at exit stays reachable here,
// so leak checks do not report it.
class EndingThreads {
public:
    static EndingThreads& shared() {
        static auto* threads = new EndingThreads;
        return *threads;
    }
    void add(QThread* thread) {
        std::lock_guard lock(_mutex);
        std::erase_if(_threads, [](QThread* t) {
            if (!t->isFinished()) return false;
            t->wait();
            delete t;
            return true;
        });
        _threads.push_back(thread);
    }

private:
    std::mutex _mutex;
    std::vector<QThread*> _threads;
};

// How often an open port checks that its device node still exists.
constexpr int kPresenceCheckMilliseconds = 500;
// How often the I/O thread looks for handed-over calls when it has no descriptor to be woken by.
constexpr int kNoWakeUpPollMilliseconds = 10;

std::string canonicalPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
    return path;
}

QSerialPort::Parity toQt(SerialPortSettings::Parity parity) {
    switch (parity) {
        case SerialPortSettings::Parity::None:
            return QSerialPort::NoParity;
        case SerialPortSettings::Parity::Even:
            return QSerialPort::EvenParity;
        case SerialPortSettings::Parity::Odd:
            return QSerialPort::OddParity;
        case SerialPortSettings::Parity::Space:
            return QSerialPort::SpaceParity;
        case SerialPortSettings::Parity::Mark:
            return QSerialPort::MarkParity;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits toQt(SerialPortSettings::StopBits stopBits) {
    switch (stopBits) {
        case SerialPortSettings::StopBits::One:
            return QSerialPort::OneStop;
        case SerialPortSettings::StopBits::OneAndHalf:
            return QSerialPort::OneAndHalfStop;
        case SerialPortSettings::StopBits::Two:
            return QSerialPort::TwoStop;
    }
    return QSerialPort::OneStop;
}

QSerialPort::DataBits toQtDataBits(int bits) {
    switch (bits) {
        case 5:
            return QSerialPort::Data5;
        case 6:
            return QSerialPort::Data6;
        case 7:
            return QSerialPort::Data7;
        default:
            return QSerialPort::Data8;
    }
}

}  // namespace

std::string QtSerialPort::portNameFromPath(const std::string& path) {
    static const std::string dev = "/dev/";
    if (path.rfind(dev, 0) == 0) return path.substr(dev.size());
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The I/O thread's state. `wakeFd`, the queue and `stopping` are shared with other threads; the
// rest belongs to the I/O thread.
struct QtSerialPort::Loop {
    Loop() {
        wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wakeFd < 0) LOG_ERROR(std::string("Serial port thread has no wake-up descriptor: ") + errorText(errno));
    }
    ~Loop() {
        if (wakeFd >= 0) ::close(wakeFd);
    }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    void wake() {
        if (wakeFd < 0) return;
        const uint64_t one = 1;
        while (::write(wakeFd, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }

    // Set before the thread starts and never again.
    std::weak_ptr<QtSerialPort> owner;
    int wakeFd = -1;
    std::mutex mutex;
    std::vector<std::function<void()>> calls;  // under `mutex`
    std::atomic<bool> stopping{false};

    // I/O thread only.
    int fd = -1;              // the open port's descriptor, -1 while closed
    unsigned generation = 0;  // counts the opens, so a reopened port is told apart
    std::chrono::steady_clock::time_point nextPresenceCheck;
    uint8_t buffer[4096];
    Bytes received;  // keeps its capacity from one read to the next
};

std::shared_ptr<QtSerialPort> QtSerialPort::create(const std::string& path) {
    auto port = std::shared_ptr<QtSerialPort>(new QtSerialPort(path));
    port->_loop->owner = port;
    port->_thread->start();
    return port;
}

QtSerialPort::QtSerialPort(const std::string& path)
    : _path(path), _name(portNameFromPath(path)), _identity(canonicalPath(path)), _loop(std::make_shared<Loop>()) {
    _thread = QThread::create([loop = _loop] { runLoop(*loop); });
    _thread->setObjectName(QString::fromStdString("serial " + _name));
}

QtSerialPort::~QtSerialPort() {
    if (QThread::currentThread() == _thread) {
        // Destroyed on the I/O thread (the last owner let go in one of our handlers): the loop
        // still runs up to its next check of `stopping`, on its own state, and the thread is
        // reclaimed elsewhere.
        closeOnIoThread();
        delete _serial;
        _serial = nullptr;
        _loop->stopping = true;
        EndingThreads::shared().add(_thread);
        return;
    }
    runOnIoThread([this] {
        closeOnIoThread();
        delete _serial;
        _serial = nullptr;
        _loop->stopping = true;
    });
    // Bounded: a loop that never comes back is logged and its thread left (it owns its state).
    constexpr auto bound = std::chrono::duration_cast<std::chrono::milliseconds>(NamedThread::kJoinBound);
    if (!_thread->wait(QDeadlineTimer(bound))) {
        LOG_WARNING("Thread serial " + _name + " did not end in time; it is left to end by itself");
        return;
    }
    delete _thread;
}

void QtSerialPort::post(std::function<void()> call) {
    bool first;
    {
        std::lock_guard lock(_loop->mutex);
        first = _loop->calls.empty();
        _loop->calls.push_back(std::move(call));
    }
    // One wake-up per batch: the loop takes the whole queue when it wakes.
    if (first) _loop->wake();
}

void QtSerialPort::runOnIoThread(const std::function<void()>& work) {
    if (QThread::currentThread() == _thread) {
        work();
        return;
    }
    struct Done {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
    };
    auto done = std::make_shared<Done>();
    post([&work, done] {
        work();
        std::lock_guard lock(done->mutex);
        done->done = true;
        done->cv.notify_all();
    });
    std::unique_lock lock(done->mutex);
    done->cv.wait(lock, [&] { return done->done; });
}

void QtSerialPort::runLoop(Loop& loop) {
    using Clock = std::chrono::steady_clock;
    // Without a wake-up descriptor the queue is looked at every few milliseconds instead.
    const bool canWait = loop.wakeFd >= 0;
    std::vector<std::function<void()>> calls;
    while (!loop.stopping) {
        int timeout = canWait ? -1 : kNoWakeUpPollMilliseconds;
        if (loop.fd >= 0) {
            const auto now = Clock::now();
            if (now >= loop.nextPresenceCheck) {
                loop.nextPresenceCheck = now + std::chrono::milliseconds(kPresenceCheckMilliseconds);
                if (auto self = loop.owner.lock()) self->checkPresence();
                continue;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(loop.nextPresenceCheck - now).count();
            timeout = timeout < 0 ? static_cast<int>(left) : std::min(timeout, static_cast<int>(left));
        }
        pollfd fds[2] = {{loop.wakeFd, POLLIN, 0}, {loop.fd, POLLIN, 0}};
        const int polled = loop.fd >= 0 ? ::poll(fds, 2, timeout) : ::poll(fds, 1, timeout);
        if (polled < 0) {
            if (errno == EINTR) continue;
            LOG_ERROR(std::string("Serial port thread cannot wait: ") + errorText(errno));
            std::this_thread::sleep_for(std::chrono::milliseconds(kNoWakeUpPollMilliseconds));
            continue;
        }
        if (fds[0].revents || !canWait) {
            uint64_t count;
            if (canWait) (void)!::read(loop.wakeFd, &count, sizeof count);
            {
                std::lock_guard lock(loop.mutex);
                calls.swap(loop.calls);
            }
            for (auto& call : calls) call();
            calls.clear();
            // A call may have closed the port or destroyed it.
            continue;
        }
        if (polled > 0 && loop.fd >= 0 && fds[1].revents) handlePort(loop, fds[1].revents);
    }
}

void QtSerialPort::handlePort(Loop& loop, short events) {
    auto self = loop.owner.lock();
    if (!self) {
        // The port is being destroyed and its close is on the way: stop watching the descriptor.
        loop.fd = -1;
        return;
    }
    const int fd = loop.fd;
    const unsigned generation = loop.generation;
    ssize_t n = 1;
    int readError = 0;
    if (events & POLLIN) {
        do {
            n = ::read(fd, loop.buffer, sizeof loop.buffer);
        } while (n < 0 && errno == EINTR);
        if (n > 0) {
            loop.received.assign(loop.buffer, loop.buffer + n);
            self->deliverReceived(loop.received);
        } else if (n < 0) {
            readError = errno;
            if (readError == EAGAIN || readError == EWOULDBLOCK) n = 1;  // nothing there after all
        }
    }
    // The handler may have closed the port, opened it again or let go of it.
    if (loop.stopping || loop.fd != fd || loop.generation != generation) return;
    if (n == 0) {
        self->reportRemoval("empty read");
    } else if (n < 0) {
        self->reportRemoval(std::string("read failed: ") + errorText(readError));
    } else if (events & (POLLHUP | POLLERR | POLLNVAL)) {
        self->reportRemoval("hang-up");
    }
}

void QtSerialPort::setSettings(const SerialPortSettings& settings) {
    std::lock_guard lock(_settingsMutex);
    _settings = settings;
}

SerialPortSettings QtSerialPort::settings() const {
    std::lock_guard lock(_settingsMutex);
    return _settings;
}

VoidResult QtSerialPort::open() {
    VoidResult result;
    runOnIoThread([&] { result = openOnIoThread(); });
    return result;
}

void QtSerialPort::close() {
    runOnIoThread([this] { closeOnIoThread(); });
}

VoidResult QtSerialPort::openOnIoThread() {
    if (_serial && _serial->isOpen()) return {};
    if (removalReported()) return SerialPortError::make(SerialPortError::Case::NotFound, _path);
    // Only for opening, configuring and closing: its read notifier never runs, as no Qt event
    // loop runs on this thread, so it never reads the descriptor; the loop does.
    if (!_serial) _serial = new QSerialPort();
    const SerialPortSettings s = settings();
    _serial->setPortName(QString::fromStdString(_path));
    _serial->setBaudRate(s.baudRate);
    _serial->setDataBits(toQtDataBits(s.dataBits));
    _serial->setParity(toQt(s.parity));
    _serial->setStopBits(toQt(s.stopBits));
    _serial->setFlowControl(QSerialPort::NoFlowControl);

    if (!_serial->open(QIODevice::ReadWrite)) {
        const int error = static_cast<int>(_serial->error());
        const std::string text = _serial->errorString().toStdString();
        _serial->clearError();
        auto failure = classifyOpenFailure(error, text);
        LOG_ERROR("Opening serial port " + _path + " failed: " + failure->describe());
        return failure;
    }
    const int fd = static_cast<int>(_serial->handle());

#ifdef TIOCGEXCL
    // QSerialPort asks for TIOCEXCL but goes on when it fails; we do not share the unit.
    int exclusive = 0;
    if (::ioctl(fd, TIOCGEXCL, &exclusive) == 0) {
        if (!exclusive) {
            (void)::ioctl(fd, TIOCEXCL);
            (void)::ioctl(fd, TIOCGEXCL, &exclusive);
        }
        if (!exclusive) {
            _serial->close();
            _serial->clearError();
            auto failure = SerialPortError::make(SerialPortError::Case::NotExclusive, _path, "TIOCEXCL did not take");
            LOG_ERROR("Opening serial port " + _path + " failed: " + failure->describe());
            return failure;
        }
    } else {
        LOG_WARNING("Serial port " + _path + " cannot report its exclusive lock: " + errorText(errno));
    }
#endif

    configureAfterOpen(fd);
    _serial->clearError();
    {
        std::lock_guard lock(_writeMutex);
        _writeFd = fd;
    }
    _open = true;
    _loop->fd = fd;
    ++_loop->generation;
    _loop->nextPresenceCheck = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPresenceCheckMilliseconds);
    LOG_DEBUG("Serial port " + _path + " open at " + std::to_string(s.baudRate) + " baud");
    return {};
}

void QtSerialPort::configureAfterOpen(int fd) {
    const SerialPortSettings s = settings();
    PortLatency latency;
    latency.lowLatency = PortLatency::Mode::Unavailable;
#ifdef __linux__
    // The FTDI driver's latency timer (16 ms by default) would dominate every round trip.
    serial_struct serial{};
    if (::ioctl(fd, TIOCGSERIAL, &serial) == 0) {
        if (!(serial.flags & ASYNC_LOW_LATENCY)) {
            serial.flags |= ASYNC_LOW_LATENCY;
            if (::ioctl(fd, TIOCSSERIAL, &serial) != 0) {
                LOG_WARNING("Serial port " + _path + " refused low-latency mode: " + errorText(errno));
            }
            serial = {};
            if (::ioctl(fd, TIOCGSERIAL, &serial) == 0 && (serial.flags & ASYNC_LOW_LATENCY)) {
                latency.lowLatency = PortLatency::Mode::On;
            } else {
                latency.lowLatency = PortLatency::Mode::Refused;
                LOG_WARNING("Serial port " + _path + " did not keep low-latency mode");
            }
        } else {
            latency.lowLatency = PortLatency::Mode::On;
        }
    } else {
        LOG_INFO("Serial port " + _path + " has no low-latency setting: " + errorText(errno));
    }
#else
    (void)fd;
#endif
    // Read after the mode was asked for: the FTDI driver shows 1 ms while the mode is on.
    latency.latencyTimerMs = LatencyTimer::read(LatencyTimer::ttyNameOf(_path), LatencyTimer::sysrootFromEnvironment());
    if (latency.latencyTimerMs)
        LOG_INFO("Serial port " + _path + " latency timer is " + std::to_string(*latency.latencyTimerMs) + " ms");
    {
        std::lock_guard lock(_latencyMutex);
        _latency = latency;
    }
    // A pseudo-terminal has no modem lines; the link works without them.
    if (!_serial->setDataTerminalReady(s.dtr)) {
        LOG_WARNING("Serial port " + _path + " refused DTR: " + _serial->errorString().toStdString());
        _serial->clearError();
    }
    if (!_serial->setRequestToSend(s.rts)) {
        LOG_WARNING("Serial port " + _path + " refused RTS: " + _serial->errorString().toStdString());
        _serial->clearError();
    }
}

ErrorPtr QtSerialPort::classifyOpenFailure(int qtError, const std::string& qtText) const {
    using C = SerialPortError::Case;
    const int portError = qtError;
    struct stat status {};
    const bool exists = ::stat(_path.c_str(), &status) == 0;
    if (!exists && errno == ENOENT) return SerialPortError::make(C::NotFound, _path, {}, portError);
    // Qt reports both a refused permission and a port held elsewhere (lock file, TIOCEXCL, EBUSY)
    // as one PermissionError; the file's access rights tell them apart.
    const bool refused = qtError == QSerialPort::PermissionError && ::access(_path.c_str(), R_OK | W_OK) != 0 &&
                         (errno == EACCES || errno == EPERM);
    if (refused) return SerialPortError::make(C::PermissionDenied, _path, {}, portError);
    // A regular file, a folder or a socket takes no serial settings.
    if (exists && !S_ISCHR(status.st_mode)) return SerialPortError::make(C::NotASerialPort, _path, qtText, portError);
    switch (static_cast<QSerialPort::SerialPortError>(qtError)) {
        case QSerialPort::DeviceNotFoundError:
            return SerialPortError::make(C::NotFound, _path, {}, portError);
        case QSerialPort::PermissionError:
            if (qtText.find("creating lock file") != std::string::npos)
                return SerialPortError::make(C::Other, _path, qtText, portError);
            return SerialPortError::make(C::Busy, _path, qtText, portError);
        default:
            // A character device that refuses the terminal settings is no serial port either.
            if (qtText.find("Inappropriate ioctl") != std::string::npos)
                return SerialPortError::make(C::NotASerialPort, _path, qtText, portError);
            return SerialPortError::make(C::Other, _path, qtText, portError);
    }
}

PortLatency QtSerialPort::latency() const {
    std::lock_guard lock(_latencyMutex);
    return _latency;
}

void QtSerialPort::closeOnIoThread() {
    _open = false;
    {
        std::lock_guard lock(_writeMutex);
        _writeFd = -1;
    }
    _loop->fd = -1;
    if (_serial && _serial->isOpen()) _serial->close();
    if (_serial) _serial->clearError();
}

bool QtSerialPort::send(const Bytes& bytes) {
    if (!_open) return false;
    bool failed = false;
    {
        std::lock_guard lock(_writeMutex);
        if (_writeFd < 0) return false;
        size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(_writeFd, bytes.data() + written, bytes.size() - written);
            if (n > 0) {
                written += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // The driver's buffer is full: wait for room, but never for ever.
                pollfd p{_writeFd, POLLOUT, 0};
                if (::poll(&p, 1, kWriteStallMilliseconds) > 0 && !(p.revents & (POLLERR | POLLHUP))) continue;
            }
            failed = true;
            break;
        }
    }
    if (failed) {
        // A hung-up port shows as a failed write on Linux: the port has left the system.
        post([weak = weak_from_this()] {
            if (auto self = weak.lock()) self->reportRemoval("write failed");
        });
        return false;
    }
    return true;
}

void QtSerialPort::checkPresence() {
    if (_open && ::access(_path.c_str(), F_OK) != 0 && errno == ENOENT) reportRemoval("device node gone");
}

void QtSerialPort::reportRemoval(const std::string& cause) {
    if (removalReported()) return;
    LOG_WARNING("Serial port " + _path + " left the system (" + cause + ")");
    closeOnIoThread();
    deliverRemoved();
}

}  // namespace palmora
