#pragma once

#include <QString>

#include "USB/Device/Api/Update/Firmware/HexFileContentResolverInterface.h"

namespace palmora {

// The firmware image shipped with the application: the one *.hex file in the resource
// directory. A missing, doubled or unreadable image is a defect of the installation and ends
// the program through fatalStop.
class HexFileContentResolver final : public HexFileContentResolverInterface {
public:
    static constexpr const char* kMissingMessage = "Missing hex file in bundle";
    static constexpr const char* kTooManyMessage = "To many hex files in bundle. Only one file are supported.\r\n";
    static constexpr const char* kUnreadableMessage = "Hex file in bundle can not be read: ";

    // Reads from the resource directory in force when the image is loaded.
    HexFileContentResolver() = default;
    // Reads from the given directory.
    explicit HexFileContentResolver(QString resourceDirectory) : _resourceDirectory(std::move(resourceDirectory)) {}

    std::string loadHexFileContent() override;

private:
    QString _resourceDirectory;  // empty: ResourceDirectory::path()
};

}  // namespace palmora
