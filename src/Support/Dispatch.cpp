#include "Support/Dispatch.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>

#include "Support/NamedThread.h"
#include "Support/QueuedCall.h"

namespace palmora {

// ---- SerialQueue

struct SerialQueue::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Task> tasks;
    bool stopping = false;
    std::thread::id workerId;
    NamedThread thread;
};

SerialQueue::SerialQueue(std::string label) : _state(std::make_shared<State>()), _label(std::move(label)) {
    auto state = _state;
    std::unique_lock lock(state->mutex);
    state->thread = NamedThread(_label, [state] {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(state->mutex);
                state->wake.wait(lock, [&] { return state->stopping || !state->tasks.empty(); });
                if (state->tasks.empty()) return;
                task = std::move(state->tasks.front());
                state->tasks.pop_front();
            }
            task();
        }
    });
    state->workerId = state->thread.id();
}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(_state->mutex);
        _state->stopping = true;
    }
    _state->wake.notify_all();
    if (std::this_thread::get_id() == _state->workerId) {
        // Destroyed by one of its own items: the thread ends by itself after the remaining items.
        _state->thread.detach();
    } else {
        // Bounded: an item that never returns is logged instead of holding its owner for ever.
        _state->thread.join();
    }
}

void SerialQueue::async(Task task) {
    // The item may own the last reference to this queue and run before we return: keep the
    // state alive ourselves and touch no member after handing the item over.
    const auto state = _state;
    {
        std::lock_guard lock(state->mutex);
        state->tasks.push_back(std::move(task));
    }
    state->wake.notify_one();
}

void SerialQueue::sync(const Task& task) {
    if (isCurrent()) {
        task();
        return;
    }
    std::mutex doneMutex;
    std::condition_variable doneCv;
    bool done = false;
    async([&] {
        task();
        std::lock_guard lock(doneMutex);
        done = true;
        doneCv.notify_one();
    });
    std::unique_lock lock(doneMutex);
    doneCv.wait(lock, [&] { return done; });
}

bool SerialQueue::isCurrent() const { return std::this_thread::get_id() == _state->workerId; }

// ---- ThreadPool

namespace {
constexpr size_t kMaxPoolThreads = 64;
constexpr auto kIdleWorkerLifetime = std::chrono::seconds(10);
}  // namespace

ThreadPool& ThreadPool::shared() {
    // Never destroyed: workers may still be running when static destructors run.
    static ThreadPool* pool = new ThreadPool();
    return *pool;
}

ThreadPool::~ThreadPool() = default;

void ThreadPool::async(Task task) {
    std::lock_guard lock(_mutex);
    _tasks.push_back(std::move(task));
    // Each idle worker takes one waiting task; more waiting tasks than idle workers need a new
    // worker (a woken worker stays counted as idle until it runs, so a burst is counted right).
    if (_tasks.size() > _idle && _threads < kMaxPoolThreads) {
        ++_threads;
        std::thread([this] { workerLoop(); }).detach();
    } else {
        _wake.notify_one();
    }
}

void ThreadPool::workerLoop() {
    NamedThread::nameCurrent("palmora pool");
    std::unique_lock lock(_mutex);
    for (;;) {
        ++_idle;
        const bool woke = _wake.wait_for(lock, kIdleWorkerLifetime, [&] { return _stopping || !_tasks.empty(); });
        --_idle;
        if (!woke || _tasks.empty()) {
            --_threads;
            return;
        }
        Task task = std::move(_tasks.front());
        _tasks.pop_front();
        lock.unlock();
        task();
        task = nullptr;
        lock.lock();
    }
}

// ---- DelayedWork and Scheduler

void DelayedWork::cancel() {
    Task dropped;
    {
        std::lock_guard lock(_mutex);
        _cancelled = true;
        dropped = std::move(_task);
    }
    // `dropped` is destroyed here, outside the lock: it may own objects with destructors of their own.
}

bool DelayedWork::isCancelled() const {
    std::lock_guard lock(_mutex);
    return _cancelled;
}

Task DelayedWork::takeTask() {
    std::lock_guard lock(_mutex);
    if (_cancelled) return nullptr;
    return std::move(_task);
}

Scheduler& Scheduler::shared() {
    static Scheduler* scheduler = new Scheduler();
    return *scheduler;
}

Scheduler::Scheduler() : _thread([this] { loop(); }) {}

Scheduler::~Scheduler() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

std::shared_ptr<DelayedWork> Scheduler::after(double seconds, Task task) {
    auto work = std::make_shared<DelayedWork>(std::move(task));
    if (palmora::Clock::isNever(seconds)) return work;  // kept by its owner, never due
    const auto due = Clock::now() + palmora::Clock::duration(seconds);
    bool earliest;
    {
        std::lock_guard lock(_mutex);
        _heap.push_back({due, _sequence++, work});
        std::push_heap(_heap.begin(), _heap.end(), std::greater<>());
        earliest = _heap.front().work == work;
    }
    // Every command schedules its time-out; only one due before all others changes the thread's wait.
    if (earliest) _wake.notify_one();
    return work;
}

