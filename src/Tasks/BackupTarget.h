#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "Support/Result.h"

namespace palmora {

// The file a backup (or an update's backup) writes, claimed for one run. It knows whether a file
// stood there before the run, whether this run made or replaced it, and after a failure it removes
// only the file of its own, so that an earlier backup of the user is never lost to a failed run.
// A later claim of the same path takes it over: the earlier run then leaves the file alone.
class BackupTarget {
public:
    // Whether claiming makes an empty file where none exists (the wizard shows a place that takes
    // no files at once that way) or writes nothing at all.
    enum class Placeholder { None, Create };

    // What became of the file after a failed run, for the front end to say.
    enum class AfterFailure {
        Removed,       // this run's own file is gone
        LeftAsItWas,   // a file the user had before is unchanged
        KeptBackup,    // the complete backup this run wrote stays (an update that failed later)
        Untouched,     // no file, or a later run owns the path now
        RemoveFailed,  // this run's file could not be removed
    };

    // Checks the path (TaskPreparation::checkTargetPath) and claims it.
    static Result<std::shared_ptr<BackupTarget>> claim(const QString& path,
                                                       Placeholder placeholder = Placeholder::None);

    ~BackupTarget();
    BackupTarget(const BackupTarget&) = delete;
    BackupTarget& operator=(const BackupTarget&) = delete;

    const QString& path() const { return _path; }
    // A file of the user stood at the path when it was claimed (not an empty file of an earlier claim).
    bool existedBefore() const { return _before.exists; }
    // No later claim has taken the path over.
    bool isCurrentClaim() const;
    // The file at the path was made or replaced since the claim (the placeholder does not count).
    bool writtenByThisRun() const;

    // Settles the file after a failed run. `keepWritten`: a complete backup this run wrote stays
    // (an update's backup may be the only copy of the unit's configuration); otherwise only what
    // this run made goes. An existing file of the user is never removed.
    AfterFailure settleAfterFailure(bool keepWritten);

    // The file's identity at one moment; a replacement through a temporary file changes it.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        quint64 inode = 0;
        static Stamp of(const QString& path);
        bool operator==(const Stamp&) const = default;
    };

private:
    BackupTarget(QString path, Stamp before, Stamp claimed, quint64 generation);

    QString _path;
    Stamp _before;   // before the claim: what the user had
    Stamp _claimed;  // right after the claim: the placeholder, if one was made
    quint64 _generation;
    bool _settled = false;
};

using BackupTargetPtr = std::shared_ptr<BackupTarget>;

}  // namespace palmora
