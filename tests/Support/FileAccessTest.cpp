#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <system_error>

#include "Support/FileAccess.h"
#include "Support/FileSystemError.h"
#include "Support/NativePath.h"

using namespace palmora;
using Cause = FileSystemError::Cause;

namespace {

// A file that can't be opened gives a marker, so it is not mistaken for an empty file in a
// comparison.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Returns void because ASSERT_TRUE does a plain return on failure. That leaves this helper only;
// the calling test goes on.
void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every name in a folder, as the system's bytes.
std::set<std::string> namesIn(const QString& folder) {
    // Read through readdir and not QDir, so a name that is not valid UTF-8 arrives undecoded.
    std::set<std::string> names;
    DIR* dir = ::opendir(nativePath(folder).constData());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.insert(name);
    }
    ::closedir(dir);
    return names;
}

// Success and errors of another type both give Cause::Other, so comparing with a specific cause
// also proves that the call failed. A row expecting Other proves nothing by itself and needs ok()
// checked as well.
template <class T>
Cause causeOf(const Result<T>& result) {
    if (result.ok()) return Cause::Other;
    const auto* error = result.error()->template as<FileSystemError>();
    return error ? error->cause() : Cause::Other;
}

}  // namespace

TEST(NativePath, NamesKeepTheirBytesThroughText) {
    const QByteArray names[] = {
        "plain.k4t9",       "gr\xc3\xbc\xc3\x9f.k4t9",  // valid UTF-8 (gruess)
        "alt-\xe4.k4t9",                                // Latin-1 a-umlaut: not UTF-8
        "\xc0\xaf",         "\xed\xa0\x80",             // an overlong slash, an encoded surrogate
        "\xf0\x9f\x98",     "\xff\xfe",                 // a cut four-byte sequence, bytes that never start one
        "\xf0\x9f\x98\x80",                             // a four-byte character
    };
    for (const QByteArray& name : names) {
        // The way out and back must restore the exact bytes, otherwise a file listed under such a
        // name could not be opened again. The hex form is printed because the raw name may not be
        // printable.
        EXPECT_EQ(nativePath(pathFromNative(name)), name) << name.toHex().toStdString();
    }
    // Valid UTF-8 reads as the text it is.
    EXPECT_EQ(pathFromNative("gr\xc3\xbc\xc3\x9f"), QString::fromUtf8("gr\xc3\xbc\xc3\x9f"));
}

TEST(FileAccess, InputsAreReadOnlyWhenRegularAndBounded) {
    QTemporaryDir dir;
    put(dir.filePath("small"), "12345");
    ASSERT_EQ(::mkfifo(nativePath(dir.filePath("fifo")).constData(), 0600), 0);
    const struct {
        QString path;
        qint64 limit;
        Cause expected;
    } cases[] = {
        {dir.filePath("fifo"), kMaximumInputSize, Cause::NotRegularFile},  // would wait for a writer forever
        {"/dev/zero", kMaximumInputSize, Cause::NotRegularFile},           // would fill the memory
        {"/dev/null", kMaximumInputSize, Cause::NotRegularFile},
        {dir.path(), kMaximumInputSize, Cause::IsFolder},
        {dir.filePath("missing"), kMaximumInputSize, Cause::NotFound},
        {dir.filePath("small"), 4, Cause::TooLarge},
    };
    for (const auto& c : cases) EXPECT_EQ(causeOf(readInputFile(c.path, c.limit)), c.expected) << c.path.toStdString();
    // The limit is inclusive: the five bytes were refused at limit 4 above and pass at 5.
    auto whole = readInputFile(dir.filePath("small"), 5);
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole.value(), QByteArray("12345"));
}

