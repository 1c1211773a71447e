#pragma once

#include <QByteArray>

#include "Configuration/Configuration.h"

namespace palmora {

// Decodes one layout description file strictly: exact keys, every required member present,
// non-null and of its JSON type, "Size" within 0..65535. Members it does not know are ignored;
// an optional member that is null counts as absent. Fails with a JsonDecodingError.
class ConfigurationDecoder {
public:
    static Result<Configuration> decode(const QByteArray& json);
};

}  // namespace palmora
