#pragma once

#include <map>
#include <string>

#include "Support/Bytes.h"

namespace palmora {

// The unit's settings by name, independent of addresses: "Timer.2.Flags.0.Mode" to its bytes.
// Entries are added or replaced, never removed.
using ConfigValues = std::map<std::string, Bytes>;

}  // namespace palmora
