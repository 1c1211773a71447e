#pragma once

#include <sys/types.h>

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace palmora {

// One finding of the doctor: what was looked at, whether it stands in the way, and how to mend it.
struct DoctorCheck {
    std::string name;
    bool ok = false;
    std::string detail;
    std::string fix;  // empty when ok
};

// Who runs the doctor: whether a port may be opened depends on it.
struct DoctorIdentity {
    uid_t uid = 0;
    std::vector<gid_t> groups;  // primary and supplementary
    std::string userName;
    static DoctorIdentity current();
};

// Checks what stands between the user and a working unit on this machine: the converter on USB,
// its driver and port, the port's permissions, the udev rule, ModemManager, brltty, other programs
// holding the port, and the converter's latency timer. Everything is read below a root folder, so
// tests describe a machine with a fake /sys, /dev, /proc and udev tree.
class MachineDoctor {
public:
    static constexpr const char* kSysrootVariable = "PALMORA_SYSROOT";
    static constexpr const char* kUnitUsbId = "0403:6001";

    // A sentence of the findings from its key (prefix PALMORA_) with %1, %2, ... filled in; the
    // front end words them in its language. Without one they are in English.
    using Words = std::function<std::string(const char* key, std::initializer_list<std::string> arguments)>;

    // `sysroot` "/" is this machine; only then are real device nodes opened (to see an exclusive hold).
    MachineDoctor(QString sysroot, DoctorIdentity identity, Words words = {});
    // PALMORA_SYSROOT when set, "/" otherwise.
    static QString sysrootFromEnvironment();

    // The checks of the first converter found, or of the port at `port` (e.g. "/dev/ttyUSB1").
    std::vector<DoctorCheck> run(const std::optional<std::string>& port = std::nullopt) const;

    // The program holding a port open or locked ("process 42 (minicom)"), if any; `devicePath` is
    // the path on the machine, e.g. "/dev/ttyUSB0".
    // With `tryOpen` on this machine the port is also opened for a moment, which shows an
    // exclusive hold (TIOCEXCL) by another user's program.
    std::optional<std::string> portHolder(const std::string& devicePath, bool tryOpen = true) const;

private:
    struct Converter;
    struct Rule;
    // Who holds a port, and the command that ends the hold.
    struct Hold {
        std::string text;
        std::string fix;
    };
    std::optional<Hold> portHold(const std::string& devicePath, bool tryOpen = true) const;

    std::string at(const std::string& path) const;
    DoctorCheck notChecked(const char* name, const std::string& missing) const;
    std::string ruleFix() const;
    std::string closeFix(const std::string& program, const std::string& pid) const;
    bool onThisMachine() const;
    std::vector<Converter> converters() const;
    std::vector<Rule> udevRules() const;
    std::optional<std::string> modemManagerIgnores(const Converter& converter, const std::vector<Rule>& rules) const;
    bool processRuns(const std::string& comm) const;

    DoctorCheck usbCheck(const std::vector<Converter>& found) const;
    DoctorCheck driverCheck(const Converter* converter) const;
    DoctorCheck permissionCheck(const Converter* converter) const;
    DoctorCheck ruleCheck(const std::vector<Rule>& rules) const;
    DoctorCheck modemManagerCheck(const Converter* converter, const std::vector<Rule>& rules) const;
    DoctorCheck brlttyCheck(const std::vector<Rule>& rules) const;
    DoctorCheck inUseCheck(const Converter* converter) const;
    DoctorCheck latencyCheck(const Converter* converter) const;

    QString _sysroot;
    DoctorIdentity _identity;
    Words _words;
};

}  // namespace palmora
