#include "UI/UnitTexts.h"

#include <QSerialPortInfo>

#include "Configuration/ConfigurationLoader.h"
#include "Configuration/HexNumber.h"
#include "Tasks/TaskPreparation.h"
#include "UI/Localized.h"

namespace palmora::UnitTexts {

QString port(const DeviceInterface& device) {
    const auto name = device.portName();
    return name ? QString::fromStdString(*name) : L("ZODIDU_Unknown");
}

QString usbSerialNumber(const DeviceInterface& device, const DeviceConnectionManager* discovery) {
    if (discovery) {
        // The listed units are held as shared objects; find ours among them.
        for (const auto& listed : discovery->availableDevices()) {
            // Compared by address, because the caller has only a reference while portOf needs the
            // shared object from the list.
            if (listed.get() != &device) continue;
            const auto port = discovery->portOf(listed);
            // A missing or empty serial number is not final: the loop finds no other match and the
            // system's port list is asked below.
            if (port && port->serialNumber && !port->serialNumber->empty())
                return QString::fromStdString(*port->serialNumber);
        }
    }
    const auto name = device.portName();
    const QString serial = name ? QSerialPortInfo(QString::fromStdString(*name)).serialNumber() : QString();
    return serial.isEmpty() ? L("ZODIDU_Unknown") : serial;
}

QString firmware(uint16_t build) {
    // At least two digits, with only the digits in upper case: 5 becomes 0x05, 26 becomes 0x1A,
    // and 291 keeps all three digits as 0x123.
    return QStringLiteral("0x") + QString::number(build, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

QString firmware(const DeviceInterface& device) {
    const auto info = device.info();
    return info ? firmware(info->version().firmwareBuild) : L("ZODIDU_Unknown");
}

QString grade(DeviceStatus status) {
    switch (status) {
        case DeviceStatus::Valid:
            return L("ZODIDU_Ready for every task");
        case DeviceStatus::OnlyBackup:
            return L("ZODIDU_Firmware newer than this program knows: backup only");
        case DeviceStatus::InvalidUc:
            return L("ZODIDU_Microcontroller not supported");
        case DeviceStatus::Invalid:
            return L("ZODIDU_Not supported");
    }
    // Reached only for a value that none of the cases names.
    return {};
}

// The keys stay whole on one line each, as the translation tables hold them.
// clang-format off
QString forbiddenReason(DeviceStatus status, TaskKind task) {
    // The rule in gradeAllows decides; the switch only picks words for a refusal. A refused task
    // on a Valid unit gets the general text at the end.
    if (gradeAllows(status, task)) return {};
    switch (status) {
        case DeviceStatus::OnlyBackup:
            return L("ZODIDU_The unit's firmware is newer than this program knows: only a backup is possible. Install a newer version of this program.");
        case DeviceStatus::InvalidUc:
            return L("ZODIDU_The unit's microcontroller is not supported: nothing can be done with this unit. Contact the service.");
        case DeviceStatus::Invalid:
        case DeviceStatus::Valid:
            break;
    }
    return L("ZODIDU_This unit is not supported by this program. Contact the service.");
}

// clang-format on
QString identity(const DeviceInterface& device, const DeviceConnectionManager* discovery) {
    // All three values are filled in by one arg call, so a percent sign and digit inside a port
    // name is not taken for a placeholder.
    return L("ZODIDU_port %1, USB serial number %2, firmware %3")
        .arg(port(device), usbSerialNumber(device, discovery), firmware(device));
}

std::optional<uint16_t> targetFirmwareBuild(const QString& resourceDirectory) {
    ConfigurationLoader loader(resourceDirectory);
    auto newest = TaskPreparation::newestConfiguration(loader);
    if (!newest.ok()) return std::nullopt;
    return hexNumber<uint16_t>(newest.value().header.firmwareVersion);
}

QString targetFirmware(const QString& resourceDirectory) {
    ConfigurationLoader loader(resourceDirectory);
    auto newest = TaskPreparation::newestConfiguration(loader);
    if (!newest.ok()) return {};
    // A version that does not parse as a 16-bit hex number is shown just as the layout has it.
    const auto build = hexNumber<uint16_t>(newest.value().header.firmwareVersion);
    return build ? firmware(*build) : QString::fromStdString(newest.value().header.firmwareVersion);
}

}  // namespace palmora::UnitTexts
