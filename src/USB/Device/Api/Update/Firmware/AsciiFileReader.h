#pragma once

#include <QString>
#include <optional>
#include <string>

namespace palmora {

// The whole file as ASCII text; nothing when it cannot be opened or read, or holds a byte
// outside ASCII.
std::optional<std::string> readAsciiFile(const QString& path);

}  // namespace palmora