void Scheduler::loop() {
    NamedThread::nameCurrent("palmora sched");
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        if (_heap.empty()) {
            _wake.wait(lock);
            continue;
        }
        // Every command schedules its time-out and cancels it about 4 ms later; waiting for each of
        // those to fall due would wake this thread once per command on a long task. Cancelled items
        // at the front go at once, so the thread wakes only when a live item may be due.
        if (_heap.front().work->isCancelled()) {
            std::pop_heap(_heap.begin(), _heap.end(), std::greater<>());
            auto dropped = std::move(_heap.back().work);
            _heap.pop_back();
            lock.unlock();
            dropped.reset();  // may own objects with destructors of their own: outside the lock
            lock.lock();
            continue;
        }
        const auto due = _heap.front().due;
        if (Clock::now() < due) {
            _wake.wait_until(lock, due);
            continue;
        }
        std::pop_heap(_heap.begin(), _heap.end(), std::greater<>());
        auto work = std::move(_heap.back().work);
        _heap.pop_back();
        lock.unlock();
        if (Task task = work->takeTask()) ThreadPool::shared().async(std::move(task));
        work.reset();  // may own objects with destructors of their own: outside the lock
        lock.lock();
    }
}

// ---- main thread

void postToMain(Task task) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    // One receiver for the life of the process, on the application's thread.
    static std::mutex guard;
    static CallReceiver* receiver = nullptr;
    {
        std::lock_guard lock(guard);
        if (!receiver) {
            receiver = new CallReceiver();
            receiver->moveToThread(app->thread());
        }
    }
    postCall(receiver, std::move(task));
}

// ---- WaiterQueue

namespace {
thread_local std::shared_ptr<WaiterQueue> currentWaiterQueue;
}  // namespace

// Both notify after the lock is released: a waiter woken under it would at once block again on
// the lock, one more sleep and wake-up per result. The callers hold a reference to the queue
// (a request its delivery, a slot its own), so it outlives the call even when the waiter returns
// at once.
void WaiterQueue::post(Task task) {
    std::unique_lock lock(_mutex);
    if (_closed) {
        lock.unlock();
        ThreadPool::shared().async(std::move(task));
        return;
    }
    _tasks.push_back(std::move(task));
    lock.unlock();
    _wake.notify_one();
}

void WaiterQueue::notify() {
    {
        std::lock_guard lock(_mutex);
        _notified = true;
    }
    _wake.notify_one();
}

bool WaiterQueue::serveUntil(const Clock& clock, Clock::TimePoint deadline, const std::function<bool()>& done) {
    std::unique_lock lock(_mutex);
    // Runs what has arrived, each item outside the lock.
    const auto drain = [&] {
        while (!_tasks.empty()) {
            Task task = std::move(_tasks.front());
            _tasks.pop_front();
            lock.unlock();
            task();
            task = nullptr;
            lock.lock();
        }
    };
    bool finished = false;
    for (;;) {
        drain();
        if (done()) {
            finished = true;
            break;
        }
        _notified = false;
        if (!clock.waitUntil(lock, _wake, deadline, [&] { return _notified || !_tasks.empty(); })) {
            // What arrived by the deadline still counts, as a result set by then does.
            drain();
            finished = done();
            break;
        }
    }
    _closed = true;
    std::deque<Task> left;
    left.swap(_tasks);
    lock.unlock();
    for (auto& task : left) ThreadPool::shared().async(std::move(task));
    return finished;
}

std::shared_ptr<WaiterQueue> WaiterQueue::current() { return currentWaiterQueue; }

WaiterQueue::Scope::Scope(std::shared_ptr<WaiterQueue> queue) : _previous(std::move(currentWaiterQueue)) {
    currentWaiterQueue = std::move(queue);
}

WaiterQueue::Scope::~Scope() { currentWaiterQueue = std::move(_previous); }

// ---- TimedSemaphore

void TimedSemaphore::signal() {
    // Notified under the lock: a waiter that returns may destroy the semaphore at once, and the
    // signalling thread must not touch it after that.
    std::lock_guard lock(_mutex);
    ++_count;
    _cv.notify_one();
}

bool TimedSemaphore::waitFor(double seconds, const Clock* clock) {
    if (!clock) clock = Clock::steady().get();
    std::unique_lock lock(_mutex);
    if (!clock->waitUntil(lock, _cv, clock->deadlineAfter(seconds), [&] { return _count > 0; })) return false;
    --_count;
    return true;
}

}  // namespace palmora
