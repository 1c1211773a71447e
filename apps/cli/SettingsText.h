#pragma once

#include <string>

#include "Configuration/BackupSettings.h"

namespace palmora::cli {

// A setting's bit fields as show prints them: "KEY=N KEY=N".
std::string fieldsText(const DecodedSetting& setting);
// The bit fields of `b` whose values differ from those of `a`, as "KEY=a->b" ("-" where `a`
// has no such field).
std::string changedFieldsText(const DecodedSetting& a, const DecodedSetting& b);

}  // namespace palmora::cli
