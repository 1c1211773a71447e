/*
 * Writes small layout files into a temporary directory and checks what ConfigurationLoader makes
 * of them: their order, its caching, its errors, and the layout it picks for a unit's firmware
 * build. Each test gets a new fixture and so an empty directory of its own. The loader() helper
 * builds a new loader on each call, so tests about caching keep one loader in a variable.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Configuration/ConfigurationError.h"
#include "Configuration/ConfigurationLoader.h"
#include "Configuration/JsonDecodingError.h"
#include "LayoutFixtures.h"
#include "Support/FileSystemError.h"

using namespace palmora;
using palmora::test::layoutJson;
using palmora::test::writeFile;

namespace {

// Sets only the firmware build, the value these tests vary; the other version fields keep their
// defaults.
DeviceInfo unitWithBuild(uint16_t firmwareBuild) {
    VersionInfo version;
    version.firmwareBuild = firmwareBuild;
    return DeviceInfo(version, DeviceStatus::Valid);
}

class ConfigurationLoaderTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return _dir.filePath(QString::fromLatin1(name)); }
    // writeFile truncates, so writing a name again replaces the file's content. The retry and
    // caching tests depend on this.
    void write(const char* name, const std::string& json) { writeFile(path(name), json); }
    ConfigurationLoader loader() const { return ConfigurationLoader(_dir.path()); }

    // The versions and firmware builds of what the loader gives, in its order.
    static std::vector<std::pair<int64_t, std::string>> summary(const Result<std::vector<Configuration>>& loaded) {
        std::vector<std::pair<int64_t, std::string>> out;
        // A failed load gives an empty summary, so the caller's comparison fails without value()
        // being called on an error.
        if (loaded)
            for (const auto& c : loaded.value()) out.emplace_back(c.header.version, c.header.firmwareVersion);
        return out;
    }

    // A null error or one of another type records a failure. The value then returned is a kind
    // that no test here expects, so the caller's comparison fails too instead of passing by
    // accident.
    static ConfigurationError::Case errorCase(const ErrorPtr& error) {
        const auto* e = error ? error->as<ConfigurationError>() : nullptr;
        EXPECT_NE(e, nullptr) << describe(error);
        return e ? e->kind() : ConfigurationError::Case::InvalidConfiguration;
    }

    // Deletes the directory and its files when the fixture is destroyed.
    QTemporaryDir _dir;
};

using Summary = std::vector<std::pair<int64_t, std::string>>;

}  // namespace

// The file names run against the versions in the first directory and with them in the second.
// Sorting by name alone fails the first check, and merely reversing the listing fails the second.
TEST_F(ConfigurationLoaderTest, OrdersByVersionWhateverTheListingOrder) {
    write("a.json", layoutJson(3, "0x30"));
    write("b.json", layoutJson(1, "0x10"));
    EXPECT_EQ(summary(loader().loadConfigurations()), (Summary{{1, "0x10"}, {3, "0x30"}}));

    QTemporaryDir other;
    writeFile(other.filePath("a.json"), layoutJson(1, "0x10"));
    writeFile(other.filePath("b.json"), layoutJson(3, "0x30"));
    EXPECT_EQ(summary(ConfigurationLoader(other.path()).loadConfigurations()), (Summary{{1, "0x10"}, {3, "0x30"}}));
}

// c.json is written before a.json, so creation order cannot explain the expected result: version 1
// first, then the two of version 2 by file name. If notes.txt were read as a layout, the load
// would fail and the summary would be empty.
TEST_F(ConfigurationLoaderTest, EqualVersionsKeepTheFileNameOrder) {
    write("c.json", layoutJson(2, "0xC"));
    write("a.json", layoutJson(2, "0xA"));
    write("b.json", layoutJson(1, "0xB"));
    write("notes.txt", "not a layout");
    EXPECT_EQ(summary(loader().loadConfigurations()), (Summary{{1, "0xB"}, {2, "0xA"}, {2, "0xC"}}));
}

// An empty directory and one that does not exist give the same error, and findConfiguration passes
// it on.
TEST_F(ConfigurationLoaderTest, MissingWithoutAnyDescription) {
    EXPECT_EQ(errorCase(loader().loadConfigurations().error()), ConfigurationError::Case::MissingConfigurationInBundle);
    EXPECT_EQ(errorCase(ConfigurationLoader(path("absent")).loadConfigurations().error()),
              ConfigurationError::Case::MissingConfigurationInBundle);
    EXPECT_EQ(errorCase(loader().findConfiguration(unitWithBuild(1)).error()),
              ConfigurationError::Case::MissingConfigurationInBundle);
}

TEST_F(ConfigurationLoaderTest, OneBadFileFailsTheLoadAndLeavesItUncached) {
    write("a.json", layoutJson(1, "0x10"));
    write("b.json", R"({"Header": {}, "Daten": []})");
    ConfigurationLoader l = loader();

    auto failed = l.loadConfigurations();
    ASSERT_EQ(errorCase(failed.error()), ConfigurationError::Case::DecodingError);
    const auto& inner = failed.errorAs<ConfigurationError>()->innerError();
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner->as<JsonDecodingError>(), nullptr) << describe(inner);
    EXPECT_EQ(failed.error()->describe(),
              "ConfigurationError.DecodingError(JsonDecodingError.KeyNotFound(Header.StartAdr))");

    // The same loader is asked again after the file is repaired. Getting both layouts shows that
    // neither the failure nor the good a.json alone was kept.
    write("b.json", layoutJson(2, "0x20"));
    EXPECT_EQ(summary(l.loadConfigurations()), (Summary{{1, "0x10"}, {2, "0x20"}}));
}

TEST_F(ConfigurationLoaderTest, UnreadableFileIsADecodingErrorWithTheReadError) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    write("a.json", layoutJson(1, "0x10"));
    // An empty permission set takes read access from the owner too, so opening fails before any
    // JSON is parsed. The inner error is then a FileSystemError, not a JsonDecodingError.
    QFile::setPermissions(path("a.json"), QFileDevice::Permissions());
    auto failed = loader().loadConfigurations();
    ASSERT_EQ(errorCase(failed.error()), ConfigurationError::Case::DecodingError);
    EXPECT_NE(failed.errorAs<ConfigurationError>()->innerError()->as<FileSystemError>(), nullptr);
}

TEST_F(ConfigurationLoaderTest, KeepsItsFirstLoadForItsLifetimeButANewLoaderReadsAgain) {
    write("a.json", layoutJson(1, "0x10"));
    write("b.json", layoutJson(2, "0x20"));
    ConfigurationLoader l = loader();
    ASSERT_EQ(summary(l.loadConfigurations()).size(), 2u);

    // One file is now gone and the other is no longer JSON, so the unchanged result below can only
    // come from memory.
    ASSERT_TRUE(QFile::remove(path("b.json")));
    write("a.json", "broken");
    EXPECT_EQ(summary(l.loadConfigurations()), (Summary{{1, "0x10"}, {2, "0x20"}}));
    EXPECT_EQ(errorCase(loader().loadConfigurations().error()), ConfigurationError::Case::DecodingError);
}

struct FindCase {
    const char* oldBuildText;
    uint16_t unitBuild;
    int64_t expectedVersion;
};

// The base fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FindConfigurationTest : public ConfigurationLoaderTest, public ::testing::WithParamInterface<FindCase> {};

// Version 1 has the row's build text and version 2 has 0x1A. Unit build 0x19 against "0x19" picks
// version 1, while 0x77 matches neither and falls back to version 2.
TEST_P(FindConfigurationTest, MatchesTheFirmwareBuildElseTakesTheNewest) {
    write("old.json", layoutJson(1, GetParam().oldBuildText));
    write("new.json", layoutJson(2, "0x1A"));
    auto found = loader().findConfiguration(unitWithBuild(GetParam().unitBuild));
    ASSERT_TRUE(found.ok()) << describe(found.error());
    EXPECT_EQ(found.value().header.version, GetParam().expectedVersion);
}

// Build texts are compared as hex numbers, so prefix and letter case do not matter. "0x10000" does
// not fit 16 bits and counts as 0, which is why unit build 0 gets version 1.
INSTANTIATE_TEST_SUITE_P(Builds, FindConfigurationTest,
                         ::testing::Values(FindCase{"0x19", 0x19, 1}, FindCase{"0X19", 0x19, 1},
                                           FindCase{"19", 0x19, 1}, FindCase{"0xab", 0xAB, 1},
                                           FindCase{"0xAB", 0xAB, 1}, FindCase{"0x19", 0x1A, 2},
                                           FindCase{"0x19", 0x77, 2},
                                           // An unreadable build text counts as build 0.
                                           FindCase{"0x0x19", 0x19, 2}, FindCase{"0x0x19", 0, 1},
                                           FindCase{"0x10000", 0, 1}));
