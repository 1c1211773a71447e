/*
 * Picks the per-user base folder for a kind of file and returns an empty string rather than
 * guessing. The one-argument baseFolder() gathers the environment values and passes them with
 * accountHome() to the two-argument form, which decides from its Sources alone and so can be
 * driven without touching the real environment.
 */
#include "Support/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <array>
#include <atomic>
#include <cerrno>
#include <vector>

#include "Support/AppLogger.h"
#include "Support/NativePath.h"

namespace palmora {

namespace {
// A home the tool may make its folders in: absolute, not the root, and there already (a home
// is never made here: it may be an unmounted one, or "/nonexistent").
bool usableHome(const QString& home) {
    if (home.isEmpty() || QDir::isRelativePath(home)) return false;
    // Cleaned before the comparison so that spellings such as "/tmp/.." are recognised as the root
    // too.
    const QString clean = QDir::cleanPath(home);
    if (clean == QLatin1String("/")) return false;
    return QFileInfo(clean).isDir();
}

const char* variableOf(UserFolders::Kind kind) {
    switch (kind) {
        case UserFolders::Kind::State:
            return "XDG_STATE_HOME";
        case UserFolders::Kind::Data:
            return "XDG_DATA_HOME";
        // Config leaves the switch for the final return, which also covers a value outside the
        // enum.
        case UserFolders::Kind::Config:
            break;
    }
    return "XDG_CONFIG_HOME";
}

const char* belowHome(UserFolders::Kind kind) {
    switch (kind) {
        case UserFolders::Kind::State:
            return "/.local/state";
        case UserFolders::Kind::Data:
            return "/.local/share";
        case UserFolders::Kind::Config:
            break;
    }
    return "/.config";
}

const char* notKept(UserFolders::Kind kind) {
    switch (kind) {
        case UserFolders::Kind::State:
            return "the log file, the update journal and the last task's result are";
        case UserFolders::Kind::Data:
            return "the backup catalogue is";
        case UserFolders::Kind::Config:
            break;
    }
    return "the settings are";
}
}  // namespace

QString UserFolders::baseFolder(Kind kind, const Sources& sources) {
    // XDG base directories: a relative value is to be ignored.
    if (!sources.xdg.isEmpty() && !QDir::isRelativePath(sources.xdg)) return QDir::cleanPath(sources.xdg);
    QString home = sources.home;
    // The password database is asked only when HOME is unusable; an unset function gives an empty
    // home, which the next check refuses.
    if (!usableHome(home)) home = sources.accountHome ? sources.accountHome() : QString();
    if (!usableHome(home)) return {};
    return QDir::cleanPath(home) + QLatin1String(belowHome(kind));
}

QString UserFolders::baseFolder(Kind kind) {
    QString folder = baseFolder(
        kind, Sources{qEnvironmentVariable(variableOf(kind)), qEnvironmentVariable("HOME"), &UserFolders::accountHome});
    if (folder.isEmpty()) {
        static std::array<std::atomic<bool>, 3> told{};
        // exchange() returns the earlier value, so of several threads finding no folder just one
        // logs per kind. The enum value is the index: a fourth Kind needs a larger array, or at()
        // throws.
        if (!told.at(static_cast<size_t>(kind)).exchange(true))
            LOG_WARNING(std::string("No home folder is known (HOME names none, nor does the account) and ") +
                        variableOf(kind) + " is not set: " + notKept(kind) + " not kept");
    }
    return folder;
}

QString UserFolders::accountHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    // A large entry (a directory service) says so with ERANGE: a bounded number of larger tries.
    for (int tries = 0; tries < 6; ++tries) {
        // The strings in entry point into buffer, so pw_dir has to be copied out before buffer
        // goes. found stays null when the call fails or the account has no entry.
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error != ERANGE) break;
        // Starting from 1024 bytes, the sixth and last try has 1024 * 4^5 = 1048576 bytes.
        buffer.resize(buffer.size() * 4);
    }
    if (!found || !found->pw_dir) return {};
    return pathFromNative(QByteArray(found->pw_dir));
}

}  // namespace palmora
