// File names as bytes through the program's text and back. Every name the system can hand the
// program (any bytes, valid UTF-8 or not) must come back to the same bytes, and a file made under
// the decoded name must carry exactly those bytes in its folder.
#include <dirent.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Support/FileAccess.h"
#include "Support/NativePath.h"

using namespace palmora;

namespace {

// The one entry of `folder` besides "." and "..", as the system spells it.
QByteArray onlyEntry(const QByteArray& folder) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir) std::abort();
    QByteArray name;
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        name = entry->d_name;
        ++count;
    }
    ::closedir(dir);
    if (count != 1) std::abort();
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = pathFromNative(bytes);
    if (nativePath(text) != bytes) std::abort();
    if (displayPath(text) != bytes.toStdString()) std::abort();
    // Valid UTF-8 reads as Qt reads it.
    const QString utf8 = QString::fromUtf8(bytes);
    if (utf8.toUtf8() == bytes && text != utf8) std::abort();

    // Through the file system: a name is a non-empty run of bytes without '/' or NUL, at most 255.
    if (size == 0 || size > 255 || bytes.contains('/') || bytes.contains('\0') || bytes == "." || bytes == "..")
        return 0;
    QTemporaryDir folder;
    const QString path = pathFromNative(nativePath(folder.path()) + '/' + bytes);
    if (!writeFileAtomically(path, bytes)) std::abort();
    if (onlyEntry(nativePath(folder.path())) != bytes) std::abort();
    const auto back = readInputFile(path);
    if (!back || back.value() != bytes) std::abort();
    return 0;
}
