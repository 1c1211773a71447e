/*
 * Resolves a tty's sysfs link to its real folder and climbs from there to the USB device, whose
 * attributes are read as small text files. An empty folder path carries "no USB device" through to
 * an absent attribute.
 */
#include "USB/Device/SysfsUsbDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace palmora::SysfsUsbDevice {

QString folderOf(const std::string& sysfsRoot, const std::string& ttyName) {
    if (ttyName.empty() || ttyName.find('/') != std::string::npos || ttyName == "." || ttyName == "..") return {};
    const QString root = QString::fromStdString(sysfsRoot);
    // Resolved like the device path below, since the prefix test compares text and would fail if
    // the root were reached through a symlink.
    const QString rootPath = QFileInfo(root).canonicalFilePath();
    if (rootPath.isEmpty()) return {};
    QString path = QFileInfo(root + "/class/tty/" + QString::fromStdString(ttyName) + "/device").canonicalFilePath();
    // Upwards through the parents, never out of sysfs.
    while (!path.isEmpty() && path.startsWith(rootPath + "/")) {
        const QDir dir(path);
        // An interface folder such as 1-2:1.0 lacks these files, so the climb goes on to its
        // parent 1-2.
        if (dir.exists(QStringLiteral("idVendor")) && dir.exists(QStringLiteral("devnum"))) return path;
        path = QFileInfo(path).path();
    }
    return {};
}

std::optional<QString> attribute(const QString& folder, const char* name) {
    if (folder.isEmpty()) return std::nullopt;
    QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QString text = QString::fromUtf8(file.read(256)).trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

std::optional<QString> serialNumberOf(const std::string& sysfsRoot, const std::string& ttyName) {
    return attribute(folderOf(sysfsRoot, ttyName), "serial");
}

}  // namespace palmora::SysfsUsbDevice
