#pragma once

#include <QString>
#include <map>

#include "UI/SleepInhibitor.h"

namespace palmora {

// The tasks the wizard started that have not ended, those whose screen was left included.
// Quitting asks about them, the main menu starts no second task on the same unit, and while one
// writes to the unit the system is kept from sleeping. Main thread only.
class RunningTasks {
public:
    static RunningTasks& shared();

    // `writes`: the task writes to the unit (a restore or an update).
    int begin(const QString& port, bool writes);
    void setWritingFirmware(int id, bool writing);
    void end(int id);

    bool any() const { return !_tasks.empty(); }
    bool writingFirmware() const;
    bool runningOn(const QString& port) const;

private:
    struct Task {
        QString port;
        bool writes = false;
        bool firmware = false;
    };
    void updateInhibitor();

    std::map<int, Task> _tasks;
    int _next = 1;
    SleepInhibitor _inhibitor;
};

}  // namespace palmora
