#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "Settings/SettingsStoreInterface.h"

class QTranslator;

namespace palmora {

// One shipped interface language.
struct Language {
    QString displayName;  // the language's name in that language
    QLocale local;
    QString code;  // the identifier of the shipped localisation, e.g. "de"

    QString identifier() const { return code; }
    bool operator==(const Language& other) const { return local == other.local; }
};

// The shipped languages, the user's choice of one, and the texts of the localisation keys.
class LanguageManager {
public:
    static constexpr const char* AppleLanguageKey = "AppleLanguages";
    static constexpr const char* LanguageDidUpdatedNotificationName = "LanguageDidUpdatedNotificationName";
    using LanguageObserver = std::function<void(const Language&)>;

    // Reads the "<code>.lproj" folders of the resource directory. A folder without a table, a
    // code without a language, or a set without "en" is a broken installation: a fatal stop.
    LanguageManager(const QString& resourceDirectory, std::shared_ptr<SettingsStoreInterface> settings,
                    QStringList preferredLanguages = QLocale::system().uiLanguages());
    ~LanguageManager();

    // The one manager of the program; front ends install it at start-up.
    static std::shared_ptr<LanguageManager> shared();
    static void setShared(std::shared_ptr<LanguageManager> manager);

    const std::vector<Language>& languages() const { return _languages; }
    Language currentLanguage() const;
    Language defaultLanguage() const;
    // Stores the choice and tells every observer, on the calling thread.
    void setLanguage(const Language& language);
    // The shipped language of a code such as "de", if there is one.
    const Language* languageForCode(const QString& code) const;

    // The text of a key in a language; the key itself when the table has none. Safe from any thread.
    QString localizedText(const QString& key, const Language& language) const;
    QString localizedText(const QString& key) const { return localizedText(key, currentLanguage()); }

    void addObserver(const QUuid& id, LanguageObserver observer);
    void removeObserver(const QUuid& id);

private:
    QString _resourceDirectory;
    std::shared_ptr<SettingsStoreInterface> _settings;
    QStringList _preferredLanguages;
    std::vector<Language> _languages;
    mutable std::mutex _mutex;
    std::map<QString, std::unique_ptr<QTranslator>> _tables;  // one per language, loaded at start
    std::map<QUuid, LanguageObserver> _observers;
};

// The text of a key in the current language of the shared manager; the key itself when no
// manager is installed or the table has no entry.
QString localizedText(const QString& key);
std::string localizedText(const std::string& key);

}  // namespace palmora
