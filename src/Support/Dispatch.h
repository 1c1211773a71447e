#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Support/Clock.h"

namespace palmora {

using Task = std::function<void()>;

// One thread, first in first out. Items posted with async run in order; sync waits for its
// item (and runs it at once when called from the queue's own thread, so it cannot deadlock).
class SerialQueue {
public:
    explicit SerialQueue(std::string label);
    // Lets queued items finish, then ends the thread. Safe to call from an item of this queue.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(Task task);
    void sync(const Task& task);
    bool isCurrent() const;
    const std::string& label() const { return _label; }

private:
    struct State;
    std::shared_ptr<State> _state;
    std::string _label;
};

// The process-wide pool behind "the shared concurrent queue". Grows while every worker is busy
// (checks block their task for seconds), and lets idle workers go after a while.
class ThreadPool {
public:
    static ThreadPool& shared();
    void async(Task task);
    ~ThreadPool();

private:
    ThreadPool() = default;
    void workerLoop();
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Task> _tasks;
    size_t _threads = 0;
    size_t _idle = 0;
    bool _stopping = false;
};

// A cancellable item of delayed work. Cancelling it before it is due keeps it from running.
class DelayedWork {
public:
    explicit DelayedWork(Task task = nullptr) : _task(std::move(task)) {}
    void cancel();
    bool isCancelled() const;
    // The task for the one run of this item: empty once cancelled or already taken.
    Task takeTask();

private:
    mutable std::mutex _mutex;
    bool _cancelled = false;
    Task _task;
};

// One thread for the process that hands due items to the shared pool.
class Scheduler {
public:
    using Clock = std::chrono::steady_clock;
    static Scheduler& shared();
    // Runs `task` on the shared pool `seconds` from now unless the returned item is cancelled first.
    // A delay that the clock cannot hold (see Clock::kNever) never runs.
    std::shared_ptr<DelayedWork> after(double seconds, Task task);
    ~Scheduler();

private:
    Scheduler();
    struct Entry {
        Clock::time_point due;
        uint64_t sequence;
        std::shared_ptr<DelayedWork> work;
        bool operator>(const Entry& other) const {
            return due != other.due ? due > other.due : sequence > other.sequence;
        }
    };
    void loop();
    std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<Entry> _heap;
    uint64_t _sequence = 0;
    bool _stopping = false;
    std::thread _thread;
};

// Runs `task` on the main thread's event loop, later. Without a running QCoreApplication the
// task is dropped: there is no main thread to run it.
void postToMain(Task task);

// The work queue of one thread that blocks for one result. Work posted to it while the thread
// waits runs on that thread, so the completion of a blocking call reaches its waiter in one
// hand-over instead of two (to a pool worker, then to the waiter). Work posted after the wait has
// ended goes to the shared pool, so nothing posted is ever lost or left waiting.
class WaiterQueue {
public:
    // Runs `task` on the waiting thread, or on the shared pool once the wait is over. The caller
    // holds a reference to the queue for the call (post and notify touch it after waking the waiter).
    void post(Task task);
    // Wakes the waiter to look at `done` again (a result set from another thread).
    void notify();
    // Runs posted work on the calling thread until `done` holds (true) or `clock` reaches
    // `deadline` (false); work posted later goes to the shared pool. Called once.
    bool serveUntil(const Clock& clock, Clock::TimePoint deadline, const std::function<bool()>& done);

    // The queue that requests made on the calling thread deliver to (see Scope); may be null.
    static std::shared_ptr<WaiterQueue> current();
    // Makes `queue` current on this thread for its lifetime, so a request the calling thread
    // makes meanwhile delivers its completion to the thread that will wait for it.
    class Scope {
    public:
        explicit Scope(std::shared_ptr<WaiterQueue> queue);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<WaiterQueue> _previous;
    };

private:
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Task> _tasks;
    bool _notified = false;
    bool _closed = false;
};

// A counting semaphore with a timed wait; the blocking signal of the "Sync" operations.
class TimedSemaphore {
public:
    explicit TimedSemaphore(int initial = 0) : _count(initial) {}
    void signal();
    // True when signalled within `seconds` on `clock` (the monotonic clock when none is given).
    bool waitFor(double seconds, const Clock* clock = nullptr);

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    int _count;
};

}  // namespace palmora