TEST(FileAccess, AtomicWriteReplacesOnlyRegularFilesAndFollowsLinks) {
    QTemporaryDir dir;
    put(dir.filePath("real.k4t9"), "old");
    // The link text is relative, so it resolves from the folder that holds the link, not from the
    // working directory.
    ASSERT_EQ(::symlink("real.k4t9", nativePath(dir.filePath("link.k4t9")).constData()), 0);
    // Points into a folder that doesn't exist, so following the link leaves no place to write.
    ASSERT_EQ(::symlink("nowhere/x", nativePath(dir.filePath("dangling.k4t9")).constData()), 0);
    ASSERT_EQ(::mkfifo(nativePath(dir.filePath("fifo")).constData(), 0600), 0);

    ASSERT_TRUE(writeFileAtomically(dir.filePath("link.k4t9"), "new").ok());
    EXPECT_EQ(bytesOf(dir.filePath("real.k4t9")), QByteArray("new"));
    struct stat link {};
    // lstat describes the link itself; stat would follow it and report a regular file even if the
    // link were still there.
    ASSERT_EQ(::lstat(nativePath(dir.filePath("link.k4t9")).constData(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link itself stays";

    EXPECT_EQ(causeOf(writeFileAtomically(dir.filePath("fifo"), "x")), Cause::NotRegularFile);
    EXPECT_EQ(causeOf(writeFileAtomically(dir.path(), "x")), Cause::IsFolder);
    EXPECT_EQ(causeOf(writeFileAtomically(dir.filePath("dangling.k4t9"), "x")), Cause::NotFound);

    // A failed read-back check keeps the old bytes and leaves no temporary file.
    const auto refused = writeFileAtomically(dir.filePath("real.k4t9"), "other", [](const QByteArray&) -> VoidResult {
        return FileSystemError::writeFailed("check", "refused");
    });
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(bytesOf(dir.filePath("real.k4t9")), QByteArray("new"));
    // Lists exactly what the test made. A temporary file left by any of the four failed writes
    // would be an extra name, and a replaced or removed one would be missing.
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"real.k4t9", "link.k4t9", "dangling.k4t9", "fifo"}));

    // A name that is not UTF-8 is the name that is written.
    const QString latin1 = pathFromNative(nativePath(dir.path()) + "/alt-\xe4.k4t9");
    ASSERT_TRUE(writeFileAtomically(latin1, "bytes").ok());
    // Compared as raw bytes: the lone \xe4 must not have become a UTF-8 pair or a replacement
    // character on its way to disk.
    EXPECT_TRUE(namesIn(dir.path()).count("alt-\xe4.k4t9"));
    auto back = readInputFile(latin1);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), QByteArray("bytes"));
}

TEST(FileAccess, AFileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath("backup.k4t9");
    // Written before the limit exists; at 3000 bytes it is itself larger than the 1024 the child
    // is allowed.
    const QByteArray good(3000, 'g');
    put(target, good);
    // In a child, so the limit and the ignored SIGXFSZ stay there.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it skips the QTemporaryDir destructor, which would delete
    // the folder the parent is about to check, and doesn't run the remaining tests.
    if (child == 0) {
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // 8192 bytes can't fit under the 1024-byte limit. The result travels as the exit status:
        // the cause as a number, or 100 if the write unexpectedly succeeds.
        const auto written = writeFileAtomically(target, QByteArray(8192, 'n'));
        ::_exit(written.ok() ? 100 : static_cast<int>(causeOf(written)));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // SIGXFSZ ends a process by default, so a normal exit shows that the limit came back as an
    // error from the write.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(Cause::FileTooLarge));
    EXPECT_EQ(bytesOf(target), good);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"backup.k4t9"});
}

TEST(FileAccess, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    QTemporaryDir dir;
    const QByteArray mountPoint = nativePath(dir.path());
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::generic_category().message(errno);
    const QString target = dir.filePath("backup.k4t9");
    put(target, QByteArray(20000, 'g'));
    const auto written = writeFileAtomically(target, QByteArray(200000, 'n'));
    EXPECT_EQ(causeOf(written), Cause::DiskFull);
    EXPECT_EQ(bytesOf(target), QByteArray(20000, 'g'));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"backup.k4t9"});
    ::umount2(mountPoint.constData(), MNT_DETACH);
}

