#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace palmora {

// A thread with a name that debuggers and `top -H` show, whose end is awaited within a bound: a
// join that would wait for ever logs which thread it gave up on and leaves it to end by itself.
// Its body must therefore own (or hold weakly) everything it touches.
class NamedThread {
public:
    // How long a join waits by default.
    static constexpr std::chrono::seconds kJoinBound{10};

    NamedThread() = default;
    NamedThread(std::string name, std::function<void()> body);
    // Joins within kJoinBound.
    ~NamedThread();
    NamedThread(NamedThread&&) noexcept = default;
    NamedThread& operator=(NamedThread&& other) noexcept;
    NamedThread(const NamedThread&) = delete;
    NamedThread& operator=(const NamedThread&) = delete;

    bool joinable() const { return _thread.joinable(); }
    std::thread::id id() const { return _thread.get_id(); }
    const std::string& name() const { return _name; }
    // Waits at most `bound` for the body to end and joins; false, with a warning in the log and the
    // thread detached, when it has not ended by then.
    bool join(std::chrono::milliseconds bound = kJoinBound);
    void detach();

    // Names the calling thread; the system keeps the first 15 characters.
    static void nameCurrent(const std::string& name);

private:
    struct End;
    std::string _name;
    std::shared_ptr<End> _end;
    std::thread _thread;
};

}  // namespace palmora
