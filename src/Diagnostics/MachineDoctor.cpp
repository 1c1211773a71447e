/*
 * Looks for what keeps the unit's USB serial converter from being used, and returns a list of
 * checks with a verdict, what was seen and, after a failure, a remedy. run() gathers the
 * converters from sysfs and the effective udev rules once, then hands them to the checks, which
 * add what they need from /proc, /run and the device node. Paths looked up here go through at(),
 * so a file tree under another root can be examined; the port is opened as a test only when the
 * root is "/". The texts come from _words, which takes a key and its arguments.
 */
#include "Diagnostics/MachineDoctor.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/serial.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "Support/FileAccess.h"
#include "USB/Device/PortLatency.h"

namespace palmora {

namespace fs = std::filesystem;

// Empty strings stand for what was not found, and the checks rely on that: an empty driver fails
// driverCheck(), and an empty tty turns the checks that need a port into "not checked".
struct MachineDoctor::Converter {
    std::string usbName;  // "1-2"
    std::string serial;
    std::string driver;     // of its first interface; empty when none is bound
    std::string tty;        // "ttyUSB0"; empty when none was made
    std::string devNumber;  // "188:0" from sysfs
};

// One rules file that udev would really use, after hiding and masking by name. The path includes
// the root, while the name alone decides whether the file counts as brltty's.
struct MachineDoctor::Rule {
    std::string path;  // as found under the root
    std::string name;
    std::vector<std::string> lines;  // without comments and empty lines
};

namespace {

// Lock files, rules, sysfs attributes and /proc entries may be planted by anyone (/run/lock is
// world-writable): only regular files are read, without waiting in open(), and only so far.
constexpr qint64 kSmallFileBound = 4096;
constexpr qint64 kRuleFileBound = qint64{1024} * 1024;

// A failed read gives the same empty string as an empty file, so callers treat a missing attribute
// and a blank one alike.
std::string readSafely(const std::string& path, qint64 bound) {
    auto content = readBounded(QString::fromStdString(path), bound);
    return content.ok() ? content.value().bytes.toStdString() : std::string();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Attributes in sysfs and /proc end in a newline, which would defeat the exact comparisons in
// converters() and processRuns(): "0403\n" has to become "0403".
std::string readTrimmed(const std::string& path) {
    std::string s = readSafely(path, kSmallFileBound);
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\r' || s.back() == '\0')) s.pop_back();
    // Lock files hold the process id right-aligned in ten columns.
    const auto start = s.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : s.substr(start);
}

// A folder that is missing or may not be read gives an empty list, not an error. Sorting makes the
// choice of the first converter, interface or lock holder the same from run to run, as the file
// system promises no order.
std::vector<std::string> listDirectory(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Tells process folders from the other entries of /proc, such as "self". The test for empty text
// is needed because all_of() is true of an empty range.
bool isNumber(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string lower(std::string s) {
    // The parameter is unsigned char because std::tolower() is undefined for negative values,
    // which a plain char above 127 may be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// A udev line that matches the unit's converter by its USB ids, in the forms rules use: the
// attributes (ATTRS{idVendor}=="0403", ATTRS{idProduct}=="6001", also as globs) or the
// device's PRODUCT property, hexadecimal without leading zeros (ENV{PRODUCT}=="403/6001/*", as
// Debian's brltty writes it).
bool matchesUnitIds(const std::string& line) {
    std::string l = lower(line);
    // Without its spaces, ATTRS{idVendor} == "0403" reads like the tight form that is searched for
    // below.
    l.erase(std::remove(l.begin(), l.end(), ' '), l.end());
    const auto matches = [&l](const std::string& key, const std::string& value) {
        // The operator has to follow the key at once, so a line with ATTRS{idVendor}!="0403" does
        // not count as a match.
        for (const char* op : {"==\"", "=\""}) {
            const std::string head = key + op;
            for (size_t at = l.find(head); at != std::string::npos; at = l.find(head, at + 1)) {
                const size_t start = at + head.size();
                const size_t end = l.find('"', start);
                if (end == std::string::npos) continue;
                const std::string text = l.substr(start, end - start);
                if (text.rfind(value, 0) == 0) return true;
            }
        }
        return false;
    };
    // Vendor and product must both be named on the same line, since the vendor id alone is shared
    // by other converters. The singular ATTR form is asked for separately because it is not
    // contained in the plural one.
    const bool byAttributes = (matches("attrs{idvendor}", "0403") || matches("attr{idvendor}", "0403")) &&
                              (matches("attrs{idproduct}", "6001") || matches("attr{idproduct}", "6001"));
    const bool byProduct = matches("env{product}", "403/6001");
    return byAttributes || byProduct;
}

// The process id of a lock file: the first line, right-aligned in ten columns in the old form,
// followed by the program and host in the form Qt's serial port writes.
std::string lockPid(const std::string& text) {
    // Text without a newline is taken whole, as find() then returns npos. "
    // 1234\nprogram\nhost" gives "1234".
    const std::string first = text.substr(0, text.find('\n'));
    const auto start = first.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    std::string pid = first.substr(start);
    while (!pid.empty() && (pid.back() == ' ' || pid.back() == '\r' || pid.back() == '\0')) pid.pop_back();
    return pid;
}

// The reentrant forms: the plain ones share one static buffer in the whole process.
std::string groupName(gid_t gid) {
    group entry{};
    group* found = nullptr;
    std::vector<char> buffer(16384);
    // getgrgid_r() also returns 0 when the group does not exist and then leaves `found` null, so
    // both are tested; the number stands in for a missing name.
    if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) return found->gr_name;
    return std::to_string(gid);
}

std::string nameOfUser(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) return found->pw_name;
    return std::to_string(uid);
}

std::string octal(mode_t mode) {
    char text[8];
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky: a
    // character device of mode 020660 shows as "0660".
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// Whether the access ACL of `path` grants this user read and write (the uaccess tag's way).
bool aclGrants(const std::string& path, uid_t uid) {
    unsigned char buffer[1024];
    const ssize_t size = getxattr(path.c_str(), "system.posix_acl_access", buffer, sizeof buffer);
    // The attribute starts with a four-byte version, and entries of eight bytes follow: tag,
    // permissions and id. A negative size, as for a node without an access list, ends here as no
    // grant.
    if (size < 4) return false;
    constexpr uint16_t kUser = 0x02, kMask = 0x10;
    bool userRw = false;
    // The mask entry limits what a named user's entry may give, so both must allow the access.
    // Without a mask entry nothing is limited, hence the start at true.
    bool maskRw = true;
    for (ssize_t offset = 4; offset + 8 <= size; offset += 8) {
        uint16_t tag, perm;
        uint32_t id;
        std::memcpy(&tag, buffer + offset, 2);
        std::memcpy(&perm, buffer + offset + 2, 2);
        std::memcpy(&id, buffer + offset + 4, 4);
        // Read is 4 and write is 2, so both together are 6. An entry with read alone gives 4 & 6 =
        // 4 and does not count.
        if (tag == kUser && id == uid) userRw = (perm & 6) == 6;
        if (tag == kMask) maskRw = (perm & 6) == 6;
    }
    return userRw && maskRw;
}

// The English after the key's prefix, with %1, %2, ... filled in one pass.
std::string englishWords(const char* key, std::initializer_list<std::string> arguments) {
    std::string_view pattern(key);
    if (pattern.rfind("PALMORA_", 0) == 0) pattern.remove_prefix(8);
    const std::vector<std::string> values(arguments);
    std::string out;
    // Inserted values are not scanned again, so a program name or serial number that contains "%1"
    // comes out unchanged. This also lets finished texts, such as ruleFix(), be passed as
    // arguments.
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A percent sign without a matching argument is copied as it stands: with two values "%2"
        // is filled and "%3" stays.
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
                                 pattern[i + 1] <= '9' && static_cast<size_t>(pattern[i + 1] - '1') < values.size();
        if (placeholder) {
            out += values[static_cast<size_t>(pattern[i + 1] - '1')];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace

DoctorIdentity DoctorIdentity::current() {
    DoctorIdentity identity;
    identity.uid = getuid();
    // getgroups() need not list the process's own group, so it is added here. A duplicate does no
    // harm, because permissionCheck() merely searches the list.
    identity.groups.push_back(getgid());
    const int count = getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> groups(static_cast<size_t>(count));
        // The list is used only if the second call returns as many groups as the first announced;
        // otherwise the process's own group remains alone.
        if (getgroups(count, groups.data()) == count)
            identity.groups.insert(identity.groups.end(), groups.begin(), groups.end());
    }
    identity.userName = nameOfUser(identity.uid);
    return identity;
}

// An empty root means this machine, and cleaning the path removes a trailing slash, since at()
// appends paths that bring their own. Without a `words` function the English texts are used.
MachineDoctor::MachineDoctor(QString sysroot, DoctorIdentity identity, Words words)
    : _sysroot(QDir::cleanPath(sysroot.isEmpty() ? QStringLiteral("/") : sysroot)),
      _identity(std::move(identity)),
      _words(words ? std::move(words) : Words(&englishWords)) {}

// A check that could not be made counts as failed, and its remedy points to "the check above". It
// therefore depends on run() listing the check that explains the cause earlier.
DoctorCheck MachineDoctor::notChecked(const char* name, const std::string& missing) const {
    return {name, false, _words("PALMORA_not checked: %1", {missing}),
            _words("PALMORA_mend the check above first", {})};
}

std::string MachineDoctor::ruleFix() const {
    // clang-format off
    return _words("PALMORA_install the udev rule 60-palmora.rules (the package does; from a source tree: sudo cp resources/udev/60-palmora.rules /etc/udev/rules.d/), then: sudo udevadm control --reload-rules && sudo udevadm trigger", {});
    // clang-format on
}

QString MachineDoctor::sysrootFromEnvironment() {
    return QString::fromStdString(LatencyTimer::sysrootFromEnvironment());
}

bool MachineDoctor::onThisMachine() const { return _sysroot == QLatin1String("/"); }

// `path` must be absolute, because it is appended without a separator: root "/tmp/tree" and
// "/proc" give "/tmp/tree/proc". Texts for the user mostly name the path without the root.
std::string MachineDoctor::at(const std::string& path) const {
    return onThisMachine() ? path : _sysroot.toStdString() + path;
}

// Follows the sysfs tree downwards: a device folder such as "1-2" holds its interfaces as
// "1-2:1.0", and an interface holds the link to its driver and the folder of its serial port. A
// converter without driver or port is still listed, so that driverCheck() can say what is missing.
std::vector<MachineDoctor::Converter> MachineDoctor::converters() const {
    std::vector<Converter> found;
    const std::string devices = at("/sys/bus/usb/devices");
    for (const auto& name : listDirectory(devices)) {
        if (name.find(':') != std::string::npos) continue;  // an interface, not a device
        const std::string dir = devices + "/" + name;
        if (lower(readTrimmed(dir + "/idVendor")) != "0403" || lower(readTrimmed(dir + "/idProduct")) != "6001")
            continue;
        Converter converter{name, readTrimmed(dir + "/serial"), {}, {}, {}};
        for (const auto& child : listDirectory(dir)) {
            if (child.rfind(name + ":", 0) != 0) continue;
            const std::string interface = dir + "/" + child;
            std::error_code ec;
            const fs::path driver = fs::read_symlink(interface + "/driver", ec);
            // The driver's name is the last part of the link's target. An interface without a
            // bound driver has no such link, which sets ec and leaves the field empty; the first
            // interface with a driver decides.
            if (!ec && converter.driver.empty()) converter.driver = driver.filename().string();
            for (const auto& entry : listDirectory(interface)) {
                // A bare "tty" is the folder of the device class and not a port, so it must not be
                // taken for a port's name.
                if (entry.rfind("tty", 0) == 0 && entry != "tty" && converter.tty.empty()) {
                    converter.tty = entry;
                    converter.devNumber = readTrimmed(interface + "/" + entry + "/tty/" + entry + "/dev");
                    // The number is also published under the class folder, which serves when the
                    // interface's own folder does not give it. modemManagerIgnores() needs it to
                    // find udev's record of the port.
                    if (converter.devNumber.empty())
                        converter.devNumber = readTrimmed(at("/sys/class/tty/" + entry + "/dev"));
                }
            }
        }
        found.push_back(std::move(converter));
    }
    return found;
}

std::vector<MachineDoctor::Rule> MachineDoctor::udevRules() const {
    // udev reads rules files by name: a file in /etc hides one of the same name in /run, which
    // hides /usr/lib and /lib; a link to /dev/null or an empty file masks the name.
    std::map<std::string, std::string> byName;
    // The folders go from weakest to strongest, so a later one overwrites the path of the same
    // name. Turning the order round would let packaged rules win over the administrator's. The map
    // then yields the files sorted by name.
    for (const char* dir : {"/lib/udev/rules.d", "/usr/lib/udev/rules.d", "/run/udev/rules.d", "/etc/udev/rules.d"}) {
        for (const auto& name : listDirectory(at(dir))) {
            // The length test comes first because compare() would throw on a start beyond the
            // name's end; it also leaves out a file called just ".rules".
            if (name.size() > 6 && name.compare(name.size() - 6, 6, ".rules") == 0) byName[name] = at(dir) + "/" + name;
        }
    }
    std::vector<Rule> rules;
    for (const auto& [name, path] : byName) {
        std::error_code ec;
        const fs::path link = fs::read_symlink(path, ec);
        // For a plain file read_symlink() fails and sets ec, so only links are compared. The mask
        // has already replaced the weaker copies in byName, and skipping it here drops the name
        // altogether.
        if (!ec && link == "/dev/null") continue;
        Rule rule{path, name, {}};
        for (const std::string& line : linesOf(readSafely(path, kRuleFileBound))) {
            const auto start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line[start] == '#') continue;
            rule.lines.push_back(line.substr(start));
        }
        if (!rule.lines.empty()) rules.push_back(std::move(rule));
    }
    return rules;
}

// The kernel cuts the name in comm to 15 characters, so a longer argument would never match;
// "ModemManager" has 12.
bool MachineDoctor::processRuns(const std::string& comm) const {
    const std::string proc = at("/proc");
    for (const auto& pid : listDirectory(proc))
        if (isNumber(pid) && readTrimmed(proc + "/" + pid + "/comm") == comm) return true;
    return false;
}

std::optional<std::string> MachineDoctor::portHolder(const std::string& devicePath, bool tryOpen) const {
    if (auto holder = portHold(devicePath, tryOpen)) return holder->text;
    return std::nullopt;
}

// The name may be empty when the process ended between the two reads or its comm file could not be
// read; the advice then speaks of "that program".
std::string MachineDoctor::closeFix(const std::string& program, const std::string& pid) const {
    return _words("PALMORA_close %1 and try again; if it does not end: kill %2",
                  {program.empty() ? _words("PALMORA_that program", {}) : program, pid});
}

// Asks three sources in turn and returns the first answer: lock files, open descriptors in /proc,
// and, if allowed, an attempt to open the port. Pass the device path without the root, since it is
// compared with link targets and shown to the user.
std::optional<MachineDoctor::Hold> MachineDoctor::portHold(const std::string& devicePath, bool tryOpen) const {
    const std::string proc = at("/proc");
    const std::string name = fs::path(devicePath).filename().string();
    for (const char* lockDir : {"/run/lock", "/var/lock"}) {
        const std::string lockName = std::string(lockDir) + "/LCK.." + name;
        const std::string lock = at(lockName);
        std::error_code ec;
        // symlink_status() does not follow links, so a lock file that is a dangling link is still
        // seen as present.
        if (!fs::exists(fs::symlink_status(lock, ec)) || ec) continue;
        const std::string pid = lockPid(readSafely(lock, kSmallFileBound));
        // The length limit leaves room for every process id, as Linux goes no higher than 4194304,
        // which has seven digits. The folder in /proc tells whether that process still lives.
        if (isNumber(pid) && pid.size() < 10 && fs::exists(proc + "/" + pid, ec)) {
            const std::string program = readTrimmed(proc + "/" + pid + "/comm");
            return Hold{_words("PALMORA_process %1 (%2), lock file %3", {pid, program, lockName}),
                        closeFix(program, pid)};
        }
        return Hold{_words("PALMORA_a stale lock file %1 of a process that has ended", {lockName}),
                    _words("PALMORA_remove the stale lock file: sudo rm %1", {lockName})};
    }
    const std::string self = std::to_string(getpid());
    for (const auto& pid : listDirectory(proc)) {
        // The own process is skipped because it may have the port open itself. Under another root
        // the ids belong to a different system, so an equal number there means nothing.
        if (!isNumber(pid) || (onThisMachine() && pid == self)) continue;
        const std::string fdDir = proc + "/" + pid + "/fd";
        // Descriptor folders of other users' processes usually cannot be listed and give an empty
        // list, so those processes are passed over in silence.
        for (const auto& fd : listDirectory(fdDir)) {
            std::error_code ec;
            if (fs::read_symlink(fdDir + "/" + fd, ec) == devicePath && !ec) {
                const std::string program = readTrimmed(proc + "/" + pid + "/comm");
                return Hold{_words("PALMORA_process %1 (%2)", {pid, program}), closeFix(program, pid)};
            }
        }
    }
    if (tryOpen && onThisMachine()) {
        // Other users' processes are hidden from /proc: an exclusive hold (TIOCEXCL) still shows.
        struct stat st {};
        // Only a character device is opened; opening something else of that name, such as a pipe,
        // could have effects of its own.
        if (::stat(devicePath.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) {
            // O_NONBLOCK keeps open() from waiting for a carrier signal, and O_NOCTTY keeps the
            // port from becoming this process's controlling terminal.
            const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            // Only EBUSY speaks of a holder. A refusal for lack of rights gives EACCES, which is a
            // matter for permissionCheck().
            if (fd < 0 && errno == EBUSY)
                return Hold{_words("PALMORA_another program that holds it exclusively (TIOCEXCL)", {}),
                            _words("PALMORA_close the program that uses %1; sudo fuser -v %1 names it", {devicePath})};
            if (fd >= 0) ::close(fd);
        }
    }
    return std::nullopt;
}

// Describes the first converter of the list, the same one run() hands to the other checks when no
// port was named. For a named port the list holds that converter alone, so the note about several
// does not appear.
DoctorCheck MachineDoctor::usbCheck(const std::vector<Converter>& found) const {
    DoctorCheck check{"usb", !found.empty(), {}, {}};
    if (found.empty()) {
        check.detail = _words("PALMORA_no USB device %1 (the unit's FTDI converter) is connected", {kUnitUsbId});
        // clang-format off
        check.fix = _words("PALMORA_plug the unit in with a data cable (charge-only cables show nothing) and switch it on; lsusb should then list 0403:6001", {});
        // clang-format on
        return check;
    }
    const Converter& c = found.front();
    check.detail = c.serial.empty() ? _words("PALMORA_FTDI converter %1 at USB %2", {kUnitUsbId, c.usbName})
                                    : _words("PALMORA_FTDI converter %1 at USB %2, serial number %3",
                                             {kUnitUsbId, c.usbName, c.serial});
    if (found.size() > 1)
        check.detail += _words("PALMORA_ (%1 such converters; checking the first)", {std::to_string(found.size())});
    return check;
}

DoctorCheck MachineDoctor::driverCheck(const Converter* c) const {
    if (!c) return notChecked("driver", _words("PALMORA_no converter on USB", {}));
    DoctorCheck check{"driver", false, {}, {}};
    // The order of the cases matters: an empty driver and usbfs also differ from ftdi_sio, and
    // asked later they would get the general advice to unbind a driver. The port is looked at
    // last, when the right driver is known to be bound.
    if (c->driver.empty()) {
        check.detail = _words("PALMORA_no driver is bound to the converter", {});
        // clang-format off
        check.fix = _words("PALMORA_load the driver: sudo modprobe ftdi_sio (on some distributions it comes with the package linux-modules-extra)", {});
        // clang-format on
    } else if (c->driver == "usbfs") {
        check.detail = _words("PALMORA_a program has claimed the converter through usbfs (brltty does this)", {});
        check.fix =
            _words("PALMORA_see the brltty check; unplug and plug the unit in again once that program is gone", {});
    } else if (c->driver != "ftdi_sio") {
        check.detail = _words("PALMORA_the converter is bound to %1 instead of ftdi_sio", {c->driver});
        check.fix = _words("PALMORA_unbind %1 or unplug the unit, then: sudo modprobe ftdi_sio", {c->driver});
    } else if (c->tty.empty()) {
        check.detail = _words("PALMORA_ftdi_sio is bound but made no serial port", {});
        check.fix = _words("PALMORA_unplug the unit and plug it in again; dmesg tells why the port was not made", {});
    } else {
        check.ok = true;
        check.detail = _words("PALMORA_ftdi_sio is bound, port /dev/%1", {c->tty});
    }
    return check;
}

// Works the access out from the node's owner, mode and access list instead of opening the port, so
// the answer holds for the identity given and also under another root. Root, owner, access list,
// group and others are tried in turn, and the first that gives both read and write supplies the
// explanation.
DoctorCheck MachineDoctor::permissionCheck(const Converter* c) const {
    if (!c || c->tty.empty()) return notChecked("permissions", _words("PALMORA_no serial port of the unit", {}));
    const std::string device = "/dev/" + c->tty;
    const std::string node = at(device);
    struct stat st {};
    if (::stat(node.c_str(), &st) != 0)
        return {"permissions", false, _words("PALMORA_%1 does not exist", {device}),
                _words("PALMORA_let udev make it: sudo udevadm trigger", {})};
    const mode_t m = st.st_mode;
    const bool inGroup =
        std::find(_identity.groups.begin(), _identity.groups.end(), st.st_gid) != _identity.groups.end();
    std::string how;
    if (_identity.uid == 0)
        how = _words("PALMORA_as root", {});
    else if (st.st_uid == _identity.uid && (m & S_IRUSR) && (m & S_IWUSR))
        how = _words("PALMORA_as its owner", {});
    else if (aclGrants(node, _identity.uid))
        how = _words("PALMORA_through an access list for the logged-in user (udev's uaccess tag)", {});
    else if (inGroup && (m & S_IRGRP) && (m & S_IWGRP))
        how = _words("PALMORA_as a member of %1", {groupName(st.st_gid)});
    else if ((m & S_IROTH) && (m & S_IWOTH))
        how = _words("PALMORA_as anybody may", {});
    const std::string owner = _words("PALMORA_%1 owner %2, group %3, mode %4; ",
                                     {device, nameOfUser(st.st_uid), groupName(st.st_gid), octal(m)});
    DoctorCheck check{"permissions",
                      !how.empty(),
                      owner + (how.empty() ? _words("PALMORA_%1 may not open it", {_identity.userName})
                                           : _words("PALMORA_%1 may open it %2", {_identity.userName, how})),
                      {}};
    if (!check.ok) {
        // Joining the node's group helps only where the group may read and write it.
        const bool groupGrants = (m & S_IRGRP) && (m & S_IWGRP);
        // A user who is already in a granting group has passed above, so the other branch is left
        // with nodes whose group lacks read or write, such as mode 0600.
        if (groupGrants && !inGroup)
            // clang-format off
            check.fix = _words("PALMORA_add yourself to the group %1: sudo usermod -aG %1 \"$USER\", then log out and in again; or install the udev rule, which gives the logged-in user access (%2)",
                               {groupName(st.st_gid), ruleFix()});
        else
            check.fix = _words("PALMORA_joining the group %1 would not help: the node gives it no read and write access; install the udev rule, which sets the group dialout, mode 0660 and access for the logged-in user: %2",
                               {groupName(st.st_gid), ruleFix()});
        // clang-format on
    }
    return check;
}

DoctorCheck MachineDoctor::ruleCheck(const std::vector<Rule>& rules) const {
    for (const auto& rule : rules) {
        // brltty's own rules name the same ids but hand the converter to brltty; counting them
        // would report access that they do not give.
        if (lower(rule.name).find("brltty") != std::string::npos) continue;
        for (const auto& line : rule.lines) {
            const std::string l = lower(line);
            if (matchesUnitIds(line) &&
                (l.find("uaccess") != std::string::npos || l.find("group") != std::string::npos))
                return {"udev rule", true, _words("PALMORA_the unit's rule is installed: %1", {rule.path}), {}};
        }
    }
    return {"udev rule", false, _words("PALMORA_no udev rule gives access to the unit's converter (0403:6001)", {}),
            ruleFix()};
}

std::optional<std::string> MachineDoctor::modemManagerIgnores(const Converter& c,
                                                              const std::vector<Rule>& rules) const {
    if (!c.devNumber.empty()) {
        // udev keeps its record of a character device under its number, for example c188:0. The
        // mark found there is what udev decided for this very port.
        for (const std::string& line : linesOf(readSafely(at("/run/udev/data/c" + c.devNumber), kRuleFileBound)))
            if (line == "E:ID_MM_DEVICE_IGNORE=1")
                return _words("PALMORA_udev marks /dev/%1 ID_MM_DEVICE_IGNORE=1", {c.tty});
        // A record without the mark settles the question, even if a rule file sets it: a rule
        // installed after the unit was plugged in has not been applied to the port yet.
        if (fs::exists(at("/run/udev/data/c" + c.devNumber))) return std::nullopt;
    }
    // Reached only without a record, so the rules tell what udev would do once the unit is plugged
    // in.
    for (const auto& rule : rules)
        for (const auto& line : rule.lines)
            if (matchesUnitIds(line) && line.find("ID_MM_DEVICE_IGNORE}=\"1\"") != std::string::npos)
                return _words("PALMORA_the rule %1 sets ID_MM_DEVICE_IGNORE", {rule.path});
    return std::nullopt;
}

DoctorCheck MachineDoctor::modemManagerCheck(const Converter* c, const std::vector<Rule>& rules) const {
    if (!processRuns("ModemManager"))
        return {"ModemManager", true, _words("PALMORA_ModemManager is not running", {}), {}};
    if (c) {
        if (auto why = modemManagerIgnores(*c, rules))
            return {"ModemManager",
                    true,
                    _words("PALMORA_ModemManager is running and leaves the unit alone: %1", {*why}),
                    {}};
    } else {
        // A blank converter has no device number, which sends the question straight to the rules.
        // The check thus gives an answer even before a unit is connected.
        Converter none;
        if (auto why = modemManagerIgnores(none, rules))
            return {"ModemManager",
                    true,
                    _words("PALMORA_ModemManager is running and leaves the unit alone: %1", {*why}),
                    {}};
    }
    // clang-format off
    return {"ModemManager", false,
            _words("PALMORA_ModemManager is running and is not told to ignore the unit: it probes new serial ports, which disturbs the unit", {}),
            _words("PALMORA_%1 (the rule sets ID_MM_DEVICE_IGNORE); or, without a modem: sudo systemctl disable --now ModemManager", {ruleFix()})};
    // clang-format on
}

// Fails only when the program is installed and a rule in force names the unit's ids; either one
// alone passes. Rules masked by a link to /dev/null never reach this list, so the remedy given
// here makes the check pass.
DoctorCheck MachineDoctor::brlttyCheck(const std::vector<Rule>& rules) const {
    bool installed = false;
    for (const char* path : {"/usr/bin/brltty", "/bin/brltty", "/usr/sbin/brltty", "/sbin/brltty"}) {
        std::error_code ec;
        installed = installed || fs::exists(at(path), ec);
    }
    if (!installed) return {"brltty", true, _words("PALMORA_brltty is not installed", {}), {}};
    for (const auto& rule : rules) {
        const bool ofBrltty = lower(rule.name).find("brltty") != std::string::npos;
        for (const auto& line : rule.lines) {
            // In a file named after brltty the ids are enough. In any other file the line itself
            // must mention brltty, so that the unit's own rule is not blamed.
            if (matchesUnitIds(line) && (ofBrltty || lower(line).find("brltty") != std::string::npos)) {
                const std::string name = rule.name;
                // clang-format off
                return {"brltty", false,
                        _words("PALMORA_brltty is installed and its rule %1 claims 0403:6001, so it takes the unit's converter away from ftdi_sio", {rule.path}),
                        _words("PALMORA_without a braille display: sudo apt remove brltty; otherwise mask its rule: sudo ln -s /dev/null /etc/udev/rules.d/%1 && sudo udevadm control --reload-rules, then plug the unit in again", {name})};
                // clang-format on
            }
        }
    }
    return {"brltty", true, _words("PALMORA_brltty is installed, but no rule of it claims 0403:6001", {}), {}};
}

DoctorCheck MachineDoctor::inUseCheck(const Converter* c) const {
    if (!c || c->tty.empty()) return notChecked("port in use", _words("PALMORA_no serial port of the unit", {}));
    const std::string device = "/dev/" + c->tty;
    // The remedy comes with the hold, because it differs by kind: closing a program, or removing a
    // stale lock file.
    if (auto hold = portHold(device))
        return {"port in use", false, _words("PALMORA_%1 is held by %2", {device, hold->text}), hold->fix};
    return {"port in use", true, _words("PALMORA_no other program holds %1", {device}), {}};
}

DoctorCheck MachineDoctor::latencyCheck(const Converter* c) const {
    if (!c || c->tty.empty()) return notChecked("latency", _words("PALMORA_no serial port of the unit", {}));
    const auto ms = LatencyTimer::read(c->tty, _sysroot.toStdString());
    // A missing value passes, since not every driver offers this setting and its absence shows no
    // fault.
    if (!ms)
        return {
            "latency",
            true,
            _words("PALMORA_the converter has no latency_timer to read; low latency is asked for when the port opens",
                   {}),
            {}};
    const std::string text = std::to_string(*ms);
    // From here on the driver decides: 16 ms passes with ftdi_sio, as the value changes when the
    // port is opened, and fails with another driver, where nothing promises that.
    if (*ms <= 1) return {"latency", true, _words("PALMORA_latency_timer is %1 ms (low latency)", {text}), {}};
    // palmora turns on the port's low-latency mode when it opens it; ftdi_sio then uses 1 ms.
    if (c->driver == "ftdi_sio")
        return {"latency",
                true,
                // clang-format off
                _words("PALMORA_latency_timer is %1 ms while the port is closed; palmora asks for low latency when it opens the port, and ftdi_sio then uses 1 ms", {text}),
                // clang-format on
                {}};
    // clang-format off
    return {"latency", false,
            _words("PALMORA_latency_timer is %1 ms: each command may wait that long for its answer (about 16 ms instead of 5 per command at 16 ms) unless the driver grants low latency", {text}),
            _words("PALMORA_%1 (the rule sets latency_timer to 1); for now: echo 1 | sudo tee %2", {ruleFix(), LatencyTimer::sysfsPath(c->tty)})};
    // clang-format on
}

// Converters and rules are read once, so that the checks judge the same state. The order of the
// results is part of their meaning, because notChecked() refers the reader to an earlier entry.
std::vector<DoctorCheck> MachineDoctor::run(const std::optional<std::string>& port) const {
    const auto found = converters();
    const auto rules = udevRules();
    // Every check: the USB check over `seen`, the port's checks on the converter `on`.
    const auto everyCheck = [&](const std::vector<Converter>& seen, const Converter* on) -> std::vector<DoctorCheck> {
        return {
            usbCheck(seen),     driverCheck(on), permissionCheck(on), ruleCheck(rules), modemManagerCheck(on, rules),
            brlttyCheck(rules), inUseCheck(on),  latencyCheck(on)};
    };
    if (!port) return everyCheck(found, found.empty() ? nullptr : &found.front());
    // The port asked for, by the name of its node (a link such as /dev/serial/by-id/... resolved).
    std::error_code ec;
    // If the port does not exist, canonical() sets ec and the name is taken from the text as
    // given; a missing "/dev/ttyUSB7" is thus still looked for as "ttyUSB7".
    const fs::path resolved = fs::canonical(at(*port), ec);
    const std::string tty = (ec ? fs::path(*port) : resolved).filename().string();
    const auto behind = std::find_if(found.begin(), found.end(), [&tty](const Converter& c) { return c.tty == tty; });
    // The pointer leads into `found`, which outlives the call; the one-element list is a copy that
    // serves usbCheck() alone.
    if (behind != found.end()) return everyCheck({*behind}, &*behind);
    // Not on the unit's converter: what can still be told of the port itself.
    Converter other;
    // The port's name is all that permissionCheck() and inUseCheck() use. Driver and latency are
    // not judged, and modemManagerCheck() gets no converter, so it answers from the rules for the
    // unit.
    other.tty = tty;
    // clang-format off
    DoctorCheck usb{"usb", false, _words("PALMORA_no USB converter %1 is behind %2", {kUnitUsbId, *port}),
                    _words("PALMORA_name the unit's port (palmora ports marks it \"unit\"), or plug the unit in; lsusb should list %1", {kUnitUsbId})};
    // clang-format on
    const std::string elsewhere = _words("PALMORA_the port is not on the unit's converter", {});
    return {usb,
            notChecked("driver", elsewhere),
            permissionCheck(&other),
            ruleCheck(rules),
            modemManagerCheck(nullptr, rules),
            brlttyCheck(rules),
            inUseCheck(&other),
            notChecked("latency", elsewhere)};
}

}  // namespace palmora
