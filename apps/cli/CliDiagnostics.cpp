// The command line's machine checks, report and port list.
#include <QFileInfo>
#include <QJsonArray>
#include <cstdio>

#include "CliRunner.h"
#include "Console.h"
#include "Diagnostics/DiagnosticReport.h"
#include "Diagnostics/MachineDoctor.h"
#include "LatencyNotice.h"
#include "USB/DeviceConnectionManager.h"
#include "USB/SerialPortDescription.h"

namespace palmora::cli {

namespace {

// JSON keeps the findings in English; people read them in their language.
MachineDoctor::Words wordsFor(bool json) {
    if (json) return {};
    return [](const char* key, std::initializer_list<std::string> arguments) { return said(key, arguments); };
}

// A check's name as people read it; JSON names it as it is.
std::string checkName(const std::string& name) {
    // The names must match those the checks carry letter for letter. One without an entry is
    // returned as it is, so a check added later still prints, only untranslated.
    if (name == "usb") return said("PALMORA_usb");
    if (name == "driver") return said("PALMORA_driver");
    if (name == "permissions") return said("PALMORA_permissions");
    if (name == "udev rule") return said("PALMORA_udev rule");
    if (name == "port in use") return said("PALMORA_port in use");
    if (name == "latency") return said("PALMORA_latency");
    return name;
}

}  // namespace

// Runs the checks and prints them as one JSON object or as a line each; the exit code follows the
// checks in both forms, so a script need not read the output.
int CliRunner::doctor() {
    const MachineDoctor doctor(MachineDoctor::sysrootFromEnvironment(), DoctorIdentity::current(),
                               wordsFor(_options.json));
    const auto checks = doctor.run(_options.port ? std::optional(_options.port->toStdString()) : std::nullopt);
    // Also true for an empty list of checks.
    const bool allOk = std::all_of(checks.begin(), checks.end(), [](const DoctorCheck& c) { return c.ok; });
    if (_options.json) {
        QJsonArray list;
        // Every check goes into the list with its fix text, the passing ones too; the plain output
        // prints a fix only below a failed check.
        for (const auto& c : checks)
            list.append(QJsonObject{{"name", QString::fromStdString(c.name)},
                                    {"ok", c.ok},
                                    {"detail", QString::fromStdString(c.detail)},
                                    {"fix", QString::fromStdString(c.fix)}});
        printJson(QJsonObject{{"ok", allOk}, {"checks", list}});
    } else {
        for (const auto& c : checks) {
            printLine(std::string(c.ok ? "[ ok ] " : "[FAIL] ") + checkName(c.name) + ": " + c.detail);
            if (!c.ok) printLine(said("PALMORA_       fix: %1", {c.fix}));
        }
        printLine(allOk ? said("PALMORA_Everything is in place for the unit.")
                        : said("PALMORA_Mend the failing checks above, then try again."));
    }
    return allOk ? kSuccess : kTaskFailed;
}

// Gathers the contents, then writes them to standard output or to the file. Input that cannot be
// used ends in fail with kUnusableInput, which gets one text for people and one for the log or
// JSON.
int CliRunner::report() {
    const QFileInfo target(_options.file);
    // Tested before a unit is acquired, so a wrong target is reported without the wait for a unit.
    if (target.isDir())
        return fail({kUnusableInput,
                     said("PALMORA_%1 is a folder: name a file for the report", {_options.file.toStdString()}),
                     "FileSystemError.WriteFailed(" + _options.file.toStdString() + ": is a folder)"});
    DiagnosticReport::Contents contents{QStringLiteral("palmora"), QStringLiteral(PALMORA_VERSION), {}, {}};
    if (_options.simulate || _options.port) {
        // A named unit is identified afresh; otherwise the report carries the last one seen.
        Failure failure;
        // A unit that cannot be acquired does not stop the report: the failure is dropped here and
        // contents.unit keeps its initial empty value, since a report is wanted most when the unit
        // does not answer.
        if (auto unit = acquireUnit(failure)) contents.unit = recordedIdentification(*unit);
    }
    // "-": the report itself is standard output, and nothing else is printed there.
    if (_options.file == QLatin1String("-")) {
        // Returns before the JSON branch below, so --json adds no object after the report.
        writeOut(DiagnosticReport::compose(contents).toStdString());
        return kSuccess;
    }
    // The result is asked for its error only after ok() has said no; both texts below take their
    // reason from that one description.
    auto written = DiagnosticReport::write(_options.file, contents);
    if (!written.ok())
        return fail({kUnusableInput,
                     said("PALMORA_the report cannot be written (%1): name a file in a folder you may write to",
                          {written.error()->describe()}),
                     written.error()->describe()});
    if (_options.json)
        printJson(QJsonObject{{"task", "report"}, {"ok", true}, {"file", _options.file}});
    else
        printLine(said("PALMORA_report written to %1: send it with your fault report", {_options.file.toStdString()}));
    return kSuccess;
}

// Lists every port the enumerator finds, whether or not it qualifies as a unit, and gathers for
// each its USB id, holder and converter timer. Finding no port is a success as well.
int CliRunner::ports() {
    const MachineDoctor doctor(MachineDoctor::sysrootFromEnvironment(), DoctorIdentity::current(),
                               wordsFor(_options.json));
    const std::string sysroot = LatencyTimer::sysrootFromEnvironment();
    QJsonArray list;
    // The lookup discovery uses: where no udev daemon runs, the USB ids come from sysfs.
    const QtSerialPortEnumerator enumerator(sysroot == "/" ? std::string("/sys") : sysroot + "/sys");
    for (const SerialPortDescription& port : enumerator.availablePorts()) {
        // Both ids are written as four hex digits with leading zeros, so vendor 0x403 and product
        // 0x6001 give "0403:6001". If either is missing the whole id becomes "-", never half of
        // one.
        const std::string usb = port.vendorID && port.productID ? QString("%1:%2")
                                                                      .arg(*port.vendorID, 4, 16, QChar('0'))
                                                                      .arg(*port.productID, 4, 16, QChar('0'))
                                                                      .toStdString()
                                                                : "-";
        // The same test that decides which ports count as a unit elsewhere; here it sets the mark
        // in the output and limits the latency warning to such ports.
        const bool unit = DeviceConnectionManager::qualifies(port);
        const std::string serial = port.serialNumber.value_or("");
        // Listing opens no port: a hold shows by lock files and open descriptors only.
        const auto holder = doctor.portHolder(port.path, false);
        // Without opening the port only the converter's timer is known: the driver shows 1 ms
        // while its low-latency mode is on.
        PortLatency latency;
        // Only this field is filled in; the others keep their initial values because the port is
        // not opened.
        latency.latencyTimerMs = LatencyTimer::read(LatencyTimer::ttyNameOf(port.path), sysroot);
        if (unit)
            if (auto warning = LatencyNotice::warning(port.path, latency)) sayErr(*warning);
        // In JSON mode the ports are collected and printed after the loop, as the result has to be
        // a single object.
        if (_options.json) {
            QJsonObject o;
            o["path"] = QString::fromStdString(port.path);
            o["name"] = QString::fromStdString(port.name);
            o["usb"] = QString::fromStdString(usb);
            // Empty when the converter has no serial number, where the plain line shows "-" to
            // keep its columns apart.
            o["serial"] = QString::fromStdString(serial);
            o["unit"] = unit;
            o["inUse"] = holder.has_value();
            // The key is left out when nobody holds the port, while "inUse" is there for every
            // port.
            if (holder) o["heldBy"] = QString::fromStdString(*holder);
            LatencyNotice::addTo(o, latency);
            list.append(o);
        } else {
            printLine(port.path + "  " + port.name + "  " + usb + "  " + (serial.empty() ? "-" : serial) +
                      (unit ? "  unit" : "") + (holder ? said("PALMORA_  in use by %1", {*holder}) : "") +
                      (latency.latencyTimerMs ? "  " + LatencyNotice::describe(latency) : ""));
        }
    }
    // Printed even when no port was found, with an empty list.
    if (_options.json) printJson(QJsonObject{{"ports", list}});
    return kSuccess;
}

}  // namespace palmora::cli
