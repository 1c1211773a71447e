// The settings file on arbitrary bytes, as a hand edit, another version or a full disk may leave
// it: the language and the options are read from it, and a value written afterwards must read
// back as written, beside whatever the file held.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "Experimentel/ExperimentelOptions.h"
#include "Localization/LanguageManager.h"
#include "Settings/QSettingsStore.h"
#include "Support/ResourceDirectory.h"

using namespace palmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("palmora-tool.conf"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    auto store = std::make_shared<QSettingsStore>(path);
    (void)ExperimentelOptions::load(*store);
    const LanguageManager languages(ResourceDirectory::path(), store, QStringList{QStringLiteral("en")});
    if (!languages.languageForCode(languages.currentLanguage().code)) std::abort();

    const QByteArray probe("\x00\x01 = [probe]\n", 13);
    if (!store->setBytes(QStringLiteral("fuzz/probe"), probe)) return 0;  // a file it may not replace
    if (store->bytes(QStringLiteral("fuzz/probe")) != probe) std::abort();
    QSettingsStore again(path);
    if (again.bytes(QStringLiteral("fuzz/probe")) != probe) std::abort();
    return 0;
}
