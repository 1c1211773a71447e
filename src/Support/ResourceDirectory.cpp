/*
 * Works out the product data folder anew on each path() call by walking a chain of candidates and
 * returning the first that applies. The explicit directory is the one piece of shared state,
 * written by set() and read by path() under the same mutex. The two executable-based candidates
 * come from one helper, which falls back to the working directory when the binary cannot be
 * located.
 */
#include "Support/ResourceDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <mutex>

namespace palmora {

namespace {
std::mutex& pathMutex() {
    static std::mutex m;
    return m;
}
QString& explicitPath() {
    static QString path;
    return path;
}

QString executableDirectory() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // Without an application object (early start-up, tools) the kernel still knows the binary.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    // Resolving the link yields an empty string when its target no longer exists, hence the check
    // below.
    const QString target = exe.canonicalFilePath();
    return target.isEmpty() ? QDir::currentPath() : QFileInfo(target).absolutePath();
}
}  // namespace

void ResourceDirectory::set(const QString& path) {
    std::lock_guard lock(pathMutex());
    explicitPath() = path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void ResourceDirectory::reset() { set(QString()); }

QString ResourceDirectory::path() {
    {
        // The returned copy is made while the lock is held; the environment and file system are
        // consulted after it is released.
        std::lock_guard lock(pathMutex());
        if (!explicitPath().isEmpty()) return explicitPath();
    }
    const QString fromEnvironment = qEnvironmentVariable(kEnvironmentVariable);
    if (!fromEnvironment.isEmpty()) return QDir::cleanPath(QFileInfo(fromEnvironment).absoluteFilePath());
    QString beside = besideExecutable();
    if (QFileInfo(beside).isDir()) return beside;
    // Installed: <prefix>/bin/palmora reads <prefix>/share/palmora-tool, wherever the prefix was moved.
    QString installed = underPrefix();
    if (QFileInfo(installed).isDir()) return installed;
    return beside;
}

QString ResourceDirectory::underPrefix() {
    // A binary in /opt/x/bin gives /opt/x/share/palmora-tool.
    return QDir::cleanPath(executableDirectory() + QStringLiteral("/../share/palmora-tool"));
}

QString ResourceDirectory::besideExecutable() {
    return QDir::cleanPath(executableDirectory() + QStringLiteral("/resources"));
}

}  // namespace palmora
