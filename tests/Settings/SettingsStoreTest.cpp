#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "Settings/MemorySettingsStore.h"
#include "Settings/QSettingsStore.h"

using namespace palmora;

namespace {
// The name becomes the suffix of the test name, so it may hold only letters, digits and
// underscores. The factory receives a path that the memory store ignores.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<SettingsStoreInterface>(const QString& iniPath)> make;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoreKind; without it a failure would print the raw bytes of the parameter.
void PrintTo(const StoreKind& kind, std::ostream* os) { *os << kind.name; }

const StoreKind kStores[] = {
    {"Memory", [](const QString&) { return std::make_unique<MemorySettingsStore>(); }},
    {"QSettings", [](const QString& ini) { return std::make_unique<QSettingsStore>(ini); }},
};

class SettingsStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Has to be declared before _store: members are initialised in this order, and the store's
    // initialiser needs the path. Destruction runs the other way, so the store is gone before its
    // directory is deleted.
    QTemporaryDir _dir;
    // GetParam() works in an initialiser because googletest sets the parameter before it
    // constructs the fixture.
    std::unique_ptr<SettingsStoreInterface> _store = GetParam().make(_dir.filePath("settings.ini"));
};
}  // namespace

TEST_P(SettingsStoreContract, KeepsTheKindOfEachValue) {
    EXPECT_FALSE(_store->value("absent").isValid());
    EXPECT_FALSE(_store->bytes("absent"));
    EXPECT_FALSE(_store->boolValue("absent"));

    // The length is given because the literal holds a zero byte: 7 characters of JSON, the zero
    // and 0xff make 9. Without it the array would end after 7.
    ASSERT_TRUE(_store->setBytes("data", QByteArray("{\"a\":1}\0\xff", 9)));
    ASSERT_TRUE(_store->setValue("text", QString("{\"a\":1}")));
    ASSERT_TRUE(_store->setBool("flag", true));

    EXPECT_EQ(_store->bytes("data"), QByteArray("{\"a\":1}\0\xff", 9));
    EXPECT_FALSE(_store->bytes("text")) << "a text is not a data value";
    EXPECT_EQ(_store->boolValue("flag"), true);
    EXPECT_FALSE(_store->boolValue("data"));

    ASSERT_TRUE(_store->setBool("flag", false));
    EXPECT_EQ(_store->boolValue("flag"), false);
    ASSERT_TRUE(_store->remove("flag"));
    EXPECT_FALSE(_store->contains("flag"));
    // Removing one key leaves the others alone.
    EXPECT_TRUE(_store->contains("data"));
}

INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreContract, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QSettingsStore, ValuesSurviveANewStoreOnTheSameFile) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("settings.ini");
    {
        QSettingsStore store(ini);
        ASSERT_TRUE(store.setBytes("ExperimentelOptions", "{\"trace\":true}"));
        ASSERT_TRUE(store.setBool("IsLanguageSelected", true));
    }
    QSettingsStore reopened(ini);
    EXPECT_EQ(reopened.bytes("ExperimentelOptions"), QByteArray("{\"trace\":true}"));
    EXPECT_EQ(reopened.boolValue("IsLanguageSelected"), true);
}

TEST(QSettingsStore, FailedWriteReportsFalseAndStoresNothing) {
    QTemporaryDir dir;
    // A plain file in the place of a folder makes the path impossible to create, even for root,
    // which a folder without write permission would not.
    QFile blocker(dir.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettingsStore store(dir.filePath("not-a-folder/settings.ini"));
    EXPECT_FALSE(store.setBool("IsLanguageSelected", true));
    // The refused value must not be served from memory either.
    EXPECT_FALSE(store.value("IsLanguageSelected").isValid());
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
TEST(QSettingsStore, UserStoreIsNamedForTheMakerAndTheTool) {
    // Pointed at a temporary config home, so not even the user's real file is read.
    QTemporaryDir home;
    // Kept apart from the value, because qgetenv() returns an empty array both for an unset
    // variable and for one set to nothing.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // Has to come before the store is made, as the file's path is settled on construction.
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QSettingsStore store;
    // EXPECT and not ASSERT, so a mismatch still reaches the lines that restore the environment
    // for later tests.
    EXPECT_EQ(store.fileName(), home.filePath("Quellbrink/palmora-tool.conf"));
    if (wasSet)
        qputenv("XDG_CONFIG_HOME", saved);
    else
        qunsetenv("XDG_CONFIG_HOME");
}
#endif

TEST(MemorySettingsStore, FailingWritesChangeNothing) {
    MemorySettingsStore store;
    ASSERT_TRUE(store.setBool("flag", true));
    // Refuses removals as well as new values, while reads carry on.
    store.setFailWrites(true);
    EXPECT_FALSE(store.setBool("flag", false));
    EXPECT_FALSE(store.remove("flag"));
    EXPECT_EQ(store.boolValue("flag"), true);
}

// A settings file that is a FIFO, a device or over the bound is never opened: the store starts at
// once, empty, says why, and keeps nothing (the file stays as it was).
TEST(QSettingsStore, OnlyAPlainFileWithinTheBoundIsUsed) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir.filePath("huge.ini");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nlanguage=de\n");
        ASSERT_TRUE(file.resize(QSettingsStore::kMaximumFileSize + 1));
    }
    for (const QString& path : {fifo, huge, QStringLiteral("/dev/zero")}) {
        QSettingsStore store(path);
        ASSERT_TRUE(store.problem().has_value()) << path.toStdString();
        EXPECT_FALSE(store.value("language").isValid());
        EXPECT_FALSE(store.setValue("language", "en"));
        EXPECT_FALSE(store.remove("language"));
    }
    EXPECT_EQ(QFileInfo(huge).size(), QSettingsStore::kMaximumFileSize + 1);
    QSettingsStore plain(dir.filePath("plain.ini"));
    EXPECT_FALSE(plain.problem().has_value());
    EXPECT_TRUE(plain.setValue("language", "en"));
}