TEST(FileAccess, ProvingATargetTouchesNothing) {
    QTemporaryDir dir;
    put(dir.filePath("existing"), "keep");
    ASSERT_EQ(::symlink("missing/x", nativePath(dir.filePath("dangling")).constData()), 0);
    // For rows with ok set, cause is a filler that the loop doesn't compare. The name of 300
    // letters is over the usual limit of 255 bytes for one path component.
    const struct {
        QString path;
        bool ok;
        Cause cause;
    } cases[] = {
        {dir.filePath("new"), true, Cause::Other},
        {dir.filePath("existing"), true, Cause::Other},
        {dir.filePath("dangling"), false, Cause::NotFound},
        {dir.filePath("missing/x"), false, Cause::NotFound},
        {dir.filePath(QString(300, 'n')), false, Cause::NameTooLong},
    };
    for (const auto& c : cases) {
        const auto proved = proveWritable(c.path);
        EXPECT_EQ(proved.ok(), c.ok) << c.path.toStdString();
        if (!c.ok) {
            EXPECT_EQ(causeOf(proved), c.cause) << c.path.toStdString();
        }
    }
    EXPECT_EQ(bytesOf(dir.filePath("existing")), QByteArray("keep"));
    // "new" was found writable and still must not exist afterwards, so a probe may not leave a
    // file behind.
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"existing", "dangling"}));
}

// Record lines come in the pieces QIODevice::readLine(limit) gives, whatever their length.
TEST(FileAccess, RecordLinesAreCutAsReadLineCutsThem) {
    const QByteArray longLine = QByteArray(10000, 'x') + '\n';
    // The inputs cover no data, blank lines, CRLF, a missing last newline and lines longer than a
    // limit. In the last one, 4095 letters and the newline make exactly 4096 bytes, which is tried
    // with limits of 4096 and 4097.
    const QByteArray inputs[] = {"", "a\n", "abc\n\n\r\nlast without newline", longLine + "next\n" + longLine,
                                 QByteArray(4095, 'y') + '\n' + QByteArray(4096, 'z')};
    // Limits 2 and 3 cut even "abc", while 1 << 20 exceeds the largest input of 20007 bytes, so
    // its lines come whole.
    for (const qint64 limit : {2, 3, 4096, 4097, 9000, 1 << 20}) {
        // Copied, because QBuffer takes a pointer to a QByteArray it may modify.
        for (QByteArray input : inputs) {
            SCOPED_TRACE(std::to_string(limit) + " " + std::to_string(input.size()));
            // Two buffers over the same bytes, each with its own read position, so both readers
            // can be stepped side by side.
            QBuffer ours(&input), reference(&input);
            ASSERT_TRUE(ours.open(QIODevice::ReadOnly) && reference.open(QIODevice::ReadOnly));
            while (!reference.atEnd()) ASSERT_EQ(readRecordLine(ours, limit), reference.readLine(limit));
            // The loop stops when the reference is used up; this catches bytes that readRecordLine
            // left unread.
            EXPECT_TRUE(ours.atEnd());
        }
    }
}

TEST(FileAccess, BoundedReadsNeverWaitAndStopAtTheBound) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(nativePath(fifo).constData(), 0600), 0);
    put(dir.filePath("lines"), "first\nsecond\nthird\n");
    // A sparse file of 10 GB that only its first bytes are read from.
    const QString sparse = dir.filePath("sparse");
    put(sparse, "head");
    ASSERT_EQ(::truncate(nativePath(sparse).constData(), 10LL << 30), 0);

    const struct {
        QString path;
        qint64 limit;
        FileKinds kinds;
        ReadEnd from;
        QByteArray bytes;
        qint64 skipped;
    } cases[] = {
        {dir.filePath("lines"), 100, FileKinds::RegularOnly, ReadEnd::Start, "first\nsecond\nthird\n", 0},
        {dir.filePath("lines"), 5, FileKinds::RegularOnly, ReadEnd::Start, "first", 14},
        {dir.filePath("lines"), 6, FileKinds::RegularOnly, ReadEnd::End, "third\n", 13},
        {sparse, 4, FileKinds::RegularOnly, ReadEnd::Start, "head", (10LL << 30) - 4},
        {fifo, 100, FileKinds::AnyReadable, ReadEnd::Start, "", 0},  // no writer: nothing now, no wait
        {"/dev/zero", 3, FileKinds::AnyReadable, ReadEnd::Start, QByteArray(3, '\0'), 1},  // endless
    };
    for (const auto& c : cases) {
        auto read = readBounded(c.path, c.limit, c.kinds, c.from);
        ASSERT_TRUE(read.ok()) << c.path.toStdString() << ": " << describe(read.error());
        EXPECT_EQ(read.value().bytes, c.bytes) << c.path.toStdString();
        EXPECT_EQ(read.value().skipped, c.skipped) << c.path.toStdString();
    }
    EXPECT_EQ(causeOf(readBounded(fifo, 100)), Cause::NotRegularFile);
    EXPECT_EQ(causeOf(readBounded("/dev/zero", 100)), Cause::NotRegularFile);
    EXPECT_EQ(causeOf(readBounded(dir.path(), 100, FileKinds::AnyReadable)), Cause::IsFolder);

    // /proc reports a size of 0 for what it holds: the real end counts.
    auto comm = readBounded("/proc/self/comm", 4096, FileKinds::AnyReadable);
    ASSERT_TRUE(comm.ok());
    EXPECT_TRUE(comm.value().bytes.endsWith('\n'));
    EXPECT_GT(comm.value().bytes.size(), 1);
}

