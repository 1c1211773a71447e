#include "Support/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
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
    const QString clean = QDir::cleanPath(home);
    if (clean == QLatin1String("/")) return false;
    return QFileInfo(clean).isDir();
}

const char* variableOf(UserFolders::Kind kind) {
    return kind == UserFolders::Kind::State ? "XDG_STATE_HOME" : "XDG_DATA_HOME";
}
}  // namespace

QString UserFolders::baseFolder(Kind kind, const Sources& sources) {
    // XDG base directories: a relative value is to be ignored.
    if (!sources.xdg.isEmpty() && !QDir::isRelativePath(sources.xdg)) return QDir::cleanPath(sources.xdg);
    QString home = sources.home;
    if (!usableHome(home)) home = sources.accountHome ? sources.accountHome() : QString();
    if (!usableHome(home)) return {};
    const QString below = kind == Kind::State ? QStringLiteral("/.local/state") : QStringLiteral("/.local/share");
    return QDir::cleanPath(home) + below;
}

QString UserFolders::baseFolder(Kind kind) {
    QString folder = baseFolder(
        kind, Sources{qEnvironmentVariable(variableOf(kind)), qEnvironmentVariable("HOME"), &UserFolders::accountHome});
    if (folder.isEmpty()) {
        static std::atomic<bool> toldState{false};
        static std::atomic<bool> toldData{false};
        std::atomic<bool>& told = kind == Kind::State ? toldState : toldData;
        if (!told.exchange(true)) {
            const std::string notKept = kind == Kind::State
                                            ? "the log file, the update journal and the last task's result are"
                                            : "the backup catalogue is";
            LOG_WARNING(std::string("No home folder is known (HOME is unset or no folder, the account has none) and ") +
                        variableOf(kind) + " is unset: " + notKept + " not kept");
        }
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
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error != ERANGE) break;
        buffer.resize(buffer.size() * 4);
    }
    if (!found || !found->pw_dir) return {};
    return pathFromNative(QByteArray(found->pw_dir));
}

}  // namespace palmora
