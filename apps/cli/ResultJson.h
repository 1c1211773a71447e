#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "USB/Device/Api/Update/Firmware/HexFile.h"

namespace palmora {
class VerifyError;
struct ChangePreview;
}  // namespace palmora

namespace palmora::cli {

// The parts of a --json result that one unit's run and several units' runs share; the keys are
// the contract's.

// Upper-case hexadecimal with at least `width` digits.
std::string hexDigits(uint64_t value, int width);

QJsonArray namesJson(const std::vector<std::string>& names);
// The cells a read-back found different: address, expected, found and the setting's name.
QJsonArray differencesJson(const VerifyError& mismatch);
// Each setting a dry run would change: item, address, from, to.
QJsonArray changesJson(const ChangePreview& preview);
QJsonObject imageJson(const QString& path, const std::optional<HexFile>& firmware);

// {"from","to","carried","defaulted","dropped"} of a migration report or a dry run's preview.
template <typename Migration>
QJsonObject migrationJson(const Migration& m) {
    return {{"from", static_cast<qint64>(m.from)},
            {"to", static_cast<qint64>(m.to)},
            {"carried", static_cast<qint64>(m.carried)},
            {"defaulted", namesJson(m.defaulted)},
            {"dropped", namesJson(m.dropped)}};
}

}  // namespace palmora::cli
