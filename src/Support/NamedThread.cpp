/*
 * Runs a function on a named thread whose join waits only for a bounded time. The thread and its
 * owner share an End block: the thread sets done when the body returns, and join waits for that
 * before it joins or, on timeout, detaches.
 */
#include "Support/NamedThread.h"

#include <condition_variable>
#include <mutex>

#include "Support/AppLogger.h"

#ifdef __linux__
#include <pthread.h>
#endif

namespace palmora {

struct NamedThread::End {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

NamedThread::NamedThread(std::string name, std::function<void()> body)
    : _name(std::move(name)), _end(std::make_shared<End>()) {
    // Captures copies and no this, so the object can be moved or destroyed while the thread still
    // runs.
    _thread = std::thread([name = _name, end = _end, body = std::move(body)] {
        nameCurrent(name);
        body();
        std::lock_guard lock(end->mutex);
        end->done = true;
        end->ended.notify_all();
    });
}

NamedThread::~NamedThread() {
    if (_thread.joinable()) join();
}

NamedThread& NamedThread::operator=(NamedThread&& other) noexcept {
    if (this == &other) return *this;
    // Assigning over a joinable std::thread would terminate the program.
    if (_thread.joinable()) join();
    _name = std::move(other._name);
    _end = std::move(other._end);
    _thread = std::move(other._thread);
    return *this;
}

bool NamedThread::join(std::chrono::milliseconds bound) {
    // Tested before _end is used, because a moved-from object has a null _end.
    if (!_thread.joinable()) return true;
    std::unique_lock lock(_end->mutex);
    if (!_end->ended.wait_for(lock, bound, [&] { return _end->done; })) {
        lock.unlock();
        LOG_WARNING("Thread " + _name + " did not end within " + std::to_string(bound.count()) +
                    " ms; it is left to end by itself");
        _thread.detach();
        return false;
    }
    lock.unlock();
    _thread.join();
    return true;
}

void NamedThread::detach() {
    if (_thread.joinable()) _thread.detach();
}

void NamedThread::nameCurrent(const std::string& name) {
#ifdef __linux__
    // Linux allows 15 bytes plus the terminator and rejects longer names, so the name is cut.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
#else
    (void)name;
#endif
}

}  // namespace palmora
