#include "UI/UnitNotes.h"

#include <algorithm>

namespace palmora {

bool UnitNotes::sameUnit(const InterruptedRestore& restore, const QString& serial, const QString& port) {
    if (!restore.serial.isEmpty() || !serial.isEmpty()) return restore.serial == serial;
    return !port.isEmpty() && restore.port == port;
}

void UnitNotes::recordInterruptedRestore(InterruptedRestore restore) {
    forgetInterruptedRestore(restore.serial, restore.port);
    _restores.push_back(std::move(restore));
}

std::optional<UnitNotes::InterruptedRestore> UnitNotes::interruptedRestore(const QString& serial,
                                                                           const QString& port) const {
    for (const auto& restore : _restores)
        if (sameUnit(restore, serial, port)) return restore;
    return std::nullopt;
}

void UnitNotes::forgetInterruptedRestore(const QString& serial, const QString& port) {
    _restores.erase(std::remove_if(_restores.begin(), _restores.end(),
                                   [&](const InterruptedRestore& r) { return sameUnit(r, serial, port); }),
                    _restores.end());
}

std::optional<UnitNotes::RecoveryChoice> UnitNotes::recoveryChoice(const QString& updateId) const {
    const auto found = _recoveryChoices.find(updateId);
    if (found == _recoveryChoices.end()) return std::nullopt;
    return found->second;
}

}  // namespace palmora
