#include "USB/Device/QtSerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#ifdef __linux__
#include <linux/serial.h>
#endif

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QSerialPort>
#include <QThread>
#include <QTimer>

#include "Support/AppLogger.h"
#include "Support/Dispatch.h"
#include "Support/QueuedCall.h"
#include "USB/Device/SerialPortError.h"

namespace palmora {

namespace {
// How long a send waits for room in a full driver buffer before it counts as failed.
constexpr int kWriteStallMilliseconds = 1000;
}  // namespace

namespace {

// How often an open port checks that its device node still exists.
constexpr int kPresenceCheckMilliseconds = 500;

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

std::shared_ptr<QtSerialPort> QtSerialPort::create(const std::string& path) {
    return std::shared_ptr<QtSerialPort>(new QtSerialPort(path));
}

QtSerialPort::QtSerialPort(const std::string& path)
    : _path(path), _name(portNameFromPath(path)), _identity(canonicalPath(path)) {
    _thread = new QThread();
    _thread->setObjectName(QString::fromStdString("serial " + _name));
    _context = new CallReceiver();
    _context->moveToThread(_thread);
    _thread->start();
}

QtSerialPort::~QtSerialPort() {
    if (QThread::currentThread() == _thread) {
        // Destroyed from one of our own event handlers (the last owner let go on a removal event):
        // we are inside a signal of the QSerialPort, so cut it loose and let the thread end later.
        if (_serial) {
            QObject::disconnect(_serial, nullptr, nullptr, nullptr);
            _serial->close();
        }
        if (_presenceTimer) {
            _presenceTimer->stop();
            QObject::disconnect(_presenceTimer, nullptr, nullptr, nullptr);
        }
        _context->deleteLater();
        _thread->quit();
        QThread* thread = _thread;
        ThreadPool::shared().async([thread] {
            thread->wait();
            delete thread;
        });
        return;
    }
    runOnIoThread([this] {
        closeOnIoThread();
        delete _context;  // takes the QSerialPort and the timer with it
        _context = nullptr;
        _serial = nullptr;
        _presenceTimer = nullptr;
    });
    _thread->quit();
    _thread->wait();
    delete _thread;
}

void QtSerialPort::runOnIoThread(const std::function<void()>& work) {
    if (QThread::currentThread() == _thread) {
        work();
        return;
    }
    // A std condition variable rather than Qt's blocking connection: the hand-over stays visible
    // to the thread sanitizer, which cannot see into Qt.
    struct Done {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
    };
    auto done = std::make_shared<Done>();
    postCall(_context, [&work, done] {
        work();
        std::lock_guard lock(done->mutex);
        done->done = true;
        done->cv.notify_all();
    });
    std::unique_lock lock(done->mutex);
    done->cv.wait(lock, [&] { return done->done; });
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
    if (!_serial) {
        _serial = new QSerialPort(_context);
        QObject::connect(_serial, &QSerialPort::readyRead, _context, [this] { handleReadyRead(); });
        QObject::connect(_serial, &QSerialPort::errorOccurred, _context,
                         [this](QSerialPort::SerialPortError error) { handleError(static_cast<int>(error)); });
        _presenceTimer = new QTimer(_context);
        _presenceTimer->setInterval(kPresenceCheckMilliseconds);
        QObject::connect(_presenceTimer, &QTimer::timeout, _context, [this] { checkPresence(); });
    }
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
        LOG_WARNING("Serial port " + _path + " cannot report its exclusive lock: " + std::strerror(errno));
    }
#endif

    configureAfterOpen(fd);
    _serial->clearError();
    {
        std::lock_guard lock(_writeMutex);
        _writeFd = fd;
    }
    _open = true;
    _presenceTimer->start();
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
                LOG_WARNING("Serial port " + _path + " refused low-latency mode: " + std::strerror(errno));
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
        LOG_INFO("Serial port " + _path + " has no low-latency setting: " + std::strerror(errno));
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
    if (_presenceTimer) _presenceTimer->stop();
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
        postCall(_context, [this] { reportRemoval("write failed"); });
        return false;
    }
    return true;
}

void QtSerialPort::handleReadyRead() {
    auto self = weak_from_this().lock();
    if (!self || !_serial) return;
    const QByteArray data = _serial->readAll();
    if (data.isEmpty()) return;
    deliverReceived(Bytes(data.begin(), data.end()));
}

void QtSerialPort::handleError(int qtError) {
    const auto error = static_cast<QSerialPort::SerialPortError>(qtError);
    if (error == QSerialPort::NoError || !_open) return;
    switch (error) {
        // A hung-up port on Linux shows as any of these; none of them heals.
        case QSerialPort::ResourceError:
            reportRemoval("resource error");
            return;
        case QSerialPort::ReadError:
            reportRemoval("read failed");
            return;
        case QSerialPort::WriteError:
            reportRemoval("write failed");
            return;
        default:
            LOG_WARNING("Serial port " + _path + " error: " + _serial->errorString().toStdString());
            _serial->clearError();
            return;
    }
}

void QtSerialPort::checkPresence() {
    if (_open && ::access(_path.c_str(), F_OK) != 0 && errno == ENOENT) reportRemoval("device node gone");
}

void QtSerialPort::reportRemoval(const char* cause) {
    auto self = weak_from_this().lock();
    if (!self || removalReported()) return;
    LOG_WARNING("Serial port " + _path + " left the system (" + cause + ")");
    closeOnIoThread();
    deliverRemoved();
}

}  // namespace palmora
