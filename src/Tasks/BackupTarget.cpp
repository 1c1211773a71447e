#include "Tasks/BackupTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <mutex>
#include <optional>

#include "Support/AppLogger.h"
#include "Tasks/TaskPreparation.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace palmora {

namespace {
// The claims of this program by path: the newest claim's number, and the empty file a claim
// made, which a later claim of the same path still counts as made by the program.
struct Claim {
    quint64 generation = 0;
    std::optional<BackupTarget::Stamp> placeholder;
};
std::mutex claimsMutex;
std::map<QString, Claim>& claims() {
    static std::map<QString, Claim> all;
    return all;
}
quint64 lastGeneration = 0;

QString keyOf(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }
}  // namespace

BackupTarget::Stamp BackupTarget::Stamp::of(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {};
    Stamp stamp{true, info.size(), info.lastModified(), 0};
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) stamp.inode = status.st_ino;
#endif
    return stamp;
}

BackupTarget::BackupTarget(QString path, Stamp before, Stamp claimed, quint64 generation)
    : _path(std::move(path)), _before(std::move(before)), _claimed(std::move(claimed)), _generation(generation) {}

BackupTarget::~BackupTarget() = default;

Result<std::shared_ptr<BackupTarget>> BackupTarget::claim(const QString& path, Placeholder placeholder) {
    auto usable = TaskPreparation::checkTargetPath(path);
    if (!usable.ok()) return usable.error();
    const QString key = keyOf(path);
    std::lock_guard lock(claimsMutex);
    Stamp before = Stamp::of(path);
    auto earlier = claims().find(key);
    std::optional<Stamp> made;
    if (before.exists && earlier != claims().end() && earlier->second.placeholder == before) {
        // The untouched empty file of an earlier claim is still the program's, not the user's.
        made = before;
        before = {};
    }
    if (placeholder == Placeholder::Create && !before.exists && !made) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return TaskInputError::make(TaskInputError::Case::PathNotWritable, path);
        file.close();
        made = Stamp::of(path);
    }
    const Stamp claimed = Stamp::of(path);
    const quint64 generation = ++lastGeneration;
    claims()[key] = {generation, made};
    return std::shared_ptr<BackupTarget>(new BackupTarget(path, before, claimed, generation));
}

bool BackupTarget::isCurrentClaim() const {
    std::lock_guard lock(claimsMutex);
    auto found = claims().find(keyOf(_path));
    return found != claims().end() && found->second.generation == _generation;
}

bool BackupTarget::writtenByThisRun() const {
    const Stamp now = Stamp::of(_path);
    return now.exists && !(now == _claimed);
}

BackupTarget::AfterFailure BackupTarget::settleAfterFailure(bool keepWritten) {
    if (_settled) return AfterFailure::Untouched;
    _settled = true;
    {
        std::lock_guard lock(claimsMutex);
        auto found = claims().find(keyOf(_path));
        // A later run owns the path: whatever stands there is its business.
        if (found == claims().end() || found->second.generation != _generation) return AfterFailure::Untouched;
        claims().erase(found);
    }
    const Stamp now = Stamp::of(_path);
    if (!now.exists) return AfterFailure::Untouched;
    const bool written = !(now == _claimed);
    // A path that held a file before the run is never emptied: at worst it holds this run's backup.
    if (_before.exists) return now == _before ? AfterFailure::LeftAsItWas : AfterFailure::KeptBackup;
    if (written && keepWritten) return AfterFailure::KeptBackup;
    QFile file(_path);
    if (!file.remove()) {
        LOG_ERROR("Error by deleting file:" + _path.toStdString() + " " + file.errorString().toStdString());
        return AfterFailure::RemoveFailed;
    }
    return AfterFailure::Removed;
}

}  // namespace palmora
