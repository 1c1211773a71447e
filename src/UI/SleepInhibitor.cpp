/*
 * Asks logind over the system bus for a lock and holds it by keeping a descriptor open. _fd is the
 * whole state: -1 means nothing is held. A failed request is logged and leaves it at -1, so a
 * later acquire tries again.
 */
#include "UI/SleepInhibitor.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>

#include "Support/AppLogger.h"

namespace palmora {

SleepInhibitor::~SleepInhibitor() { release(); }

void SleepInhibitor::acquire(const char* why) {
    // A second call while the lock is held keeps the first one's reason.
    if (_fd >= 0) return;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        LOG_INFO("No system bus: sleep is not inhibited while writing");
        return;
    }
    QDBusInterface manager(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                           QStringLiteral("org.freedesktop.login1.Manager"), bus);
    if (!manager.isValid()) {
        LOG_INFO("No logind: sleep is not inhibited while writing");
        return;
    }
    QDBusReply<QDBusUnixFileDescriptor> reply =
        manager.call(QStringLiteral("Inhibit"), QStringLiteral("sleep:shutdown"), QStringLiteral("palmora-config"),
                     QString::fromUtf8(why), QStringLiteral("block"));
    if (!reply.isValid()) {
        LOG_WARNING("Sleep can not be inhibited: " + reply.error().message().toStdString());
        return;
    }
    // The reply's descriptor closes with it: keep a copy of our own.
    _fd = ::dup(reply.value().fileDescriptor());
    if (_fd >= 0) LOG_INFO("Sleep and shutdown inhibited while writing");
}

void SleepInhibitor::release() {
    if (_fd < 0) return;
    ::close(_fd);
    // Reset so that a second release, such as the destructor's, cannot close a number the system
    // has since given to another file.
    _fd = -1;
    LOG_INFO("Sleep and shutdown no longer inhibited");
}

}  // namespace palmora
