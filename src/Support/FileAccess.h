#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "Support/Result.h"

class QFile;
class QIODevice;

namespace palmora {

// Inputs (backups, firmware images, layouts, option records) are read whole; this bound keeps a
// device such as /dev/zero or a wrong file from taking the machine's memory. A backup of the
// full 24-bit range is under 170 MB.
constexpr qint64 kMaximumInputSize = 256LL * 1024 * 1024;
inline const char* kMaximumInputSizeText = "256 MiB";

// The bytes of a regular file, read in one pass. A FIFO, device node or socket is refused
// without waiting for it, a folder as IsFolder, a file over `limit` as TooLarge; every failure is
// a FileSystemError.ReadFailed with its cause.
Result<QByteArray> readInputFile(const QString& path, qint64 limit = kMaximumInputSize);

// What is at a path now, following symbolic links.
enum class PathKind { Missing, DanglingLink, RegularFile, Folder, Other };
PathKind pathKind(const QString& path);

// Shows that a file of this name can be made: a missing file is created with its final name and
// removed again (O_EXCL: an existing file is never touched); for an existing regular file its
// folder must take the temporary file that replaces it. FileSystemError.WriteFailed with the
// system's cause otherwise.
VoidResult proveWritable(const QString& path);

// Checks the bytes as they came back from the disk before they take the final name.
using ReadBackCheck = std::function<VoidResult(const QByteArray& written)>;

// Replaces the file at `path` (following a symbolic link to a regular file) with `bytes`: written
// to a temporary file in the same folder, every write, fsync and close checked, read back and
// compared (and given to `check`), then renamed over the target and the folder synced. On any
// failure the temporary file is removed and an existing file keeps its bytes. Refuses a target
// that is not a regular file. A file-size limit ends in FileTooLarge, not in SIGXFSZ.
VoidResult writeFileAtomically(const QString& path, const QByteArray& bytes, const ReadBackCheck& check = {});

// The next line of a JSON Lines record file, newline included, cut after `limit` - 1 bytes as
// QIODevice::readLine(limit) cuts it (the rest is the next line). Unlike that call it does not
// reserve `limit` bytes for every line: record lines are short and a file holds thousands.
QByteArray readRecordLine(QIODevice& device, qint64 limit);

// Reads a JSON Lines record file (the backup catalogue, the update journal): hands each line that
// is not blank to `take` and returns the numbers of the lines it refused, each logged as damaged
// and skipped under `title` ("Backup catalogue") and `source`; a damaged line never fails the
// read. A line over 1 MiB is cut into pieces, each a damaged line of its own.
std::vector<int> readJsonLines(QIODevice& lines, const std::string& title, const QString& source,
                               const std::function<bool(const QByteArray& line)>& take);

// Opens the record file that `file` names for readJsonLines: false for a missing file, and for
// one that can not be read, which is logged under `title`.
bool openRecordFile(QFile& file, const std::string& title);

}  // namespace palmora
