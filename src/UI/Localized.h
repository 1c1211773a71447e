#pragma once

#include <QString>

#include "Localization/LanguageManager.h"

namespace palmora {

// The text of a key in the current language.
inline QString L(const char* key) { return localizedText(QString::fromUtf8(key)); }
inline QString L(const QString& key) { return localizedText(key); }

}  // namespace palmora
