/*
 * Reads, appends to and replaces files through POSIX calls, turning failures into FileSystemError
 * values that carry the path. A bounded read goes through openForReading, which settles what kind
 * of file was opened, and then readUpTo, which limits how much reaches memory. A whole-file
 * replacement writes a temporary file beside the target, syncs it, reads it back and only then
 * renames it over the target. The record helpers at the end log damaged or unreadable data and
 * carry on with what they got. State shared by the process is the ignored SIGXFSZ signal and the
 * umask taken before main.
 */
#include "Support/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <mutex>

#include "Support/AppLogger.h"
#include "Support/FileSystemError.h"
#include "Support/NativePath.h"

namespace palmora {

namespace {

using Cause = FileSystemError::Cause;
using Case = FileSystemError::Case;

using Descriptor = FileDescriptor;

// Takes the error number as a value, so the caller's errno is captured before displayPath or any
// clean-up can overwrite it.
ErrorPtr systemError(Case c, const QString& path, int error) {
    return FileSystemError::fromErrno(c, displayPath(path), error);
}

// For failures that the code finds itself and that have no errno. Any case other than ReadFailed
// becomes a write failure.
ErrorPtr fileError(Case c, const QString& path, const std::string& reason, Cause cause) {
    return c == Case::ReadFailed ? FileSystemError::readFailed(displayPath(path), reason, cause)
                                 : FileSystemError::writeFailed(displayPath(path), reason, cause);
}

// Works on the text alone: "/a/b" gives "/a", "/b" gives "/" and "b" gives ".". The result can be
// opened or extended with "/name" as it is.
QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return ".";
    if (slash == 0) return "/";
    return path.left(slash);
}

// Appends to `out` until the end of the file or until it holds `wanted` bytes. A descriptor left
// non-blocking (a FIFO or device) ends the read where it has nothing more now. `sizeHint` is what
// the system says the file holds: enough room for it is made at once, more only as bytes come.
bool readUpTo(int fd, QByteArray& out, qint64 wanted, qint64 sizeHint, int& error) {
    constexpr qint64 kPiece = 64LL * 1024;
    qint64 done = out.size();
    // The extra byte beyond the hint lets the next read see the end of the file without growing
    // the buffer. A hint of 100000 makes room for 100001 bytes; a hint of 0 still makes room for
    // 65536, which suits files that report no size. `wanted` caps both.
    qint64 room = std::min(wanted, std::max(done + sizeHint + 1, done + kPiece));
    out.resize(static_cast<qsizetype>(room));
    while (done < wanted) {
        if (done == room) {
            // Doubling keeps the number of resizes low when the file holds more than its hint:
            // 65536, then 131072, up to `wanted`.
            room = std::min(wanted, room * 2);
            out.resize(static_cast<qsizetype>(room));
        }
        const ssize_t n = ::read(fd, out.data() + done, static_cast<size_t>(room - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            error = errno;
            // Drops the unused room, so `out` holds only bytes that were really read, on failure
            // too.
            out.resize(static_cast<qsizetype>(done));
            return false;
        }
        if (n == 0) break;
        done += n;
    }
    out.resize(static_cast<qsizetype>(done));
    return true;
}

// write may take fewer bytes than offered, so the loop goes on from where it stopped. After a
// failure, part of the bytes may already be in the file.
bool writeAll(int fd, const QByteArray& bytes, int& error) {
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Syncs a folder so that a rename in it survives a power cut.
bool syncFolder(const QByteArray& folder, int& error) {
    Descriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        error = errno;
        // Some file systems cannot sync a folder; the rename has happened all the same.
        return error == EINVAL || error == EROFS;
    }
    return true;
}

}  // namespace

int FileDescriptor::close() {
    // The member is cleared before the system call, so a second close returns 0 and cannot hit a
    // descriptor number that has since been given to another file.
    const int fd = std::exchange(_fd, -1);
    return fd >= 0 ? ::close(fd) : 0;
}

// By default SIGXFSZ ends the process when a write passes the file size limit. Once ignored, the
// write fails with EFBIG instead and writeAll reports it. The setting holds for the whole process,
// and call_once makes repeated calls from several threads cheap.
void ignoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

Result<FileDescriptor> openForReading(const QString& path, FileKinds kinds) {
    const QByteArray native = nativePath(path);
    // O_NONBLOCK: opening a FIFO with no writer would wait for one forever.
    Descriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return systemError(Case::ReadFailed, path, errno);
    struct stat info {};
    // Asks the open descriptor, not the path, so the kind checked belongs to the very file that
    // will be read even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) return systemError(Case::ReadFailed, path, errno);
    // Opening a folder read-only succeeds, so it has to be turned away here.
    if (S_ISDIR(info.st_mode)) return fileError(Case::ReadFailed, path, "is a folder", Cause::IsFolder);
    if (S_ISREG(info.st_mode)) {
        const int flags = ::fcntl(fd.get(), F_GETFL);
        // Only regular files go back to blocking mode. A FIFO or device admitted by `kinds` stays
        // non-blocking, and readUpTo relies on that to stop when nothing more is there.
        if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    } else if (kinds == FileKinds::RegularOnly) {
        return fileError(Case::ReadFailed, path, "not a regular file (a device, FIFO or socket)",
                         Cause::NotRegularFile);
    }
    return fd;
}

// Content beyond the limit is cut off and counted in `skipped`, not treated as an error.
// ReadEnd::End matters only for a regular file whose reported size exceeds the limit; anything
// else is read from its start.
Result<BoundedContent> readBounded(const QString& path, qint64 limit, FileKinds kinds, ReadEnd from) {
    auto opened = openForReading(path, kinds);
    if (!opened) return opened.error();
    const Descriptor fd = std::move(opened).value();
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return systemError(Case::ReadFailed, path, errno);
    const bool regular = S_ISREG(info.st_mode);
    // A negative limit counts as 0, which keeps the seek offset and the sizes below valid.
    limit = std::max<qint64>(limit, 0);
    BoundedContent content;
    int error = 0;
    // With 1000 bytes and a limit of 300, the read starts at offset 700, takes 300 bytes and
    // reports 700 as skipped.
    if (from == ReadEnd::End && regular && info.st_size > limit) {
        // Only the tail: what grows after fstat is left for the next reader.
        if (::lseek(fd.get(), info.st_size - limit, SEEK_SET) < 0) return systemError(Case::ReadFailed, path, errno);
        if (!readUpTo(fd.get(), content.bytes, limit, limit, error)) return systemError(Case::ReadFailed, path, error);
        content.skipped = info.st_size - limit;
        return content;
    }
    // One byte past the bound tells a file that holds more.
    const qint64 hint = regular ? std::min<qint64>(info.st_size, limit) : 0;
    if (!readUpTo(fd.get(), content.bytes, limit + 1, hint, error)) return systemError(Case::ReadFailed, path, error);
    if (content.bytes.size() > limit) {
        content.bytes.truncate(static_cast<qsizetype>(limit));
        // The size from fstat gives the exact count when it exceeds the limit. For a FIFO, or a
        // file that grew after fstat, only the one extra byte is known, so 1 means "at least one".
        content.skipped = regular && info.st_size > limit ? info.st_size - limit : 1;
    }
    return content;
}

// Unlike readBounded, this refuses a file over the limit instead of cutting it, so a caller never
// gets part of an input. A file of exactly `limit` bytes is accepted.
Result<QByteArray> readInputFile(const QString& path, qint64 limit) {
    auto opened = openForReading(path, FileKinds::RegularOnly);
    if (!opened) return opened.error();
    const Descriptor fd = std::move(opened).value();
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return systemError(Case::ReadFailed, path, errno);
    const std::string over = std::string("larger than the ") + kMaximumInputSizeText + " an input may have";
    // Refuses by the reported size first, before anything is read into memory.
    if (info.st_size > limit) return fileError(Case::ReadFailed, path, over, Cause::TooLarge);
    // One byte more than the bound shows a file that grew past it while it was read.
    QByteArray bytes;
    int error = 0;
    if (!readUpTo(fd.get(), bytes, limit + 1, info.st_size, error)) return systemError(Case::ReadFailed, path, error);
    if (bytes.size() > limit) return fileError(Case::ReadFailed, path, over, Cause::TooLarge);
    return bytes;
}

Result<FileDescriptor> openForAppend(const QString& path, mode_t mode) {
    const QByteArray native = nativePath(path);
    // O_NONBLOCK: a FIFO with no reader fails at once (ENXIO) instead of waiting for one.
    Descriptor fd(::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
    if (fd.get() < 0 && errno == ENXIO)
        return fileError(Case::WriteFailed, path, "not a regular file (a device, FIFO or socket)",
                         Cause::NotRegularFile);
    if (fd.get() < 0) return systemError(Case::WriteFailed, path, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return systemError(Case::WriteFailed, path, errno);
    // A FIFO that does have a reader opens without ENXIO, so the kind is checked again on the
    // descriptor.
    if (!S_ISREG(info.st_mode))
        return fileError(Case::WriteFailed, path, "not a regular file (a device, FIFO or socket)",
                         Cause::NotRegularFile);
    const int flags = ::fcntl(fd.get(), F_GETFL);
    // Later writes to the regular file are to block as usual; the flag was needed only for the
    // open.
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// Not atomic: when a write fails midway, the bytes already appended stay in the file.
VoidResult appendToFile(const QString& path, const QByteArray& bytes, bool sync) {
    ignoreFileSizeSignal();
    auto opened = openForAppend(path);
    if (!opened) return opened.error();
    Descriptor fd = std::move(opened).value();
    int error = 0;
    if (!writeAll(fd.get(), bytes, error)) return systemError(Case::WriteFailed, path, error);
    if (sync && ::fsync(fd.get()) != 0) return systemError(Case::WriteFailed, path, errno);
    // Some file systems report a failed write only at close, so the result is checked here and not
    // left to a destructor.
    if (fd.close() != 0) return systemError(Case::WriteFailed, path, errno);
    return {};
}

namespace {
VoidResult makeFoldersWithMode(const QString& path, mode_t lastMode) {
    const QByteArray native = nativePath(path);
    // Starts at index 1 to pass over a leading slash. For "/a/b/c" the loop makes "/a" and "/a/b",
    // and the call after it makes "/a/b/c" with `lastMode`. Folders that exist already are
    // accepted.
    for (qsizetype slash = native.indexOf('/', 1); slash >= 0; slash = native.indexOf('/', slash + 1)) {
        const QByteArray part = native.left(slash);
        if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST) return systemError(Case::WriteFailed, path, errno);
    }
    if (::mkdir(native.constData(), lastMode) != 0 && errno != EEXIST)
        return systemError(Case::WriteFailed, path, errno);
    // EEXIST also comes back when a plain file has that name, so the kind decides. pathKind
    // follows links, so a link to a folder passes.
    if (pathKind(path) != PathKind::Folder) return systemError(Case::WriteFailed, path, ENOTDIR);
    return {};
}
}  // namespace

VoidResult makeFolders(const QString& path) { return makeFoldersWithMode(path, 0777); }

VoidResult makePrivateFolder(const QString& path) {
    const QByteArray native = nativePath(path);
    // Only the last folder is made private.
    if (auto made = makeFoldersWithMode(path, 0700); !made) return made;
    Descriptor fd(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        // Saved because the calls inside pathKind may change errno.
        const int openError = errno;
        // A symbolic link to a folder is the user's choice of place: used, its target's mode kept.
        if (pathKind(path) == PathKind::Folder) return {};
        return systemError(Case::WriteFailed, path, openError == ELOOP ? ENOTDIR : openError);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return systemError(Case::WriteFailed, path, errno);
    // Tightens a folder that existed before with a wider mode, such as 0755. The mask includes the
    // setuid, setgid and sticky bits, so 01700 is reset as well.
    if ((info.st_mode & 07777) != 0700 && ::fchmod(fd.get(), 0700) != 0)
        return systemError(Case::WriteFailed, path, errno);
    return {};
}

namespace {
// Read before main, while the process has one thread: the fallback where /proc is not mounted.
const mode_t startupUmask = [] {
    // umask tells the old mask only by setting a new one, so the value is put back at once by the
    // second call.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}();
}  // namespace

// Reading the mask from /proc leaves it unchanged, whereas calling umask would alter it for a
// moment for every thread. It is read afresh on each call, so later changes are seen.
mode_t processUmask() {
    auto status = readBounded(QStringLiteral("/proc/self/status"), 64LL * 1024, FileKinds::AnyReadable);
    if (status) {
        for (const QByteArray& line : status.value().bytes.split('\n')) {
            if (!line.startsWith("Umask:")) continue;
            bool ok = false;
            // The value is octal: "Umask:" followed by a tab and 0022 parses to 18, which is 022.
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok) return static_cast<mode_t>(mask & 0777);
        }
    }
    return startupUmask;
}

// Follows links, so a link to a file counts as a regular file. Missing stands for any other failed
// stat when the path itself is not seen to be a link, including a parent folder that may not be
// searched.
PathKind pathKind(const QString& path) {
    const QByteArray native = nativePath(path);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0) {
        struct stat link {};
        if (::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode)) return PathKind::DanglingLink;
        return PathKind::Missing;
    }
    if (S_ISREG(info.st_mode)) return PathKind::RegularFile;
    if (S_ISDIR(info.st_mode)) return PathKind::Folder;
    return PathKind::Other;
}

// Tries the steps a later write depends on and leaves the content of an existing file alone. The
// answer holds for this moment only; the write itself can still fail.
VoidResult proveWritable(const QString& path) {
    const QByteArray native = nativePath(path);
    struct stat info {};
    if (::stat(native.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return fileError(Case::WriteFailed, path, "is a folder", Cause::IsFolder);
        if (!S_ISREG(info.st_mode))
            return fileError(Case::WriteFailed, path, "not a regular file (a device, FIFO or socket)",
                             Cause::NotRegularFile);
        // Renaming over a file needs rights on its folder, not on the file, so a read-only file is
        // turned away by this test.
        if (::access(native.constData(), W_OK) != 0) return systemError(Case::WriteFailed, path, errno);
        // The replacement is made beside the file the link points to.
        char resolved[PATH_MAX];
        const QByteArray folder = folderOf(::realpath(native.constData(), resolved) ? QByteArray(resolved) : native);
        QByteArray probe = folder + "/.palmora-probe-XXXXXX";
        // mkstemp writes the chosen name into `probe`, which the unlink below then uses.
        const int fd = ::mkstemp(probe.data());
        if (fd < 0) return systemError(Case::WriteFailed, path, errno);
        ::close(fd);
        ::unlink(probe.constData());
        return {};
    }
    if (errno != ENOENT) return systemError(Case::WriteFailed, path, errno);
    // Missing (or a link to a missing file): create it under its final name, then remove it.
    // A dangling link is refused: following it would create a file somewhere else.
    struct stat link {};
    if (::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        return fileError(Case::WriteFailed, path, "a symbolic link to a file that does not exist", Cause::NotFound);
    // O_EXCL makes the open fail if another process has created the file since the stat, so the
    // unlink below removes only a file made here.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return systemError(Case::WriteFailed, path, errno);
    ::close(fd);
    ::unlink(native.constData());
    return {};
}

VoidResult writeFileAtomically(const QString& path, const QByteArray& bytes, const ReadBackCheck& check) {
    ignoreFileSizeSignal();
    QByteArray target = nativePath(path);
    mode_t mode = 0666;
    struct stat info {};
    if (::stat(target.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return fileError(Case::WriteFailed, path, "is a folder", Cause::IsFolder);
        if (!S_ISREG(info.st_mode))
            return fileError(Case::WriteFailed, path, "not a regular file (a device, FIFO or socket)",
                             Cause::NotRegularFile);
        // A symbolic link is followed: the file it points to is replaced, the link stays.
        char resolved[PATH_MAX];
        if (!::realpath(target.constData(), resolved)) return systemError(Case::WriteFailed, path, errno);
        target = resolved;
        // Keeps the permission bits of the file being replaced, since the rename puts a new file
        // in its place.
        mode = info.st_mode & 07777;
    } else {
        struct stat link {};
        if (::lstat(target.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return fileError(Case::WriteFailed, path, "a symbolic link to a file that does not exist", Cause::NotFound);
        // fchmod does not apply the umask as open does, so it is taken off here: 0666 with a mask
        // of 022 gives 0644.
        mode = 0666 & ~processUmask();
    }

    // Made in the target's own folder because rename cannot cross file systems.
    QByteArray temporary = folderOf(target) + "/.palmora-XXXXXX";
    Descriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) return systemError(Case::WriteFailed, path, errno);
    // Removes the temporary file on each failure before the rename. The error is built before this
    // runs, so the unlink cannot disturb its errno.
    auto fail = [&](ErrorPtr error) -> VoidResult {
        ::unlink(temporary.constData());
        return error;
    };
    int error = 0;
    // mkstemp creates the file with mode 0600, which would otherwise be the mode of the finished
    // file.
    if (::fchmod(fd.get(), mode) != 0) return fail(systemError(Case::WriteFailed, path, errno));
    if (!writeAll(fd.get(), bytes, error)) return fail(systemError(Case::WriteFailed, path, error));
    // Synced before the rename; otherwise a power cut could leave the final name on a file whose
    // data never reached the disk.
    if (::fsync(fd.get()) != 0) return fail(systemError(Case::WriteFailed, path, errno));
    if (fd.close() != 0) return fail(systemError(Case::WriteFailed, path, errno));

    // What the disk gives back is what the user will have.
    auto readBack = readInputFile(pathFromNative(temporary), bytes.size());
    if (!readBack) return fail(readBack.error());
    if (readBack.value() != bytes)
        return fail(
            fileError(Case::WriteFailed, path, "the written file does not read back as written", Cause::Changed));
    // The caller's check sees the bytes read back, before the rename, so a rejection leaves the
    // old file in place.
    if (check) {
        if (auto checked = check(readBack.value()); !checked) return fail(checked.error());
    }

    // Replaces the name in one step: another process opening the path finds the old content or the
    // new, never a mixture.
    if (::rename(temporary.constData(), target.constData()) != 0)
        return fail(systemError(Case::WriteFailed, path, errno));
    // The temporary name is gone by now, so `fail` is not used. An error here means the new
    // content is in place but may not survive a power cut.
    if (!syncFolder(folderOf(target), error)) return systemError(Case::WriteFailed, path, error);
    return {};
}

// Returns the newline with the line when there is one. A line that reaches the limit comes back
// without its end, and the next call continues from there; an empty result means nothing could be
// read.
QByteArray readRecordLine(QIODevice& device, qint64 limit) {
    constexpr qint64 kPiece = 4096;
    QByteArray line;
    while (line.size() < limit - 1) {
        const QByteArray piece = device.readLine(std::min(kPiece, limit - line.size()));
        if (piece.isEmpty()) break;
        line += piece;
        if (piece.endsWith('\n')) break;
    }
    return line;
}

std::vector<int> readJsonLines(QIODevice& lines, const std::string& title, const QString& source,
                               const std::function<bool(const QByteArray& line)>& take) {
    // 1 MiB. A longer line arrives in parts, each with its own number and its own call of `take`.
    constexpr qint64 kMaximumLine = 1 << 20;
    std::vector<int> skipped;
    int number = 0;
    while (!lines.atEnd()) {
        const QByteArray line = readRecordLine(lines, kMaximumLine);
        ++number;
        // Blank lines are counted but neither passed to `take` nor reported. `take` decides what
        // is valid: false marks the line as damaged, and reading goes on.
        if (line.trimmed().isEmpty() || take(line)) continue;
        skipped.push_back(number);
        LOG_WARNING(title + " " + source.toStdString() + " line " + std::to_string(number) + " is damaged and skipped");
    }
    return skipped;
}

RecordFile readRecordFile(const QString& path, const std::string& title, qint64 limit) {
    RecordFile file;
    // A missing file is a normal empty result with no problem set. A dangling link is not Missing,
    // so it goes on to the read and is reported.
    if (pathKind(path) == PathKind::Missing) return file;
    auto read = readBounded(path, limit);
    if (!read) {
        file.problem = fileErrorText(read.error());
        LOG_WARNING(title + " can not be read: " + *file.problem);
        return file;
    }
    file.bytes = std::move(read.value().bytes);
    if (read.value().truncated()) {
        // A file that is too long yields both its first bytes and a problem text. The shift turns
        // bytes into whole MiB: 8388608 prints as 8.
        file.problem = displayPath(path) + " is larger than " + std::to_string(limit >> 20) + " MiB: the " +
                       std::to_string(read.value().skipped) + " bytes after that are skipped";
        LOG_WARNING(title + " " + *file.problem);
    }
    return file;
}

}  // namespace palmora
