#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>
#include <utility>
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

// Ignores SIGXFSZ for the whole process, once: a write past `ulimit -f` then fails with EFBIG
// instead of killing the program in the middle of a task. Both programs call it first thing.
void ignoreFileSizeSignal();

// A file descriptor that is closed when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : _fd(fd) {}
    ~FileDescriptor() { (void)close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            (void)close();
            _fd = std::exchange(other._fd, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return _fd; }
    bool isOpen() const { return _fd >= 0; }
    // Closes now and reports close's own error (NFS and full disks report late writes there).
    int close();

private:
    int _fd;
};

// What a reader takes besides regular files.
enum class FileKinds {
    RegularOnly,  // anything else is refused as NotRegularFile (a folder as IsFolder)
    // Also devices, FIFOs and sockets, read without waiting: what they hold now, up to the bound.
    // For the system's own files (sysfs attributes and /proc report sizes that are not theirs).
    AnyReadable,
};

// Opens a file for reading without ever waiting in open() (a FIFO with no writer, a device), then
// takes it only if it is of the kinds allowed. A regular file is then read blocking as usual.
// FileSystemError.ReadFailed with its cause otherwise.
Result<FileDescriptor> openForReading(const QString& path, FileKinds kinds = FileKinds::RegularOnly);

// Which end of a file a bounded read keeps.
enum class ReadEnd { Start, End };

struct BoundedContent {
    QByteArray bytes;
    qint64 skipped = 0;  // bytes beyond the bound that were not read (at least 1 when their size is unknown)
    bool truncated() const { return skipped > 0; }
};

// At most `limit` bytes of a file, opened as openForReading opens it: its first bytes, or with
// ReadEnd::End its last (a log's tail). What lies beyond the bound is skipped and counted, never
// read, so a huge or endless file (a sparse file, /dev/zero) costs no more than the bound. The size
// the system reports is only a hint: files of /proc and sysfs are read to their real end.
Result<BoundedContent> readBounded(const QString& path, qint64 limit, FileKinds kinds = FileKinds::RegularOnly,
                                   ReadEnd from = ReadEnd::Start);

// Opens a regular file for appending, creating it with `mode` (less the umask) when it is missing,
// without waiting in open(); a FIFO, device or folder there is refused. FileSystemError.WriteFailed
// with its cause otherwise.
Result<FileDescriptor> openForAppend(const QString& path, mode_t mode = 0600);

// Appends `bytes` to a regular file in one write (two programs appending at once do not
// interleave their lines), and with `sync` waits until they are on the disk.
VoidResult appendToFile(const QString& path, const QByteArray& bytes, bool sync);

// Creates a folder with its parents and makes the last one private (0700), but never through a
// symbolic link: a link there is used as it is, and the mode of what it points to stays.
VoidResult makePrivateFolder(const QString& path);

// The process's umask, read without changing it (setting it, even for a moment, would give a
// file another thread creates then the wrong mode).
mode_t processUmask();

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
