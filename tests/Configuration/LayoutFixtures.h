#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <string>

#include "Configuration/ConfigurationDecoder.h"

namespace palmora::test {

// A header with the given version and firmware build, for fixtures that only vary those.
// Appended piece by piece: GCC 12 sees a false overlap (-Wrestrict) in "..." + std::string&&.
inline std::string layoutHeader(long long version, const std::string& firmwareBuild) {
    std::string header = R"("Header": {"StartAdr": "0x0000", "EndAdr": "0x00FF", "Version_Config_File": )";
    header += std::to_string(version);
    header += R"(, "uC_Valid": 3, "Firmware_BuildVersion": ")";
    header += firmwareBuild;
    header += "\"}";
    return header;
}

// A whole description file with the given header and data items (the JSON text of the array).
inline std::string layoutJson(long long version, const std::string& firmwareBuild, const std::string& items = "[]") {
    std::string json = "{";
    json += layoutHeader(version, firmwareBuild);
    json += R"(, "Daten": )";
    json += items;
    json += "}";
    return json;
}

// Decodes a fixture that is expected to be valid.
inline Configuration decodeLayout(const std::string& json) {
    auto decoded = ConfigurationDecoder::decode(QByteArray::fromStdString(json));
    EXPECT_TRUE(decoded.ok()) << describe(decoded.error());
    return decoded.ok() ? decoded.value() : Configuration{};
}

inline void writeFile(const QString& path, const std::string& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content.data(), static_cast<qint64>(content.size()));
}

}  // namespace palmora::test
