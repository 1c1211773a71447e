#include "UI/RunningTasks.h"

#include <utility>

namespace palmora {

RunningTasks& RunningTasks::shared() {
    static RunningTasks tasks;
    return tasks;
}

std::optional<int> RunningTasks::begin(const QString& port, TaskKind kind, bool writes, bool recovery) {
    if (runningOn(port)) return std::nullopt;
    const int id = _next++;
    Task task;
    task.port = port;
    task.kind = kind;
    task.recovery = recovery;
    task.writes = writes;
    _tasks[id] = task;
    updateInhibitor();
    notify();
    return id;
}

void RunningTasks::setWriting(int id, bool writingNow, bool firmware) {
    auto task = _tasks.find(id);
    if (task == _tasks.end()) return;
    if (task->second.writingNow == writingNow && task->second.firmware == firmware) return;
    task->second.writingNow = writingNow;
    task->second.firmware = firmware;
    notify();
}

void RunningTasks::setProgress(int id, int stepIndex, int stepCount, const QString& stepKey, double progress) {
    auto task = _tasks.find(id);
    if (task == _tasks.end()) return;
    task->second.stepIndex = stepIndex;
    task->second.stepCount = stepCount;
    task->second.stepKey = stepKey;
    task->second.progress = progress;
    notify();
}

void RunningTasks::end(int id) {
    if (_tasks.erase(id) == 0) return;
    updateInhibitor();
    notify();
}

void RunningTasks::setAbandon(int id, std::function<void()> abandon) {
    if (auto task = _tasks.find(id); task != _tasks.end()) task->second.abandon = std::move(abandon);
}

void RunningTasks::abandonAll() {
    for (auto& [id, task] : _tasks)
        if (auto abandon = std::exchange(task.abandon, nullptr)) abandon();
}

bool RunningTasks::onlyBackingUp() const {
    for (const auto& [id, task] : _tasks)
        if (task.writingNow || (task.stepKey != QLatin1String("ZODIDU_Backup step") && task.kind != TaskKind::Backup))
            return false;
    return true;
}

bool RunningTasks::writingFirmware() const {
    for (const auto& [id, task] : _tasks)
        if (task.firmware) return true;
    return false;
}

bool RunningTasks::runningOn(const QString& port) const { return countOn(port) > 0; }

int RunningTasks::countOn(const QString& port) const {
    int count = 0;
    for (const auto& [id, task] : _tasks)
        if (task.port == port) ++count;
    return count;
}

std::optional<RunningTasks::Task> RunningTasks::taskOn(const QString& port) const {
    for (const auto& [id, task] : _tasks)
        if (task.port == port) return task;
    return std::nullopt;
}

std::vector<RunningTasks::Task> RunningTasks::tasks() const {
    std::vector<Task> list;
    for (const auto& [id, task] : _tasks) list.push_back(task);
    return list;
}

int RunningTasks::addObserver(std::function<void()> observer) {
    const int id = _nextObserver++;
    _observers[id] = std::move(observer);
    return id;
}

void RunningTasks::removeObserver(int id) { _observers.erase(id); }

void RunningTasks::notify() {
    // An observer may add or remove observers.
    const auto observers = _observers;
    for (const auto& [id, observer] : observers)
        if (observer && _observers.count(id)) observer();
}

// Looks at the whole table, so when two writing tasks overlap, ending the first keeps the lock.
void RunningTasks::updateInhibitor() {
    bool writes = false;
    for (const auto& [id, task] : _tasks) writes |= task.writes;
    if (writes) {
        _inhibitor.acquire("A Palmora unit is being written; an interruption could leave it unusable");
    } else {
        _inhibitor.release();
    }
}

}  // namespace palmora
