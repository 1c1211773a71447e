#include "PtyUnitServer.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "PtyUnitServerError.h"

namespace palmora {

namespace {

using Clock = std::chrono::steady_clock;

// How long a write may wait for a client that does not read, before the bytes are dropped as
// on a line with nobody listening.
constexpr std::chrono::milliseconds kWriteBudget{250};
// How long a hang-up waits for the client to read what the unit sent last.
constexpr std::chrono::milliseconds kDrainBudget{200};

std::string systemError(const char* call) { return std::string(call) + ": " + std::generic_category().message(errno); }

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

// The terminal's descriptors, shared with the unit's output and unplug callbacks, which may run
// after the server is gone.
struct PtyUnitServer::Line {
    std::mutex mutex;  // guards master and slave against writers on other threads
    int master = -1;
    int slave = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> hangupRequested{false};
    std::atomic<bool> closed{false};

    ~Line() {
        closeFd(master);
        closeFd(slave);
        closeFd(wakeRead);
        closeFd(wakeWrite);
    }

    void wake() {
        const char byte = 1;
        [[maybe_unused]] auto n = ::write(wakeWrite, &byte, 1);
    }

    void write(const Bytes& bytes) {
        std::lock_guard lock(mutex);
        if (master < 0) return;
        const auto deadline = Clock::now() + kWriteBudget;
        size_t offset = 0;
        while (offset < bytes.size()) {
            const ssize_t n = ::write(master, bytes.data() + offset, bytes.size() - offset);
            if (n > 0) {
                offset += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                if (left.count() <= 0) return;
                pollfd fd{master, POLLOUT, 0};
                ::poll(&fd, 1, static_cast<int>(left.count()));
                continue;
            }
            return;
        }
    }

    // Lets the client read the last answer first; a pulled cable loses it, but a test that
    // unplugs after N requests means N answered ones.
    // Bytes written to the master reach the terminal's input a moment later, so the queue must
    // stay empty for a few looks in a row.
    void drain() {
        const auto deadline = Clock::now() + kDrainBudget;
        int emptyLooks = 0;
        while (Clock::now() < deadline && emptyLooks < 5) {
            int waiting = 0;
            if (::ioctl(slave, FIONREAD, &waiting) != 0) return;
            emptyLooks = waiting == 0 ? emptyLooks + 1 : 0;
            ::usleep(2000);
        }
    }

    void closeTerminal() {
        std::lock_guard lock(mutex);
        closed = true;  // before the client can notice the hang-up
        closeFd(master);
        closeFd(slave);
    }
};

PtyUnitServer::PtyUnitServer(std::shared_ptr<VirtualUnit> unit) : _unit(std::move(unit)) {
    if (!_unit) _unit = std::make_shared<VirtualUnit>();
}

PtyUnitServer::~PtyUnitServer() { stop(); }

Result<std::string> PtyUnitServer::start() {
    std::lock_guard lock(_mutex);
    if (_line && !_line->closed) return _path;
    if (_line) stopLocked();  // the line hung up; clean up before making a new one

    auto line = std::make_shared<Line>();
    line->master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (line->master < 0) return PtyUnitServerError::startFailed(systemError("posix_openpt"));
    if (::grantpt(line->master) != 0) return PtyUnitServerError::startFailed(systemError("grantpt"));
    if (::unlockpt(line->master) != 0) return PtyUnitServerError::startFailed(systemError("unlockpt"));
    char name[128];
    if (::ptsname_r(line->master, name, sizeof name) != 0)
        return PtyUnitServerError::startFailed(systemError("ptsname"));
    line->slave = ::open(name, O_RDWR | O_NOCTTY);
    if (line->slave < 0) return PtyUnitServerError::startFailed(systemError("open"));
    termios settings{};
    if (::tcgetattr(line->slave, &settings) != 0) return PtyUnitServerError::startFailed(systemError("tcgetattr"));
    ::cfmakeraw(&settings);
    if (::tcsetattr(line->slave, TCSANOW, &settings) != 0)
        return PtyUnitServerError::startFailed(systemError("tcsetattr"));
    const int flags = ::fcntl(line->master, F_GETFL);
    if (flags < 0 || ::fcntl(line->master, F_SETFL, flags | O_NONBLOCK) != 0)
        return PtyUnitServerError::startFailed(systemError("fcntl"));
    int wake[2];
    if (::pipe(wake) != 0) return PtyUnitServerError::startFailed(systemError("pipe"));
    line->wakeRead = wake[0];
    line->wakeWrite = wake[1];
    for (int fd : {line->master, line->slave, line->wakeRead, line->wakeWrite}) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    for (int fd : {line->wakeRead, line->wakeWrite}) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

    std::weak_ptr<Line> weakLine = line;
    _unit->setOutput([line](const Bytes& bytes) { line->write(bytes); });
    _unit->setUnplugHandler([weakLine] {
        if (auto l = weakLine.lock()) {
            l->hangupRequested = true;
            l->wake();
        }
    });
    _unit->replug();

    _line = line;
    _path = name;
    _reader = std::thread([line, unit = _unit] {
        pthread_setname_np(pthread_self(), "pty unit");
        readLoop(line, unit);
    });
    return _path;
}

void PtyUnitServer::stop() {
    std::lock_guard lock(_mutex);
    stopLocked();
}

void PtyUnitServer::stopLocked() {
    if (!_line) return;
    _line->stopRequested = true;
    _line->wake();
    if (_reader.joinable()) {
        if (_reader.get_id() == std::this_thread::get_id())
            _reader.detach();
        else
            _reader.join();
    }
    _line->closeTerminal();
    _unit->setOutput(nullptr);
    _unit->setUnplugHandler(nullptr);
    _line.reset();
    _path.clear();
}

void PtyUnitServer::unplug() { _unit->unplug(); }

bool PtyUnitServer::running() const {
    std::lock_guard lock(_mutex);
    return _line && !_line->closed;
}

std::string PtyUnitServer::path() const {
    std::lock_guard lock(_mutex);
    return _line && !_line->closed ? _path : std::string();
}

void PtyUnitServer::readLoop(std::shared_ptr<Line> line, std::shared_ptr<VirtualUnit> unit) {
    uint8_t buffer[4096];
    pollfd fds[2] = {{line->master, POLLIN, 0}, {line->wakeRead, POLLIN, 0}};
    while (!line->stopRequested && !line->hangupRequested) {
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents & POLLIN) {
            while (::read(line->wakeRead, buffer, sizeof buffer) > 0) {
            }
            continue;  // the loop condition decides
        }
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(line->master, buffer, sizeof buffer);
            if (n > 0) {
                unit->receive(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        }
        // Hang-up or error without data; the held terminal side makes this rare. Do not spin.
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL | POLLIN)) ::usleep(10000);
    }
    if (line->hangupRequested && !line->stopRequested) {
        line->drain();
        line->closeTerminal();
    }
}

}  // namespace palmora
