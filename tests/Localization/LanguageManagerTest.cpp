#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Localization/LanguageManager.h"
#include "Settings/MemorySettingsStore.h"
#include "Settings/QSettingsStore.h"
#include "Support/FatalStopTrap.h"

using namespace palmora;

namespace {
// The build has to define this macro as a string. The tests expect exactly two languages in that
// folder, de and en, with de first.
const QString kBuiltResources = PALMORA_TEST_RESOURCES;

// A resource directory with the given language folders, each holding the shipped English table.
QString languageFolders(QTemporaryDir& dir, const QStringList& codes) {
    // Every folder gets the English table whatever its code, since the tests that use it care
    // about which folders exist and not about their texts. QFile::copy makes no folders, so mkpath
    // comes first.
    for (const QString& code : codes) {
        QDir(dir.path()).mkpath(code + ".lproj");
        QFile::copy(kBuiltResources + "/en.lproj/language.qm", dir.filePath(code + ".lproj/language.qm"));
    }
    return dir.path();
}
}  // namespace

TEST(LanguageManager, DefaultLanguageFollowsShippedOrderAndWholeIdentifiers) {
    struct Case {
        QStringList preferred;
        QString expected;
    } cases[] = {
        {{"en", "de"}, "de"},                              // the shipped list's order decides, not the preference order
        {{"de"}, "de"},       {{"de-DE", "de-AT"}, "en"},  // a region part never matches a plain shipped code
        {{"fr"}, "en"},       {{}, "en"},
    };
    for (const auto& c : cases) {
        LanguageManager manager(kBuiltResources, std::make_shared<MemorySettingsStore>(), c.preferred);
        EXPECT_EQ(manager.defaultLanguage().identifier(), c.expected) << c.preferred.join(",").toStdString();
    }
}

TEST(LanguageManager, StoredChoiceDecidesAndSurvivesANewManager) {
    auto settings = std::make_shared<MemorySettingsStore>();
    {
        // Preferring en makes en the default, so a later de can only come from the stored choice.
        LanguageManager manager(kBuiltResources, settings, {"en"});
        ASSERT_EQ(manager.languages().size(), 2u);
        EXPECT_EQ(manager.currentLanguage().identifier(), "en");
        int told = 0;
        // Adds 1 only when the observer is told of de, so a total of 1 means exactly one such
        // call.
        manager.addObserver(QUuid::createUuid(), [&](const Language& l) { told += l.identifier() == "de"; });
        // The result is dereferenced at once, so the code has to be one that is shipped.
        manager.setLanguage(*manager.languageForCode("de"));
        EXPECT_EQ(told, 1);
    }
    LanguageManager again(kBuiltResources, settings, {"en"});
    EXPECT_EQ(again.currentLanguage().identifier(), "de");
    // The choice is kept as a list with a single identifier, not as a plain string.
    EXPECT_EQ(settings->value(LanguageManager::AppleLanguageKey).toStringList(), QStringList{"de"});

    // A stored language that is not shipped, or a value of the wrong kind, falls back to the default.
    for (const QVariant& stored : {QVariant(QStringList{"fr"}), QVariant(QStringList{}), QVariant(42)}) {
        settings->setValue(LanguageManager::AppleLanguageKey, stored);
        // The manager is not rebuilt between the values, so currentLanguage() has to consult the
        // store on every call.
        EXPECT_EQ(again.currentLanguage().identifier(), "en");
    }
}

TEST(LanguageManager, ChoiceSurvivesARestartWithAnIniStore) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("settings.ini");
    {
        LanguageManager manager(kBuiltResources, std::make_shared<QSettingsStore>(ini), {"en"});
        manager.setLanguage(*manager.languageForCode("de"));
    }
    LanguageManager restarted(kBuiltResources, std::make_shared<QSettingsStore>(ini), {"en"});
    EXPECT_EQ(restarted.currentLanguage().identifier(), "de");
}

TEST(LanguageManager, KeysTranslateAndUnknownKeysShowAsThemselves) {
    LanguageManager manager(kBuiltResources, std::make_shared<MemorySettingsStore>(), {"en"});
    const Language& german = *manager.languageForCode("de");
    EXPECT_EQ(german.displayName, "Deutsch");
    EXPECT_EQ(manager.languageForCode("en")->displayName, "English");
    EXPECT_EQ(manager.localizedText("ZODIDU_Process successfully completed", german),
              "Vorgang erfolgreich abgeschlossen");
    // Without a language argument the current one is used, here en.
    EXPECT_EQ(manager.localizedText("ZODIDU_Process successfully completed"), "Process successfully completed");
    EXPECT_EQ(manager.localizedText("ZODIDU_No such key", german), "ZODIDU_No such key");
}

TEST(LanguageManager, BrokenLanguageFoldersAreFatal) {
    QTemporaryDir noEnglish;
    // While the trap exists a fatal stop arrives as an exception that EXPECT_THROW can catch, so
    // it has to be in place before the managers are made.
    test::FatalStopTrap trap;
    // German alone is not enough: the folder is complete, but English is missing.
    EXPECT_THROW(LanguageManager(languageFolders(noEnglish, {"de"}), nullptr, {}), test::FatalStopped);

    QTemporaryDir noTable;
    QDir(noTable.path()).mkpath("en.lproj");
    // Here the English folder exists but holds no language.qm.
    EXPECT_THROW(LanguageManager(noTable.path(), nullptr, {}), test::FatalStopped);
}
