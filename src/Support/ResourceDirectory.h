#pragma once

#include <QString>

namespace palmora {

// Where the product data lives (layout descriptions, the firmware image, translation folders).
// Looked up in this order: the directory given with set() (the --resources option), the
// PALMORA_RESOURCES environment variable, "resources" beside the executable (the build tree),
// then share/palmora-tool under the executable's prefix (an install).
class ResourceDirectory {
public:
    // The directory named by the user; an empty path clears it. Stored as an absolute path so
    // that a later change of the working directory does not move it.
    static void set(const QString& path);
    // Forgets the directory given with set().
    static void reset();

    // The directory in force now, absolute. It is not checked to exist: the readers of product
    // data report what they miss.
    static QString path();

    // "resources" beside the running executable.
    static QString besideExecutable();
    // "../share/palmora-tool" from the running executable's folder.
    static QString underPrefix();

    // The environment variable consulted when no directory was set.
    static constexpr const char* kEnvironmentVariable = "PALMORA_RESOURCES";
};

}  // namespace palmora
