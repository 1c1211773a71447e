/*
 * Checks where the HEX text comes from and how it reaches the interpreter. One source takes the
 * single image of a resource directory and treats a missing, doubled or unreadable one as a fatal
 * stop; the other takes a path from the options and answers problems with an empty text. The load
 * service joins a source with the interpreter, which turns that empty text into an ordinary error.
 * Fatal stops are seen either as a trapped exception or as the exit status of a child process. The
 * last test checks the contents of the shipped sample image.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "Support/FatalStopTrap.h"
#include "Support/ResourceDirectory.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Update/Firmware/ExplicitArgumentHexFileContentResolver.h"
#include "USB/Device/Api/Update/Firmware/HexFileContentResolver.h"
#include "USB/Device/Api/Update/Firmware/HexFileLoadService.h"
#include "USB/Device/Api/Update/Firmware/HexText.h"

using namespace palmora;
using test::hexLines;
using test::hexRecord;
using Case = HexFileInterpreterError::Case;

namespace {
// Two data records, the second fully erased, so the number of records tells whether cleaning took
// place: two without it, one with it. The "\r\n" line ends also show that a source hands the text
// on unchanged.
const std::string kImage = hexLines({hexRecord(4, 0, {0x00, 0x01}), hexRecord(0, 0x0000, {0x12, 0x34}),
                                     hexRecord(0, 0x0002, {0xFF, 0xFF}), ":00000001FF"},
                                    "\r\n");

// The file is opened without text mode, so the bytes are stored as given on every platform, and it
// is closed when the function returns, before a test reads it. A failed ASSERT leaves only this
// helper; the calling test continues.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The fatal stop's message, or "" when the source returned.
std::string fatalMessageOf(HexFileContentResolverInterface& resolver) {
    // While the trap exists, a fatal stop arrives as an exception instead of ending the process.
    // It lives only for this call, so stops elsewhere in a test keep their real effect.
    test::FatalStopTrap trap;
    try {
        resolver.loadHexFileContent();
    } catch (const test::FatalStopped& stopped) {
        return stopped.what();
    }
    return {};
}

// Sets nothing but the path; the other options keep their defaults.
ExperimentelOptions withPath(std::optional<QString> path) {
    ExperimentelOptions options;
    options.explicitHexFilePath = std::move(path);
    return options;
}
}  // namespace

TEST(HexFileContentResolver, ReadsTheOneImageOfTheResourceDirectory) {
    QTemporaryDir dir;
    writeFile(dir.filePath("firmware.hex"), QByteArray::fromStdString(kImage));
    writeFile(dir.filePath("layout_v001.json"), "{}");
    writeFile(dir.filePath("other.HEX"), "not an image");  // another extension, as the installer sees it
    HexFileContentResolver resolver(dir.path());
    EXPECT_EQ(resolver.loadHexFileContent(), kImage);

    // Without a directory of its own it reads the resource directory in force.
    ResourceDirectory::set(dir.path());
    EXPECT_EQ(HexFileContentResolver().loadHexFileContent(), kImage);
    // The directory set above applies to the whole process, so it has to be put back before other
    // tests run. EXPECT_EQ does not leave the test on a mismatch, so this line is still reached.
    ResourceDirectory::reset();
}

// The stop comes from loading and not from construction: the three resolvers are built outside the
// trap. b.hex is written before a.hex, yet the message must list them by name, so the order does
// not depend on when the files were made.
TEST(HexFileContentResolver, InstallationDefectsStopTheProgramWithTheirMessages) {
    QTemporaryDir none, two, unreadable;
    writeFile(two.filePath("b.hex"), "x");
    writeFile(two.filePath("a.hex"), "x");
    QDir(none.path()).mkdir("folder.hex");  // a folder is not an image
    // The bytes before the colon are not ASCII. The file is found and is the only one, so the
    // complaint is about its content.
    writeFile(unreadable.filePath("firmware.hex"), "\xC3\x9C:00000001FF\r\n");

    HexFileContentResolver missing(none.path()), doubled(two.path()), broken(unreadable.path());
    test::LogCapture log(spdlog::level::err);
    EXPECT_EQ(fatalMessageOf(missing), "Missing hex file in bundle");
    EXPECT_EQ(fatalMessageOf(doubled), "To many hex files in bundle. Only one file are supported.\r\n" +
                                           two.filePath("a.hex").toStdString() + "," +
                                           two.filePath("b.hex").toStdString());
    EXPECT_EQ(fatalMessageOf(broken),
              "Hex file in bundle can not be read: " + unreadable.filePath("firmware.hex").toStdString());
    EXPECT_TRUE(log.contains(spdlog::level::err, "Missing hex file in bundle"));
}

TEST(HexFileContentResolver, MissingImageEndsTheProcessWithStatus70) {
    // In this style the child process starts the test program anew and runs this test up to the
    // exit statement, instead of continuing from a copy of a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir none;
    HexFileContentResolver missing(none.path());
    // No trap is set here, so the stop really ends the child. The message is looked for in what
    // the child writes to standard error.
    EXPECT_EXIT(missing.loadHexFileContent(), ::testing::ExitedWithCode(70), "Missing hex file in bundle");
}

TEST(ExplicitArgumentHexFileContentResolver, EveryProblemGivesTheEmptyText) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.hex"), nonAscii = dir.filePath("bad.hex");
    writeFile(good, QByteArray::fromStdString(kImage));
    writeFile(nonAscii, "\xFF\xFE:00000001FF");
    struct Row {
        const char* what;
        std::optional<QString> path;
        std::string content;
        bool logged;
    };
    // The log line tells that the path exists, not that reading worked: the folder and the
    // non-ASCII file are logged and still give the empty text.
    const Row rows[] = {
        {"absent", std::nullopt, "", false},
        {"empty", QString(""), "", false},
        {"missing file", dir.filePath("missing.hex"), "", false},
        {"not ASCII", nonAscii, "", true},
        {"a folder", dir.path(), "", true},
        {"readable", good, kImage, true},
    };
    for (const Row& row : rows) {
        test::LogCapture log(spdlog::level::debug);
        ExplicitArgumentHexFileContentResolver resolver(withPath(row.path));
        EXPECT_EQ(resolver.loadHexFileContent(), row.content) << row.what;
        const std::string entry = "Loading hex-file " + row.path.value_or(QString()).toStdString();
        EXPECT_EQ(log.contains(spdlog::level::info, entry), row.logged) << row.what;
        if (!row.logged) {
            // The capture starts at debug level, so an absent option or a missing file must leave
            // no trace even there.
            EXPECT_TRUE(log.lines().empty()) << row.what;
        }
    }
}

TEST(HexFileLoadService, CleansByTheOptionAloneAndPassesErrorsOn) {
    QTemporaryDir dir;
    writeFile(dir.filePath("firmware.hex"), QByteArray::fromStdString(kImage));
    auto resource = std::make_shared<HexFileContentResolver>(dir.path());

    // cleanHexFile counts even while enabled is false. Were enabled consulted, the erased record
    // would remain and the comparison below would fail.
    ExperimentelOptions cleanButDisabled;
    cleanButDisabled.cleanHexFile = true;
    cleanButDisabled.enabled = false;
    auto cleaned = HexFileLoadService(resource, HexFileInterpreter(), cleanButDisabled).loadHexFile();
    ASSERT_TRUE(cleaned.ok());
    EXPECT_EQ(cleaned.value().records(), (std::vector<HexDataRecord>{{0x01, 0x0000, {0x12, 0x34}}}));

    // Without options nothing is cleaned, so both records stay.
    auto whole = HexFileLoadService(resource, HexFileInterpreter(), std::nullopt).loadHexFile();
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole.value().records().size(), 2u);

    // The missing file gives an empty text, and only the interpreter makes an error of it. A
    // caller therefore sees EmptyContent and not a file error.
    auto explicitMissing = std::make_shared<ExplicitArgumentHexFileContentResolver>(withPath(dir.filePath("no.hex")));
    auto failed = HexFileLoadService(explicitMissing, HexFileInterpreter(), std::nullopt).loadHexFile();
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(*failed.errorAs<HexFileInterpreterError>(), HexFileInterpreterError(Case::EmptyContent));
}

// Without a trap, a missing or second image in the resources would end the whole test process
// here. The interpreted image must hold 16 bytes in each record and at least 2048 bytes, which is
// 128 records, spread over the upper address bytes 00 and 01.
TEST(SampleFirmware, ShippedImageIsValidLabelledAndHasErasedRecords) {
    HexFileContentResolver shipped(QString::fromUtf8(PALMORA_TEST_RESOURCES));
    const std::string text = shipped.loadHexFileContent();
    auto whole = HexFileInterpreter().interpret(text, false);
    auto cleaned = HexFileInterpreter().interpret(text, true);
    ASSERT_TRUE(whole.ok()) << describe(whole.error());
    ASSERT_TRUE(cleaned.ok());

    const auto& records = whole.value().records();
    ASSERT_FALSE(records.empty());
    std::set<uint8_t> extended;
    for (const auto& r : records) {
        EXPECT_EQ(r.data.size(), 16u);
        extended.insert(r.extendedLinearAddress);
    }
    EXPECT_EQ(extended, (std::set<uint8_t>{0x00, 0x01}));
    EXPECT_GE(records.size() * 16, 2048u);
    // Fewer records after cleaning prove that the image contains erased ones, which other tests of
    // this image can then rely on.
    EXPECT_LT(cleaned.value().records().size(), records.size());
    const std::string label(records[0].data.begin(), records[0].data.end());
    EXPECT_EQ(label, "PALMORA SAMPLE F");
}
