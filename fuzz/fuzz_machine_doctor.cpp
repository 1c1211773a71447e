// The doctor's readers on an arbitrary machine: the port's lock file and the process it names,
// the udev rules (with ModemManager's and brltty's), and the converter's sysfs attributes and
// latency timer, all written below a temporary root. Checked: every check is made, each with
// its name and detail, and each failing one says how to mend it.
//
// Input, fields separated by 0xFF bytes: the lock file, a rules file, idVendor, idProduct,
// serial, the tty's dev number, latency_timer, and the comm of the process the lock file may name.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Diagnostics/MachineDoctor.h"
#include "FuzzInput.h"

using namespace palmora;

namespace {

void put(const QString& root, const QString& path, const QByteArray& bytes) {
    const QString at = root + path;
    if (!QDir().mkpath(QFileInfo(at).absolutePath())) std::abort();
    QFile file(at);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto f = fuzz::fields(data, size, 8);
    QTemporaryDir machine;
    const QString root = machine.path();
    const QString usb = QStringLiteral("/sys/bus/usb/devices/1-2");
    put(root, QStringLiteral("/run/lock/LCK..ttyUSB0"), f[0]);
    put(root, QStringLiteral("/etc/udev/rules.d/60-palmora.rules"), f[1]);
    put(root, QStringLiteral("/usr/lib/udev/rules.d/85-brltty.rules"), f[1]);
    put(root, usb + QStringLiteral("/idVendor"), f[2]);
    put(root, usb + QStringLiteral("/idProduct"), f[3]);
    put(root, usb + QStringLiteral("/serial"), f[4]);
    put(root, usb + QStringLiteral("/1-2:1.0/ttyUSB0/tty/ttyUSB0/dev"), f[5]);
    put(root, QStringLiteral("/sys/bus/usb-serial/devices/ttyUSB0/latency_timer"), f[6]);
    put(root, QStringLiteral("/dev/ttyUSB0"), {});
    // The process a lock file of "42" names, and one that may be ModemManager or brltty.
    put(root, QStringLiteral("/proc/42/comm"), f[7]);
    put(root, QStringLiteral("/run/udev/data/c188:0"), f[1]);

    const MachineDoctor doctor(root, DoctorIdentity{1000, {20}, "tech"});
    const auto checks = doctor.run();
    if (checks.size() != 8) std::abort();
    for (const auto& check : checks) {
        if (check.name.empty() || check.detail.empty()) std::abort();
        if (!check.ok && check.fix.empty()) std::abort();
    }
    (void)doctor.portHolder("/dev/ttyUSB0", false);
    return 0;
}
