// The stored language choice on arbitrary values: a text, a list of texts, raw bytes or a number,
// as another version of the program or a hand-edited store may leave it. Input: a kind byte, then
// the value (list entries separated by newlines).
// Checked: the current language is always one of the shipped ones, and its texts can be read.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "Localization/LanguageManager.h"
#include "Settings/MemorySettingsStore.h"
#include "Support/ResourceDirectory.h"

using namespace palmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto store = std::make_shared<MemorySettingsStore>();
    static const LanguageManager manager(ResourceDirectory::path(), store, QStringList{QStringLiteral("en")});
    if (size == 0) return 0;
    const QByteArray raw(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QString text = QString::fromUtf8(raw);
    QVariant value;
    switch (data[0] % 5) {
        case 0:
            value = text;
            break;
        case 1:
            value = text.split(QLatin1Char('\n'));
            break;
        case 2:
            value = raw;
            break;
        case 3:
            value = QVariantList{text, raw.toInt()};
            break;
        default:
            value = raw.toLongLong();
            break;
    }
    store->setValue(LanguageManager::AppleLanguageKey, value);

    const Language current = manager.currentLanguage();
    bool shipped = false;
    for (const Language& language : manager.languages()) shipped = shipped || language == current;
    if (!shipped) std::abort();
    (void)manager.localizedText(QStringLiteral("Backup"), current);
    (void)manager.languageForCode(text);
    return 0;
}
