#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "Support/Result.h"

namespace palmora {

class SettingsStoreInterface;

// The stored experimental options. Of these only cleanHexFile changes a firmware update;
// explicitHexFilePath is read only by the explicit firmware image source.
struct ExperimentelOptions {
    // The key under which the settings store holds the JSON document as raw bytes.
    static constexpr const char* kSettingsKey = "ExperimentelOptions";

    std::optional<QString> explicitHexFilePath;  // absent: the key is left out of the JSON
    bool trace = false;
    bool cleanHexFile = false;
    bool enabled = false;
    bool firmwareForce = false;

    bool operator==(const ExperimentelOptions&) const = default;

    // The JSON document: "explicitHexFilePath" (when present), "trace", "cleanHexFile",
    // "enabled", "firmwareForce".
    QByteArray toJson() const;
    // Strict on the four flags (present and boolean) and the path (a text, null or missing
    // meaning absent); other members are ignored. Fails with DecodingError.
    static Result<ExperimentelOptions> fromJson(const QByteArray& json);

    // The stored options; all defaults when nothing, or something other than raw bytes, is
    // stored. Fails with DecodingError when the stored bytes do not decode.
    static Result<ExperimentelOptions> load(const SettingsStoreInterface& store);
    // Stores the options, replacing the earlier ones. Fails with StoreError when the store
    // refuses the write; the earlier value is then kept.
    VoidResult save(SettingsStoreInterface& store) const;
};

}  // namespace palmora
