#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "Tasks/GradeRule.h"
#include "UI/SleepInhibitor.h"

namespace palmora {

// The tasks the wizard started that have not ended, those whose screen was left included.
// It is the one place a task is let start: a unit that has one running gets no second, whichever
// screen asks. Quitting asks about the running tasks, the main menu shows them, and while one
// writes to the unit the system is kept from sleeping. Main thread only.
class RunningTasks {
public:
    struct Task {
        QString port;
        TaskKind kind = TaskKind::Backup;
        // The task finishes an interrupted update.
        bool recovery = false;
        // The task writes to the unit at some point (a restore or an update).
        bool writes = false;
        // The unit is being written now; leaving would strand it.
        bool writingNow = false;
        bool firmware = false;
        // The step under way: its place, and its name as a key of the translation tables.
        int stepIndex = 0;
        int stepCount = 1;
        QString stepKey;
        double progress = 0;
        // Settles the task's file when the program ends under it: a backup cut short leaves none.
        std::function<void()> abandon;
    };

    static RunningTasks& shared();

    // Registers a task on `port`; nothing when a task runs on that unit already.
    std::optional<int> begin(const QString& port, TaskKind kind, bool writes, bool recovery = false);
    // What the task does now: whether it writes the unit (and its firmware), its step and progress.
    void setWriting(int id, bool writingNow, bool firmware);
    void setProgress(int id, int stepIndex, int stepCount, const QString& stepKey, double progress);
    void end(int id);
    void setAbandon(int id, std::function<void()> abandon);
    // The program quits under the running tasks: each settles its file now.
    void abandonAll();

    bool any() const { return !_tasks.empty(); }
    bool writingFirmware() const;
    // Every running task is in its backup step: quitting loses only the backup being made.
    bool onlyBackingUp() const;
    bool runningOn(const QString& port) const;
    std::optional<Task> taskOn(const QString& port) const;
    std::vector<Task> tasks() const;
    // How many tasks run on one unit; the model test checks it never exceeds one.
    int countOn(const QString& port) const;

    // Called on every change of the list or of a task's progress.
    int addObserver(std::function<void()> observer);
    void removeObserver(int id);

private:
    void updateInhibitor();
    void notify();

    std::map<int, Task> _tasks;
    int _next = 1;
    std::map<int, std::function<void()>> _observers;
    int _nextObserver = 1;
    SleepInhibitor _inhibitor;
};

}  // namespace palmora
