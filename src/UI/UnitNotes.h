#pragma once

#include <QDateTime>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace palmora {

// What the running wizard remembers of units it left half done and of what the user chose about
// them; nothing of it is stored, since no journal holds a restore. Main thread only.
class UnitNotes {
public:
    // A restore cut short while it wrote the configuration: the unit should get it again.
    struct InterruptedRestore {
        QString serial;  // the USB serial number of the unit's converter; empty when it has none
        QString port;
        QString backupFile;
        QDateTime when;
    };
    // Matched by serial number where the unit has one, else by port, as the update journal does.
    void recordInterruptedRestore(InterruptedRestore restore);
    std::optional<InterruptedRestore> interruptedRestore(const QString& serial, const QString& port) const;
    void forgetInterruptedRestore(const QString& serial, const QString& port);

    // How an interrupted update whose kept backup is gone or changed is to be finished.
    struct RecoveryChoice {
        // The backup restored instead of the kept one; empty: the firmware alone, no restore.
        QString backupFile;
    };
    void chooseRecovery(const QString& updateId, RecoveryChoice choice) { _recoveryChoices[updateId] = choice; }
    std::optional<RecoveryChoice> recoveryChoice(const QString& updateId) const;

private:
    static bool sameUnit(const InterruptedRestore& restore, const QString& serial, const QString& port);
    std::vector<InterruptedRestore> _restores;
    std::map<QString, RecoveryChoice> _recoveryChoices;
};

}  // namespace palmora
