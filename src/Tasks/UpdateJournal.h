#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "Support/Result.h"
#include "USB/Device/Api/Hardware/VersionInfo.h"

class QIODevice;

namespace palmora {

// One update as the journal tells it: what was known before the firmware phase, the steps it
// completed, and how it ended (nothing when it never ended: cut cable, crash, forced stop).
struct UpdateRecord {
    QString id;
    QDateTime started;
    QString port;
    QString serial;  // the USB serial number of the unit's converter; empty when it has none
    std::optional<VersionInfo> version;
    QString backupFile;  // absolute path of the kept backup
    QString backupHash;  // its hash line
    int64_t layout = 0;  // the layout version the backup was read with
    QString imageFile;   // absolute path of the firmware image
    QString imageHash;   // SHA-1 of the image file, upper-case hexadecimal
    std::vector<QString> steps;
    std::optional<bool> endedOk;
    QString error;

    bool finished() const { return endedOk.value_or(false); }
    bool operator==(const UpdateRecord&) const = default;
};

// The update journal: append-only JSON Lines, one line per event ("begin", "step", "end"), each
// naming its update by id. Lets an update that was interrupted in its firmware phase be finished
// later. A damaged line is skipped with a warning. An update does not start without a journal it
// can write (proveWritable); a line that fails later is logged and never fails the task.
class UpdateJournal {
public:
    explicit UpdateJournal(QString path = defaultPath());

    // $XDG_STATE_HOME/palmora-tool/updates.jsonl, ~/.local/state when the variable is unset; empty
    // when no folder is known (UserFolders): then nothing is kept and nothing fails.
    static QString defaultPath();
    const QString& path() const { return _path; }

    // Shows that lines can be appended: makes the folder (private) and opens the journal for
    // appending, creating it empty. FileSystemError.WriteFailed naming the journal otherwise.
    VoidResult proveWritable() const;

    // Writes the begin line, on the disk when it returns; gives the record its id and start time.
    VoidResult begin(UpdateRecord& record) const;
    VoidResult step(const QString& id, const QString& step) const;
    VoidResult end(const QString& id, bool ok, const QString& error = {}) const;

    // A journal holds a few hundred bytes per update; beyond this the rest is skipped with a warning.
    static constexpr qint64 kMaximumJournalSize = 16LL * 1024 * 1024;

    struct Listing {
        std::vector<UpdateRecord> records;  // in the order begun, oldest first
        std::vector<int> skippedLines;      // line numbers (from 1) that could not be read
        // Why the file, or what lies past the bound, was not read (also logged as a warning).
        std::optional<std::string> problem;
    };
    Listing load() const;
    // Reads the journal's lines from an open device as load reads the file; `source` names them
    // in warnings.
    static Listing parse(QIODevice& lines, const QString& source);

    // The lines the journal writes, each ending in a newline.
    static QByteArray beginLine(const UpdateRecord& record);
    static QByteArray stepLine(const QString& id, const QString& step, const QDateTime& time);
    static QByteArray endLine(const QString& id, bool ok, const QString& error, const QDateTime& time);

    // The newest update of this unit (matched by serial number when the journal has one, else by
    // port), when that update did not finish.
    std::optional<UpdateRecord> unfinishedFor(const QString& serial, const QString& port) const;
    // The newest unfinished update of any unit.
    std::optional<UpdateRecord> newestUnfinished() const;

    // SHA-1 of a file's bytes, upper-case hexadecimal; empty when it cannot be read.
    static QString fileHash(const QString& path);

private:
    VoidResult append(const QByteArray& line) const;
    QString folder() const;
    QString _path;
};

}  // namespace palmora
