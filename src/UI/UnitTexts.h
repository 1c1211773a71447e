#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "Tasks/GradeRule.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"
#include "USB/Device/DeviceInterface.h"
#include "USB/DeviceConnectionManager.h"

namespace palmora {

// How the screens name a unit and its grade, in the current language: the same words in the
// device list, the main menu and the confirmations.
namespace UnitTexts {

// The port's name, or the localised "Unknown" once the unit has lost it.
QString port(const DeviceInterface& device);
// The USB serial number of the unit's converter as discovery found it (else as the system lists
// the port now); "Unknown" without one.
QString usbSerialNumber(const DeviceInterface& device, const DeviceConnectionManager* discovery);
// A firmware build as the layouts write it, e.g. 0x1A.
QString firmware(uint16_t build);
// The unit's firmware, or "Unknown" before it was identified.
QString firmware(const DeviceInterface& device);
// The grade in words.
QString grade(DeviceStatus status);
// Why the grade forbids the task and what to do; empty when it is allowed.
QString forbiddenReason(DeviceStatus status, TaskKind task);
// "port P, USB serial number S, firmware F", as the confirmations name the unit.
QString identity(const DeviceInterface& device, const DeviceConnectionManager* discovery);

// The firmware the product data brings: the newest layout's firmware version, as written there.
// Empty when no layout can be read.
QString targetFirmware(const QString& resourceDirectory);
// The same as a build number; absent when the layout does not give one.
std::optional<uint16_t> targetFirmwareBuild(const QString& resourceDirectory);

}  // namespace UnitTexts

}  // namespace palmora
