#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>

namespace palmora {

// File names on Linux are bytes, not text. A name that is not valid UTF-8 would lose its bytes in
// Qt's QString conversions, so names enter the program through pathFromNative and reach the
// system only through nativePath: valid UTF-8 is decoded as usual, every other byte b becomes the
// lone surrogate U+DC00 + b, and nativePath turns those back into the same byte. Files are then
// opened, renamed, examined and removed through POSIX calls with the native bytes.
QString pathFromNative(const QByteArray& bytes);
QByteArray nativePath(const QString& path);

// The command line as the process received it, each argument through pathFromNative.
QStringList argumentsFromNative(int argc, char** argv);

// A path for messages: the native bytes, which a terminal shows as the user typed them.
std::string displayPath(const QString& path);

}  // namespace palmora
