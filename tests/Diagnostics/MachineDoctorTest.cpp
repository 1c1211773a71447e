/*
 * Builds a small imitation of a Linux machine below a temporary root and runs MachineDoctor
 * against it. FakeMachine starts out in order, a test then breaks or changes something in the tree
 * or in the identity, and run() returns the list of checks to compare. Because run() makes a new
 * MachineDoctor each time, a test can alter the machine between runs and see the difference. A
 * table of Breakage rows ties a fault to the check that must fail, and the remaining tests cover
 * rule precedence, a missing unit, latency, named ports and hostile files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "Diagnostics/MachineDoctor.h"

using namespace palmora;

namespace {

// A machine with the unit plugged in and everything in place, written below a temporary root:
// /sys with the converter, its ftdi_sio interface and ttyUSB0, /dev/ttyUSB0, the udev rule,
// ModemManager running and told to ignore the port, brltty installed without a claiming rule.
class FakeMachine {
public:
    // The ASSERT macros return from the enclosing function and so cannot stand in a constructor,
    // which is why they sit in the void helpers write and link.
    FakeMachine() {
        const QString usb = "/sys/bus/usb/devices/1-2";
        write(usb + "/idVendor", "0403\n");
        write(usb + "/idProduct", "6001\n");
        write(usb + "/serial", "A50285BI\n");
        dir("/sys/bus/ftdi_sio");
        link("/sys/bus/ftdi_sio", usb + "/1-2:1.0/driver");
        // The number pair 188:0 links the port to its udev record, which is written below as
        // /run/udev/data/c188:0. Changing one without the other would disconnect the two.
        write(usb + "/1-2:1.0/ttyUSB0/tty/ttyUSB0/dev", "188:0\n");
        write("/sys/bus/usb-serial/devices/ttyUSB0/latency_timer", "1\n");
        write("/dev/ttyUSB0", "");
        // Set explicitly, since the mode of a newly created file depends on the umask of whoever
        // runs the tests.
        chmod("/dev/ttyUSB0", 0660);
        write("/etc/udev/rules.d/60-palmora.rules",
              "# the unit\nSUBSYSTEM==\"tty\", ATTRS{idVendor}==\"0403\", ATTRS{idProduct}==\"6001\", "
              "MODE=\"0660\", GROUP=\"dialout\", TAG+=\"uaccess\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"\n");
        // Holds the properties udev has applied to the device, as distinct from the rule file,
        // which says what it should apply. The ModemManager fault changes this record and leaves
        // the rule as it is.
        write("/run/udev/data/c188:0", "E:ID_VENDOR_ID=0403\nE:ID_MM_DEVICE_IGNORE=1\n");
        write("/proc/612/comm", "ModemManager\n");
        write("/usr/bin/brltty", "");
        // A brltty rule for another converter, 1a86:7523, so that the mere presence of brltty and
        // its rules is not taken for a claim on the unit.
        write("/usr/lib/udev/rules.d/85-brltty.rules",
              "ENV{PRODUCT}==\"1a86/7523/*\", ENV{BRLTTY_BRAILLE_DRIVER}=\"bm\", GOTO=\"brltty_usb_run\"\n");
        // The node belongs to whoever runs the tests, so its owner and group are read back from
        // the file system. This must come after the node has been created.
        struct stat st {};
        ::stat(path("/dev/ttyUSB0").toLocal8Bit().constData(), &st);
        identity.uid = st.st_uid + 4242;  // not the owner: the group decides
        identity.groups = {st.st_gid};
        identity.userName = "tech";
    }

    QString path(const QString& p) const { return root.path() + p; }
    // Creates missing parent folders and replaces existing content, so a test can overwrite a file
    // from the constructor with a faulty one.
    void write(const QString& p, const QByteArray& text) {
        QDir().mkpath(QFileInfo(path(p)).absolutePath());
        QFile f(path(p));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    void dir(const QString& p) { QDir().mkpath(path(p)); }
    // The target is placed below the temporary root as well. Tests that need a link to a real
    // device, or one holding a bare /dev path, call ::symlink themselves.
    void link(const QString& target, const QString& p) {
        QDir().mkpath(QFileInfo(path(p)).absolutePath());
        ASSERT_EQ(::symlink(path(target).toLocal8Bit().constData(), path(p).toLocal8Bit().constData()), 0);
    }
    // isDir() follows links, so the link test is needed: removing the driver link must delete the
    // link and leave the driver's folder alone.
    void remove(const QString& p) {
        QFileInfo info(path(p));
        if (info.isDir() && !info.isSymLink())
            QDir(path(p)).removeRecursively();
        else
            QFile::remove(path(p));
    }
    // The :: is required, because the member's own name hides the system call inside the class.
    void chmod(const QString& p, mode_t mode) { ::chmod(path(p).toLocal8Bit().constData(), mode); }

    std::vector<DoctorCheck> run(const std::optional<std::string>& port = std::nullopt,
                                 MachineDoctor::Words words = {}) const {
        return MachineDoctor(root.path(), identity, std::move(words)).run(port);
    }

    QTemporaryDir root;
    DoctorIdentity identity;
};

// The pointer leads into the vector passed in. Tests that keep it hold the checks in a variable
// first; a temporary from run() serves just within a single expression.
const DoctorCheck* find(const std::vector<DoctorCheck>& checks, const std::string& name) {
    for (const auto& c : checks)
        if (c.name == name) return &c;
    return nullptr;
}

// The baseline for the fault table: a fault's effect can be told apart because the untouched
// machine passes. A check that passes still explains itself in its detail but offers no fix.
TEST(MachineDoctorTest, AMachineInOrderPassesEveryCheck) {
    FakeMachine machine;
    const auto checks = machine.run();
    ASSERT_EQ(checks.size(), 8u);
    for (const auto& c : checks) {
        EXPECT_TRUE(c.ok) << c.name << ": " << c.detail;
        EXPECT_TRUE(c.fix.empty()) << c.name;
        EXPECT_FALSE(c.detail.empty()) << c.name;
    }
    EXPECT_NE(find(checks, "usb")->detail.find("A50285BI"), std::string::npos);
    EXPECT_NE(find(checks, "permissions")->detail.find("mode 0660"), std::string::npos);
}

// One way to damage a machine that is otherwise in order. The two words are matched as substrings,
// so the rest of the wording may change freely.
struct Breakage {
    const char* what;
    const char* failingCheck;
    std::function<void(FakeMachine&)> apply;
    const char* detailWord;  // the detail names the cause
    const char* fixWord;     // and the fix says what to do
};

class MachineDoctorBreakageTest : public ::testing::TestWithParam<Breakage> {};

// Runs the doctor twice on the same broken machine: first with the default words, to compare the
// findings, then with marked words, to find text that bypasses them.
TEST_P(MachineDoctorBreakageTest, EachFaultFailsItsCheckWithAFix) {
    const Breakage& b = GetParam();
    FakeMachine machine;
    b.apply(machine);
    const auto checks = machine.run();
    const DoctorCheck* check = find(checks, b.failingCheck);
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->ok) << check->detail;
    EXPECT_NE(check->detail.find(b.detailWord), std::string::npos) << check->detail;
    EXPECT_NE(check->fix.find(b.fixWord), std::string::npos) << check->fix;
    // Only this check (and those that depend on it) fail.
    for (const auto& c : checks) {
        // rfind with position 0 matches at the very start of the text and nowhere else. With the
        // unit unplugged, for example, the driver and latency checks also fail, but their details
        // begin with "not checked" and are excused here.
        if (c.name != b.failingCheck && c.detail.rfind("not checked", 0) != 0) {
            EXPECT_TRUE(c.ok) << b.what << " also failed " << c.name << ": " << c.detail;
        }
    }
    // Every sentence of the findings comes from the front end's words, so that it can translate
    // them: marked words leave nothing outside their marks.
    const auto marked = [](const char* key, std::initializer_list<std::string>) {
        // Brackets the key between two control characters and drops the arguments, so whatever
        // remains outside a pair of marks was not supplied by the words.
        return "\x01" + std::string(key) + "\x02";
    };
    // The opening mark raises the depth before the test and the closing mark lowers it after, so
    // the marks count as inside and nested pairs work. The text "\x01a\x02; \x01b\x02" leaves ";
    // ", which would fail the comparison.
    const auto outsideMarks = [](const std::string& text) {
        std::string outside;
        int depth = 0;
        for (char c : text) {
            if (c == '\x01') ++depth;
            if (depth == 0) outside += c;
            if (c == '\x02') --depth;
        }
        return outside;
    };
    // Goes through the passing checks too, since their details are shown to the user as well.
    for (const auto& c : machine.run(std::nullopt, marked)) {
        EXPECT_EQ(outsideMarks(c.detail), "") << c.name << ": " << c.detail;
        EXPECT_EQ(outsideMarks(c.fix), "") << c.name << ": " << c.fix;
    }
}

// Several faults share a check because the cause decides the advice. A user outside the group is
// told to join it, for instance, while a group without write access calls for the udev rule.
INSTANTIATE_TEST_SUITE_P(
    Faults, MachineDoctorBreakageTest,
    ::testing::Values(
        Breakage{"unit unplugged", "usb", [](FakeMachine& m) { m.remove("/sys/bus/usb/devices/1-2"); }, "0403:6001",
                 "cable"},
        Breakage{"no driver", "driver", [](FakeMachine& m) { m.remove("/sys/bus/usb/devices/1-2/1-2:1.0/driver"); },
                 "no driver", "modprobe ftdi_sio"},
        Breakage{"no tty made", "driver", [](FakeMachine& m) { m.remove("/sys/bus/usb/devices/1-2/1-2:1.0/ttyUSB0"); },
                 "no serial port", "plug it in again"},
        Breakage{"not in the group", "permissions", [](FakeMachine& m) { m.identity.groups = {}; }, "may not open",
                 "usermod -aG"},
        Breakage{"group lacks write", "permissions", [](FakeMachine& m) { m.chmod("/dev/ttyUSB0", 0640); },
                 "may not open", "udev rule"},
        // As a node without the rule is made (root:root 0600): joining its group would not help.
        Breakage{"owner only", "permissions",
                 [](FakeMachine& m) {
                     // Neither the owner's nor the group's bits help this identity. In the row for
                     // the missing group the mode stays 0660, and there usermod is the right fix.
                     m.chmod("/dev/ttyUSB0", 0600);
                     m.identity.groups = {};
                 },
                 "mode 0600", "would not help"},
        Breakage{"no rule", "udev rule", [](FakeMachine& m) { m.remove("/etc/udev/rules.d/60-palmora.rules"); },
                 "no udev rule", "udevadm control --reload-rules"},
        Breakage{"ModemManager not told", "ModemManager",
                 [](FakeMachine& m) { m.write("/run/udev/data/c188:0", "E:ID_VENDOR_ID=0403\n"); }, "not told",
                 "ID_MM_DEVICE_IGNORE"},
        Breakage{"brltty claims the converter", "brltty",
                 [](FakeMachine& m) {
                     m.write("/usr/lib/udev/rules.d/85-brltty.rules",
                             "# FTDI\nENV{PRODUCT}==\"403/6001/*\", ATTRS{idVendor}==\"0403\", "
                             "ATTRS{idProduct}==\"6001\", ENV{BRLTTY_BRAILLE_DRIVER}=\"bm\"\n");
                 },
                 "85-brltty.rules", "/dev/null /etc/udev/rules.d/85-brltty.rules"},
        // The form Debian's brltty ships: the PRODUCT property, ids without leading zeros.
        Breakage{"brltty by PRODUCT", "brltty",
                 [](FakeMachine& m) {
                     // Matches by PRODUCT alone, where the vendor 0403 is written 403. A search
                     // for the four-digit ids in ATTRS would miss this claim.
                     m.write("/usr/lib/udev/rules.d/85-brltty.rules",
                             "ENV{PRODUCT}==\"403/6001/*\", ATTRS{manufacturer}==\"FTDI\", "
                             "ENV{BRLTTY_BRAILLE_DRIVER}=\"bm\", GOTO=\"brltty_usb_run\"\n");
                 },
                 "claims 0403:6001", "sudo ln -s /dev/null /etc/udev/rules.d/85-brltty.rules"},
        Breakage{"another program holds it", "port in use",
                 [](FakeMachine& m) {
                     m.write("/proc/4711/comm", "minicom\n");
                     m.dir("/proc/4711/fd");
                     // The link holds the plain path /dev/ttyUSB0 without the temporary root, as a
                     // link under /proc would read on a real machine. The link helper would add
                     // the root.
                     ASSERT_EQ(::symlink("/dev/ttyUSB0", m.path("/proc/4711/fd/3").toLocal8Bit().constData()), 0);
                 },
                 "process 4711 (minicom)", "close minicom and try again; if it does not end: kill 4711"},
        Breakage{"a lock file", "port in use",
                 [](FakeMachine& m) {
                     // The comm file makes process 815 exist in this tree, so the lock has a
                     // living owner that the fix can name.
                     m.write("/proc/815/comm", "cu\n");
                     // The pid is padded with leading spaces, which must not keep it from being
                     // read as a number.
                     m.write("/run/lock/LCK..ttyUSB0", "       815\n");
                 },
                 "process 815 (cu), lock file /run/lock/LCK..ttyUSB0", "kill 815"},
        // Qt's serial port (this tool too) writes the pid, the program and the host on lines of their own.
        Breakage{"a lock file of several lines", "port in use",
                 [](FakeMachine& m) {
                     // The lines after the pid must not spoil its reading. The next row writes the
                     // same lock without a /proc/815, and that absence is what makes it stale.
                     m.write("/proc/815/comm", "palmora-config\n");
                     m.write("/run/lock/LCK..ttyUSB0", "815\npalmora-config\nbench-pc\n");
                 },
                 "process 815 (palmora-config)", "close palmora-config and try again"},
        Breakage{"a stale lock file", "port in use",
                 [](FakeMachine& m) { m.write("/run/lock/LCK..ttyUSB0", "815\npalmora-config\nbench-pc\n"); },
                 "stale lock file /run/lock/LCK..ttyUSB0", "sudo rm /run/lock/LCK..ttyUSB0"}),
    [](const auto& info) {
        // Test names take no spaces or punctuation, so "no driver" becomes no_driver. The cast
        // matters because isalnum is undefined for negative char values.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(MachineDoctorTest, RulesFollowUdevPrecedenceAndMasking) {
    FakeMachine machine;
    machine.write("/usr/lib/udev/rules.d/85-brltty.rules",
                  "ATTRS{idVendor}==\"0403\", ATTRS{idProduct}==\"6001\", ENV{BRLTTY_BRAILLE_DRIVER}=\"bm\"\n");
    // Shows first that the rule counts as a claim; without this the pass after masking would prove
    // nothing.
    EXPECT_FALSE(find(machine.run(), "brltty")->ok);
    // The user masked it as the fix says: a link to /dev/null of the same name in /etc.
    ASSERT_EQ(::symlink("/dev/null", machine.path("/etc/udev/rules.d/85-brltty.rules").toLocal8Bit().constData()), 0);
    // A file in /etc/udev/rules.d replaces the one of the same name in /usr/lib/udev/rules.d, and
    // a link to /dev/null leaves no rules at all.
    EXPECT_TRUE(find(machine.run(), "brltty")->ok);
    // A rule that is only a comment gives nobody access.
    machine.write("/etc/udev/rules.d/60-palmora.rules",
                  "# ATTRS{idVendor}==\"0403\", ATTRS{idProduct}==\"6001\", TAG+=\"uaccess\"\n");
    // The comment contains both ids and the uaccess tag, so a plain search through the file's text
    // would wrongly pass.
    EXPECT_FALSE(find(machine.run(), "udev rule")->ok);
}

// Four checks need a port and must report that they were skipped, as failures with a reason. The
// udev rule check can still run, and the ModemManager check passes because that program is no
// longer running.
TEST(MachineDoctorTest, WithoutAUnitThePortChecksSayWhyTheyDidNotRun) {
    FakeMachine machine;
    machine.remove("/sys/bus/usb/devices/1-2");
    machine.remove("/proc/612");  // ModemManager stopped
    const auto checks = machine.run();
    for (const char* name : {"driver", "permissions", "port in use", "latency"}) {
        const DoctorCheck* c = find(checks, name);
        EXPECT_FALSE(c->ok);
        EXPECT_EQ(c->detail.rfind("not checked", 0), 0u) << c->detail;
    }
    EXPECT_TRUE(find(checks, "udev rule")->ok);
    EXPECT_TRUE(find(checks, "ModemManager")->ok);
}

TEST(MachineDoctorTest, TheLatencyCheckSaysWhatThePortWillGet) {
    FakeMachine machine;
    machine.write("/sys/bus/usb-serial/devices/ttyUSB0/latency_timer", "16\n");
    // ftdi_sio uses 1 ms once palmora turns on low latency at the open.
    const auto first = machine.run();
    // Passes although the timer file says 16, because the value expected after the port is opened
    // is what counts.
    const DoctorCheck* granted = find(first, "latency");
    EXPECT_TRUE(granted->ok) << granted->detail;
    EXPECT_NE(granted->detail.find("ftdi_sio then uses 1 ms"), std::string::npos) << granted->detail;
    // Another driver gives no such promise.
    machine.remove("/sys/bus/usb/devices/1-2/1-2:1.0/driver");
    machine.dir("/sys/bus/other_serial");
    // symlink refuses a path that already exists, which is why the ftdi_sio link is removed
    // beforehand.
    machine.link("/sys/bus/other_serial", "/sys/bus/usb/devices/1-2/1-2:1.0/driver");
    const auto second = machine.run();
    // The timer file still says 16. Under a driver other than ftdi_sio that value stands, so the
    // check fails and the fix writes 1 by hand.
    const DoctorCheck* slow = find(second, "latency");
    EXPECT_FALSE(slow->ok);
    EXPECT_NE(slow->fix.find("echo 1 | sudo tee /sys/bus/usb-serial/devices/ttyUSB0/latency_timer"), std::string::npos);
}

TEST(MachineDoctorTest, APortNamedIsThePortChecked) {
    FakeMachine machine;
    // A second converter, without a port of its own.
    machine.write("/sys/bus/usb/devices/1-3/idVendor", "0403\n");
    // Same ids as the first converter, so the ids alone cannot tell which of the two is meant; the
    // port has to decide. The serial in the detail shows which one was chosen.
    machine.write("/sys/bus/usb/devices/1-3/idProduct", "6001\n");
    machine.write("/sys/bus/usb/devices/1-3/serial", "B1\n");
    const auto own = machine.run(std::string("/dev/ttyUSB0"));
    EXPECT_NE(find(own, "usb")->detail.find("A50285BI"), std::string::npos);
    EXPECT_TRUE(find(own, "driver")->ok);
    // A port that is not on the unit's converter: said so, and its node still checked.
    machine.write("/dev/ttyS0", "");
    // Mode 0600 and an empty group list make this node unusable for the identity, so the
    // permissions check has something to report about /dev/ttyS0 itself.
    machine.chmod("/dev/ttyS0", 0600);
    machine.identity.groups = {};
    const auto other = machine.run(std::string("/dev/ttyS0"));
    EXPECT_FALSE(find(other, "usb")->ok);
    EXPECT_NE(find(other, "usb")->detail.find("behind /dev/ttyS0"), std::string::npos);
    EXPECT_NE(find(other, "permissions")->detail.find("/dev/ttyS0"), std::string::npos);
    EXPECT_FALSE(find(other, "permissions")->ok);
}

// Reading a FIFO without a writer never returns, and /dev/zero never ends. The run has to finish
// within bounded time and memory and still judge the genuine files correctly.
TEST(MachineDoctorTest, PlantedFilesNeitherHangNorGrowTheDoctor) {
    FakeMachine machine;
    // /run/lock is world-writable: a FIFO there would block a plain open for ever.
    machine.dir("/run/lock");
    ASSERT_EQ(::mkfifo(machine.path("/run/lock/LCK..ttyUSB0").toLocal8Bit().constData(), 0644), 0);
    // A rule file and an attribute that are endless devices.
    ASSERT_EQ(::symlink("/dev/zero", machine.path("/etc/udev/rules.d/99-zero.rules").toLocal8Bit().constData()), 0);
    // The regular file has to go first, since symlink does not replace an existing path.
    machine.remove("/proc/612/comm");
    ASSERT_EQ(::symlink("/dev/zero", machine.path("/proc/612/comm").toLocal8Bit().constData()), 0);
    const auto checks = machine.run();
    // A lock file that cannot be read as one still fails the check; it is not ignored.
    EXPECT_FALSE(find(checks, "port in use")->ok);
    // The genuine rule must still be found with the endless 99-zero.rules lying beside it.
    EXPECT_TRUE(find(checks, "udev rule")->ok);
    EXPECT_TRUE(find(checks, "ModemManager")->ok) << "a /dev/zero comm names no ModemManager";
}

}  // namespace
