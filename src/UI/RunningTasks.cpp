/*
 * Keeps a table of unfinished tasks by number and derives the sleep lock from it. begin and end
 * change the table and then recompute the lock, while the queries scan the table afresh on each
 * call.
 */
#include "UI/RunningTasks.h"

namespace palmora {

RunningTasks& RunningTasks::shared() {
    static RunningTasks tasks;
    return tasks;
}

int RunningTasks::begin(const QString& port, bool writes) {
    const int id = _next++;
    _tasks[id] = {port, writes, false};
    updateInhibitor();
    return id;
}

void RunningTasks::setWritingFirmware(int id, bool writing) {
    if (auto task = _tasks.find(id); task != _tasks.end()) task->second.firmware = writing;
}

void RunningTasks::end(int id) {
    _tasks.erase(id);
    updateInhibitor();
}

bool RunningTasks::writingFirmware() const {
    for (const auto& [id, task] : _tasks)
        if (task.firmware) return true;
    return false;
}

bool RunningTasks::runningOn(const QString& port) const {
    for (const auto& [id, task] : _tasks)
        if (task.port == port) return true;
    return false;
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
