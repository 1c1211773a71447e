/*
 * Checks where the resource folder is looked up: a path that was set wins over the environment
 * variable, which wins over the folder beside the executable. The lookup is process-wide state, so
 * the fixture clears both sources before each test and restores the variable afterwards.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "Support/ResourceDirectory.h"

using namespace palmora;

namespace {
// Leaves the process-wide lookup as it found it.
class ResourceDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedEnvironment = qgetenv(ResourceDirectory::kEnvironmentVariable);
        // Kept apart from the value because qgetenv returns an empty array both for an unset
        // variable and for an empty one.
        _hadEnvironment = qEnvironmentVariableIsSet(ResourceDirectory::kEnvironmentVariable);
        qunsetenv(ResourceDirectory::kEnvironmentVariable);
        ResourceDirectory::reset();
    }
    void TearDown() override {
        ResourceDirectory::reset();
        if (_hadEnvironment)
            qputenv(ResourceDirectory::kEnvironmentVariable, _savedEnvironment);
        else
            qunsetenv(ResourceDirectory::kEnvironmentVariable);
    }
    QTemporaryDir _option, _environment;

private:
    QByteArray _savedEnvironment;
    bool _hadEnvironment = false;
};
}  // namespace

TEST_F(ResourceDirectoryTest, OptionThenEnvironmentThenBesideTheExecutable) {
    const QString beside = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/resources");
    EXPECT_EQ(ResourceDirectory::path(), beside);
    EXPECT_EQ(ResourceDirectory::besideExecutable(), beside);

    qputenv(ResourceDirectory::kEnvironmentVariable, _environment.path().toLocal8Bit());
    EXPECT_EQ(ResourceDirectory::path(), _environment.path());

    ResourceDirectory::set(_option.path());
    EXPECT_EQ(ResourceDirectory::path(), _option.path());

    // An empty path withdraws the option, and the variable, still set, counts again.
    ResourceDirectory::set(QString());
    EXPECT_EQ(ResourceDirectory::path(), _environment.path());

    qputenv(ResourceDirectory::kEnvironmentVariable, QByteArray());
    EXPECT_EQ(ResourceDirectory::path(), beside) << "an empty variable counts as unset";
}

TEST_F(ResourceDirectoryTest, RelativeOptionIsFixedAgainstTheWorkingDirectoryOfTheMomentItIsSet) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(_option.path()));
    // Neither folder needs to exist: "product/.." cancels out as text, leaving "data" under the
    // current folder.
    ResourceDirectory::set("product/../data");
    // Moved back before path() is read; a lookup that resolved the relative path only then would
    // answer with a folder under before.
    QDir::setCurrent(before);
    EXPECT_EQ(ResourceDirectory::path(), _option.path() + "/data");
}
