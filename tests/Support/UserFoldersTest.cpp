/*
 * Checks which base folder is chosen from an XDG value, a home value and the account's home, one
 * table row per case. The sources are handed in as values and a callback, so the rows need no
 * change to the process environment. A fresh temporary folder replaces "@" in inputs and
 * expectation alike, which gives a row a home that really exists.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "Support/UserFolders.h"

using namespace palmora;

namespace {

struct FolderCase {
    const char* name;
    const char* xdg;      // "@" stands for the temporary folder
    const char* home;     // as above; nullptr: unset
    const char* account;  // as above
    UserFolders::Kind kind;
    const char* expected;  // as above; "" when no folder is known
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FolderCase.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class UserFoldersTest : public ::testing::TestWithParam<FolderCase> {};

// Nothing is ever placed below "/", the working folder or a home that is not there.
TEST_P(UserFoldersTest, TheBaseFolderComesFromXdgThenHomeThenTheAccount) {
    const FolderCase& c = GetParam();
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const auto expand = [&](const char* text) {
        // A nullptr turns into "" here, so an unset home and an empty one reach baseFolder as the
        // same empty text.
        QString value = QString::fromUtf8(text ? text : "");
        return value.replace('@', temporary.path());
    };
    const QString account = expand(c.account);
    const UserFolders::Sources sources{expand(c.xdg), expand(c.home), [account] { return QString(account); }};
    EXPECT_EQ(UserFolders::baseFolder(c.kind, sources).toStdString(), expand(c.expected).toStdString());
}

using K = UserFolders::Kind;
// The XDG folder "@/state" need not exist, while the home "@/gone" is passed over because it does
// not. Trailing slashes go: "@//" gives "@/.local/state". The names become part of the test names,
// so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Sources, UserFoldersTest,
    ::testing::Values(FolderCase{"XdgWinsOverEverything", "@/state/", nullptr, "", K::State, "@/state"},
                      FolderCase{"RelativeXdgIsIgnored", "state", "@", "", K::State, "@/.local/state"},
                      FolderCase{"HomeForData", "", "@", "/nonexistent", K::Data, "@/.local/share"},
                      FolderCase{"HomeForConfig", "", "@", "", K::Config, "@/.config"},
                      FolderCase{"HomeUnsetTakesTheAccount", "", nullptr, "@", K::State, "@/.local/state"},
                      FolderCase{"EmptyHomeTakesTheAccount", "", "", "@", K::Data, "@/.local/share"},
                      FolderCase{"RelativeHomeTakesTheAccount", "", "home", "@//", K::State, "@/.local/state"},
                      FolderCase{"HomeUnsetAndNoAccount", "", nullptr, "", K::State, ""},
                      FolderCase{"RelativeHomeAndNoAccount", "", ".", "", K::Data, ""},
                      FolderCase{"RootIsNoHome", "", "/", "/", K::State, ""},
                      FolderCase{"MissingHomesAreNone", "", "@/gone", "/nonexistent", K::State, ""},
                      FolderCase{"AFileIsNoHome", "", "/dev/null", "", K::Data, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
