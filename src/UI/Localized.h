#pragma once

#include <QLocale>
#include <QString>

#include "Localization/LanguageManager.h"

namespace palmora {

// The text of a key in the current language.
inline QString L(const char* key) { return localizedText(QString::fromUtf8(key)); }
inline QString L(const QString& key) { return localizedText(key); }
// Dates and numbers as the chosen language writes them, whatever the system's locale.
inline QLocale uiLocale() {
    auto languages = LanguageManager::shared();
    return languages ? languages->currentLanguage().local : QLocale();
}

}  // namespace palmora
