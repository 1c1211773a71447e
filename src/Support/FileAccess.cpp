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

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }
    // Closes now and reports close's own error (NFS and full disks report late writes there).
    int close() {
        const int fd = _fd;
        _fd = -1;
        return fd >= 0 ? ::close(fd) : 0;
    }

private:
    int _fd;
};

ErrorPtr systemError(Case c, const QString& path, int error) {
    return FileSystemError::fromErrno(c, displayPath(path), error);
}

ErrorPtr fileError(Case c, const QString& path, const std::string& reason, Cause cause) {
    return c == Case::ReadFailed ? FileSystemError::readFailed(displayPath(path), reason, cause)
                                 : FileSystemError::writeFailed(displayPath(path), reason, cause);
}

// Without this a write past `ulimit -f` kills the process instead of failing with EFBIG.
void ignoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return ".";
    if (slash == 0) return "/";
    return path.left(slash);
}

// Reads up to `wanted` bytes (fewer at the end of the file) into `out`.
bool readAll(int fd, QByteArray& out, qint64 wanted, int& error) {
    out.resize(static_cast<qsizetype>(wanted));
    qint64 done = 0;
    while (done < wanted) {
        const ssize_t n = ::read(fd, out.data() + done, static_cast<size_t>(wanted - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) break;
        done += n;
    }
    out.resize(static_cast<qsizetype>(done));
    return true;
}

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

Result<QByteArray> readInputFile(const QString& path, qint64 limit) {
    const QByteArray native = nativePath(path);
    // O_NONBLOCK: opening a FIFO with no writer would wait for one forever.
    Descriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return systemError(Case::ReadFailed, path, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return systemError(Case::ReadFailed, path, errno);
    if (S_ISDIR(info.st_mode)) return fileError(Case::ReadFailed, path, "is a folder", Cause::IsFolder);
    if (!S_ISREG(info.st_mode))
        return fileError(Case::ReadFailed, path, "not a regular file (a device, FIFO or socket)",
                         Cause::NotRegularFile);
    const std::string over = std::string("larger than the ") + kMaximumInputSizeText + " an input may have";
    if (info.st_size > limit) return fileError(Case::ReadFailed, path, over, Cause::TooLarge);
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);

    // One byte more than the size shows a file that grew while it was read.
    QByteArray bytes;
    int error = 0;
    if (!readAll(fd.get(), bytes, std::min<qint64>(info.st_size, limit) + 1, error))
        return systemError(Case::ReadFailed, path, error);
    if (bytes.size() > limit) return fileError(Case::ReadFailed, path, over, Cause::TooLarge);
    if (bytes.size() > info.st_size) {
        // Grown since fstat: read the rest, still within the bound.
        QByteArray rest;
        if (!readAll(fd.get(), rest, limit + 1 - bytes.size(), error))
            return systemError(Case::ReadFailed, path, error);
        bytes.append(rest);
        if (bytes.size() > limit) return fileError(Case::ReadFailed, path, over, Cause::TooLarge);
    }
    return bytes;
}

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

VoidResult proveWritable(const QString& path) {
    const QByteArray native = nativePath(path);
    struct stat info {};
    if (::stat(native.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return fileError(Case::WriteFailed, path, "is a folder", Cause::IsFolder);
        if (!S_ISREG(info.st_mode))
            return fileError(Case::WriteFailed, path, "not a regular file (a device, FIFO or socket)",
                             Cause::NotRegularFile);
        if (::access(native.constData(), W_OK) != 0) return systemError(Case::WriteFailed, path, errno);
        // The replacement is made beside the file the link points to.
        char resolved[PATH_MAX];
        const QByteArray folder = folderOf(::realpath(native.constData(), resolved) ? QByteArray(resolved) : native);
        QByteArray probe = folder + "/.palmora-probe-XXXXXX";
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
        mode = info.st_mode & 07777;
    } else {
        struct stat link {};
        if (::lstat(target.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return fileError(Case::WriteFailed, path, "a symbolic link to a file that does not exist", Cause::NotFound);
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    QByteArray temporary = folderOf(target) + "/.palmora-XXXXXX";
    Descriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) return systemError(Case::WriteFailed, path, errno);
    auto fail = [&](ErrorPtr error) -> VoidResult {
        ::unlink(temporary.constData());
        return error;
    };
    int error = 0;
    if (::fchmod(fd.get(), mode) != 0) return fail(systemError(Case::WriteFailed, path, errno));
    if (!writeAll(fd.get(), bytes, error)) return fail(systemError(Case::WriteFailed, path, error));
    if (::fsync(fd.get()) != 0) return fail(systemError(Case::WriteFailed, path, errno));
    if (fd.close() != 0) return fail(systemError(Case::WriteFailed, path, errno));

    // What the disk gives back is what the user will have.
    auto readBack = readInputFile(pathFromNative(temporary), bytes.size());
    if (!readBack) return fail(readBack.error());
    if (readBack.value() != bytes)
        return fail(
            fileError(Case::WriteFailed, path, "the written file does not read back as written", Cause::Changed));
    if (check) {
        if (auto checked = check(readBack.value()); !checked) return fail(checked.error());
    }

    if (::rename(temporary.constData(), target.constData()) != 0)
        return fail(systemError(Case::WriteFailed, path, errno));
    if (!syncFolder(folderOf(target), error)) return systemError(Case::WriteFailed, path, error);
    return {};
}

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
    constexpr qint64 kMaximumLine = 1 << 20;
    std::vector<int> skipped;
    int number = 0;
    while (!lines.atEnd()) {
        const QByteArray line = readRecordLine(lines, kMaximumLine);
        ++number;
        if (line.trimmed().isEmpty() || take(line)) continue;
        skipped.push_back(number);
        LOG_WARNING(title + " " + source.toStdString() + " line " + std::to_string(number) + " is damaged and skipped");
    }
    return skipped;
}

bool openRecordFile(QFile& file, const std::string& title) {
    if (!file.exists()) return false;
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly)) {
        LOG_WARNING(title + " " + file.fileName().toStdString() + " can not be read");
        return false;
    }
    return true;
}

}  // namespace palmora
