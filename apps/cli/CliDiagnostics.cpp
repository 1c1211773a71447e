// The command line's machine checks, report and port list.
#include <QFileInfo>
#include <QJsonArray>
#include <QSerialPortInfo>
#include <cstdio>

#include "CliRunner.h"
#include "Console.h"
#include "Diagnostics/DiagnosticReport.h"
#include "Diagnostics/MachineDoctor.h"
#include "LatencyNotice.h"
#include "USB/DeviceConnectionManager.h"

namespace palmora::cli {

int CliRunner::doctor() {
    const MachineDoctor doctor(MachineDoctor::sysrootFromEnvironment(), DoctorIdentity::current());
    const auto checks = doctor.run();
    const bool allOk = std::all_of(checks.begin(), checks.end(), [](const DoctorCheck& c) { return c.ok; });
    if (_options.json) {
        QJsonArray list;
        for (const auto& c : checks)
            list.append(QJsonObject{{"name", QString::fromStdString(c.name)},
                                    {"ok", c.ok},
                                    {"detail", QString::fromStdString(c.detail)},
                                    {"fix", QString::fromStdString(c.fix)}});
        printJson(QJsonObject{{"ok", allOk}, {"checks", list}});
    } else {
        for (const auto& c : checks) {
            printLine(std::string(c.ok ? "[ ok ] " : "[FAIL] ") + c.name + ": " + c.detail);
            if (!c.ok) printLine("       fix: " + c.fix);
        }
        printLine(allOk ? "Everything is in place for the unit." : "Mend the failing checks above, then try again.");
    }
    return allOk ? kSuccess : kTaskFailed;
}

int CliRunner::report() {
    const QFileInfo target(_options.file);
    if (target.isDir())
        return fail({kUnusableInput, _options.file.toStdString() + " is a folder: name a file for the report",
                     "FileSystemError.WriteFailed(" + _options.file.toStdString() + ": is a folder)"});
    DiagnosticReport::Contents contents{QStringLiteral("palmora"), QStringLiteral(PALMORA_VERSION), {}, {}};
    if (_options.simulate || _options.port) {
        // A named unit is identified afresh; otherwise the report carries the last one seen.
        Failure failure;
        if (auto unit = acquireUnit(failure)) contents.unit = recordedIdentification(*unit);
    }
    auto written = DiagnosticReport::write(_options.file, contents);
    if (!written.ok())
        return fail({kUnusableInput,
                     "the report cannot be written (" + written.error()->describe() +
                         "): name a file in a folder you may write to",
                     written.error()->describe()});
    if (_options.json)
        printJson(QJsonObject{{"task", "report"}, {"ok", true}, {"file", _options.file}});
    else
        printLine("report written to " + _options.file.toStdString() + ": send it with your fault report");
    return kSuccess;
}

int CliRunner::ports() {
    const MachineDoctor doctor(MachineDoctor::sysrootFromEnvironment(), DoctorIdentity::current());
    const std::string sysroot = LatencyTimer::sysrootFromEnvironment();
    QJsonArray list;
    for (const auto& info : QSerialPortInfo::availablePorts()) {
        SerialPortDescription port{info.systemLocation().toStdString(), info.portName().toStdString(), {}, {}};
        if (info.hasVendorIdentifier()) port.vendorID = info.vendorIdentifier();
        if (info.hasProductIdentifier()) port.productID = info.productIdentifier();
        const std::string usb = port.vendorID && port.productID ? QString("%1:%2")
                                                                      .arg(*port.vendorID, 4, 16, QChar('0'))
                                                                      .arg(*port.productID, 4, 16, QChar('0'))
                                                                      .toStdString()
                                                                : "-";
        const bool unit = DeviceConnectionManager::qualifies(port);
        const std::string serial = info.serialNumber().toStdString();
        // Listing opens no port: a hold shows by lock files and open descriptors only.
        const auto holder = doctor.portHolder(port.path, false);
        // Without opening the port only the converter's timer is known: the driver shows 1 ms
        // while its low-latency mode is on.
        PortLatency latency;
        latency.latencyTimerMs = LatencyTimer::read(LatencyTimer::ttyNameOf(port.path), sysroot);
        if (unit)
            if (auto warning = LatencyNotice::warning(port.path, latency)) sayErr(*warning);
        if (_options.json) {
            QJsonObject o;
            o["path"] = QString::fromStdString(port.path);
            o["name"] = QString::fromStdString(port.name);
            o["usb"] = QString::fromStdString(usb);
            o["serial"] = QString::fromStdString(serial);
            o["unit"] = unit;
            o["inUse"] = holder.has_value();
            if (holder) o["heldBy"] = QString::fromStdString(*holder);
            LatencyNotice::addTo(o, latency);
            list.append(o);
        } else {
            printLine(port.path + "  " + port.name + "  " + usb + "  " + (serial.empty() ? "-" : serial) +
                      (unit ? "  unit" : "") + (holder ? "  in use by " + *holder : "") +
                      (latency.latencyTimerMs ? "  " + LatencyNotice::describe(latency) : ""));
        }
    }
    if (_options.json) printJson(QJsonObject{{"ports", list}});
    return kSuccess;
}

}  // namespace palmora::cli
