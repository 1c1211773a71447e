#include "Localization/LanguageManager.h"

#include <QDir>
#include <QTranslator>

#include "Support/FatalStop.h"

namespace palmora {

namespace {
constexpr const char* kTableName = "language";
constexpr const char* kTableFile = "language.qm";
// The context every key lives in inside the translation tables.
constexpr const char* kTableContext = "language";

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<LanguageManager>& sharedManager() {
    // Never destroyed: task threads still ask for texts (a step's name) while static destructors run.
    static auto* manager = new std::shared_ptr<LanguageManager>;
    return *manager;
}
}  // namespace

LanguageManager::LanguageManager(const QString& resourceDirectory, std::shared_ptr<SettingsStoreInterface> settings,
                                 QStringList preferredLanguages)
    : _resourceDirectory(resourceDirectory),
      _settings(std::move(settings)),
      _preferredLanguages(std::move(preferredLanguages)) {
    const QDir dir(resourceDirectory);
    // Sorted by name, which gives _languages a fixed order; defaultLanguage() relies on it when
    // several languages match.
    const QStringList folders = dir.entryList({"*.lproj"}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    bool hasEnglish = false;
    for (const QString& folder : folders) {
        // Cuts the six characters of ".lproj", so "de.lproj" becomes "de".
        const QString code = folder.chopped(6);
        const QLocale locale(code);
        // Qt names English after its default country ("American English"); the language alone
        // is meant here.
        const QString name = locale.language() == QLocale::English ? QLocale::languageToString(QLocale::English)
                                                                   : locale.nativeLanguageName();
        // QLocale falls back to the C locale for a code it does not know, which is how a misnamed
        // folder is caught.
        if (code.isEmpty() || locale.language() == QLocale::C || name.isEmpty())
            fatalStop("Localisation " + folder.toStdString() + " has no language code or name");
        if (!QFileInfo::exists(dir.filePath(folder + "/" + kTableFile)))
            fatalStop("Language folder " + folder.toStdString() + " has no table " + kTableName);
        if (code == "en") hasEnglish = true;
        _languages.push_back({name, locale, code});
        // Loaded here, on the thread that makes the manager (the front end's main thread), and
        // never changed afterwards: a table made on a task's thread would belong to that thread.
        auto table = std::make_unique<QTranslator>();
        const QString path = dir.filePath(folder + "/" + kTableFile);
        if (!table->load(path)) fatalStop("Language table can not be read: " + path.toStdString());
        _tables[code] = std::move(table);
    }
    if (!hasEnglish) fatalStop("No English localisation (en.lproj) in " + resourceDirectory.toStdString());
}

LanguageManager::~LanguageManager() = default;

std::shared_ptr<LanguageManager> LanguageManager::shared() {
    // The pointer is copied out under the lock, so a caller keeps its manager alive even when
    // setShared() installs another meanwhile.
    std::lock_guard lock(sharedMutex());
    return sharedManager();
}

void LanguageManager::setShared(std::shared_ptr<LanguageManager> manager) {
    std::lock_guard lock(sharedMutex());
    sharedManager() = std::move(manager);
}

Language LanguageManager::defaultLanguage() const {
    // The first shipped language found anywhere in the preferences wins, compared as whole text.
    for (const Language& language : _languages) {
        // With "de" and "en" shipped and the preferences "en", "de", the result is "de": the outer
        // loop follows the folder order. A preference "de-DE" does not match "de".
        for (const QString& preferred : _preferredLanguages) {
            if (language.identifier() == preferred) return language;
        }
    }
    // No preference is shipped. The constructor refuses a set without "en", so this search finds
    // it.
    for (const Language& language : _languages) {
        if (language.identifier() == "en") return language;
    }
    return _languages.front();
}

Language LanguageManager::currentLanguage() const {
    const QVariant stored = _settings ? _settings->value(AppleLanguageKey) : QVariant();
    // An INI store gives a list of one text back as that text.
    const int type = stored.metaType().id();
    if (type == QMetaType::QStringList || type == QMetaType::QVariantList || type == QMetaType::QString) {
        const QStringList list = stored.toStringList();
        if (!list.isEmpty()) {
            // Only the first entry counts. Locales are compared, not texts, so a stored "de-DE"
            // finds the shipped "de", which Qt resolves to the same locale.
            const QLocale wanted(list.first());
            for (const Language& language : _languages) {
                if (language.local == wanted) return language;
            }
        }
    }
    return defaultLanguage();
}

const Language* LanguageManager::languageForCode(const QString& code) const {
    for (const Language& language : _languages) {
        if (language.identifier() == code) return &language;
    }
    return nullptr;
}

void LanguageManager::setLanguage(const Language& language) {
    if (_settings) _settings->setValue(AppleLanguageKey, QStringList{language.identifier()});
    // The observers are called on a copy, outside the lock, because they may call addObserver(),
    // removeObserver() or localizedText(), which take the same non-recursive mutex. An observer
    // removed by another thread after the copy can still be called once.
    std::map<QUuid, LanguageObserver> observers;
    {
        std::lock_guard lock(_mutex);
        observers = _observers;
    }
    for (const auto& [id, observer] : observers) observer(language);
}

QString LanguageManager::localizedText(const QString& key, const Language& language) const {
    const auto table = _tables.find(language.identifier());
    if (table == _tables.end()) return key;
    std::lock_guard lock(_mutex);
    const QString text = table->second->translate(kTableContext, key.toUtf8().constData());
    // An empty translation counts as missing, so the key is shown instead of a blank.
    return text.isEmpty() ? key : text;
}

void LanguageManager::addObserver(const QUuid& id, LanguageObserver observer) {
    std::lock_guard lock(_mutex);
    // A second observer under the same id replaces the first.
    _observers[id] = std::move(observer);
}

void LanguageManager::removeObserver(const QUuid& id) {
    std::lock_guard lock(_mutex);
    _observers.erase(id);
}

QString localizedText(const QString& key) {
    auto manager = LanguageManager::shared();
    return manager ? manager->localizedText(key) : key;
}

std::string localizedText(const std::string& key) { return localizedText(QString::fromStdString(key)).toStdString(); }

}  // namespace palmora