TEST(FileAccess, AppendsGoOnlyIntoRegularFilesAndNeverWait) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(nativePath(fifo).constData(), 0600), 0);
    EXPECT_EQ(causeOf(appendToFile(fifo, "x\n", true)), Cause::NotRegularFile)
        << "a FIFO with no reader is not waited for";
    // With a reader (which would take the line), it is still no file of ours.
    FileDescriptor reader(::open(nativePath(fifo).constData(), O_RDONLY | O_NONBLOCK));
    ASSERT_TRUE(reader.isOpen());
    EXPECT_EQ(causeOf(openForAppend(fifo)), Cause::NotRegularFile);
    EXPECT_EQ(causeOf(openForAppend(dir.path())), Cause::IsFolder);
    EXPECT_FALSE(appendToFile("/dev/null", "x\n", false).ok());

    const QString records = dir.filePath("records.jsonl");
    ASSERT_TRUE(appendToFile(records, "one\n", true).ok());
    ASSERT_TRUE(appendToFile(records, "two\n", false).ok());
    EXPECT_EQ(bytesOf(records), QByteArray("one\ntwo\n"));
}

TEST(FileAccess, PrivateFoldersNeverChangeALinksTarget) {
    QTemporaryDir dir;
    const QString victim = dir.filePath("victim");
    ASSERT_EQ(::mkdir(nativePath(victim).constData(), 0755), 0);
    ASSERT_EQ(::symlink("victim", nativePath(dir.filePath("linked")).constData()), 0);
    auto modeOf = [](const QString& path) {
        struct stat info {};
        return ::stat(nativePath(path).constData(), &info) == 0 ? info.st_mode & 07777 : 07777u;
    };

    EXPECT_TRUE(makePrivateFolder(dir.filePath("linked")).ok()) << "a linked folder is used as it is";
    EXPECT_EQ(modeOf(victim), 0755u);

    EXPECT_TRUE(makePrivateFolder(dir.filePath("new/state/palmora-tool")).ok());
    EXPECT_EQ(modeOf(dir.filePath("new/state/palmora-tool")), 0700u);
    ASSERT_EQ(::chmod(nativePath(dir.filePath("new/state/palmora-tool")).constData(), 0755), 0);
    EXPECT_TRUE(makePrivateFolder(dir.filePath("new/state/palmora-tool")).ok());
    EXPECT_EQ(modeOf(dir.filePath("new/state/palmora-tool")), 0700u) << "an existing folder of ours is made private";

    put(dir.filePath("file"), "x");
    EXPECT_FALSE(makePrivateFolder(dir.filePath("file")).ok());
}

TEST(FileAccess, TheUmaskIsReadWithoutBeingChanged) {
    QTemporaryDir dir;
    const mode_t before = ::umask(027);
    EXPECT_EQ(processUmask(), mode_t(027));
    ASSERT_TRUE(writeFileAtomically(dir.filePath("new.k4t9"), "x").ok());
    EXPECT_EQ(::umask(before), mode_t(027)) << "the process umask stays as it was";
    struct stat info {};
    ASSERT_EQ(::stat(nativePath(dir.filePath("new.k4t9")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}
