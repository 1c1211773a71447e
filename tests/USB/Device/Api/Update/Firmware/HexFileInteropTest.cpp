/*
 * Has objcopy and srec_cat turn a generated binary into Intel HEX, reads the result with
 * HexFileInterpreter and compares it byte by byte with the binary. Each test works in its own
 * temporary directory: SetUp writes image.bin, convert() runs the tool and interprets image.hex,
 * and expectExactly() checks the records. Tests are skipped when their tool is not installed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>

#include "USB/Device/Api/Update/Firmware/AsciiFileReader.h"
#include "USB/Device/Api/Update/Firmware/HexFileInterpreter.h"

using namespace palmora;

// Images written by tools nobody here wrote must read back to exactly their binary.
namespace {

// Not a multiple of 16, with an erased run, so that short and FF-only records occur.
QByteArray sampleBinary() {
    // 5000 = 312 * 16 + 8, so with 16-byte records the last one holds 8 bytes.
    QByteArray bytes;
    uint32_t state = 0x2468ACE1;
    for (int i = 0; i < 5000; ++i) {
        // A linear congruential generator that relies on unsigned wraparound at 32 bits. The fixed
        // seed gives the same image on each run, and the top byte is used because the low bits of
        // such a generator repeat after short cycles.
        state = state * 1664525u + 1013904223u;
        bytes.append(char(state >> 24));
    }
    // 1024 is a multiple of 16, so the 96 erased bytes fill exactly six 16-byte records. The
    // replacement has the same length, so the size stays 5000.
    bytes.replace(1024, 96, QByteArray(96, char(0xFF)));
    return bytes;
}

class HexFileInterop : public ::testing::Test {
protected:
    void SetUp() override {
        // `bin` is closed when SetUp returns, which flushes the data before a tool opens the file.
        QFile bin(_dir.filePath("image.bin"));
        ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
        bin.write(_binary);
    }

    // Runs the tool; skips the test when it is not installed.
    Result<HexFile> convert(const QString& tool, const QStringList& arguments, bool clean = false) {
        const QString program = QStandardPaths::findExecutable(tool);
        // A missing tool comes back as an interpreter error, so tests must ask has() first.
        // Without that, the test that expects a refusal would pass without running any tool.
        if (program.isEmpty()) return HexFileInterpreterError::make(HexFileInterpreterError::Case::EmptyContent);
        QProcess process;
        process.setWorkingDirectory(_dir.path());
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const auto text = readAsciiFile(_dir.filePath("image.hex"));
        EXPECT_TRUE(text);
        return HexFileInterpreter().interpret(text.value_or(std::string()), clean);
    }

    // Every byte of the binary at base + i, and nothing else.
    void expectExactly(const HexFile& file, uint32_t base) {
        std::map<uint32_t, uint8_t> memory;
        for (const HexDataRecord& r : file.records())
            for (size_t i = 0; i < r.data.size(); ++i)
                EXPECT_TRUE(memory.emplace(r.fullAddress() + uint32_t(i), r.data[i]).second) << "written twice";
        // Equal sizes here, together with each address being found in the loop below, prove that
        // the file holds no byte outside the binary.
        ASSERT_EQ(memory.size(), size_t(_binary.size()));
        for (int i = 0; i < _binary.size(); ++i) {
            auto it = memory.find(base + uint32_t(i));
            ASSERT_NE(it, memory.end()) << "missing byte at " << base + i;
            ASSERT_EQ(it->second, uint8_t(_binary[i])) << "at " << base + i;
        }
    }

    static bool has(const char* tool) { return !QStandardPaths::findExecutable(tool).isEmpty(); }

    QTemporaryDir _dir;
    QByteArray _binary = sampleBinary();
};
}  // namespace

TEST_F(HexFileInterop, ObjcopyAtOrAboveOneMegabyteReadsBackExactly) {
    if (!has("objcopy")) GTEST_SKIP() << "objcopy (binutils) is not installed";
    // 0x10F000 + 5000 crosses a 64 KiB boundary, so a second linear address record is needed.
    for (uint32_t base : {0x100000u, 0x10F000u, 0x7F0000u}) {
        auto file = convert("objcopy", {"-I", "binary", "-O", "ihex", "--change-addresses",
                                        QString("0x%1").arg(base, 0, 16), "image.bin", "image.hex"});
        ASSERT_TRUE(file.ok()) << describe(file.error());
        expectExactly(file.value(), base);
    }
}

TEST_F(HexFileInterop, ObjcopyBelowOneMegabyteHasNoLinearAddressAndIsRefused) {
    if (!has("objcopy")) GTEST_SKIP() << "objcopy (binutils) is not installed";
    // 5000 is 0x1388, so the image at 0x1000 ends below 0x10000 and needs no extended address at
    // all. The one at 0xFF000 reaches 0x100388: it begins below one megabyte, ends above it and is
    // refused as well.
    for (uint32_t base : {0x0u, 0x1000u, 0x20000u, 0xFF000u}) {
        for (bool clean : {false, true}) {
            auto file = convert("objcopy",
                                {"-I", "binary", "-O", "ihex", "--change-addresses", QString("0x%1").arg(base, 0, 16),
                                 "image.bin", "image.hex"},
                                clean);
            ASSERT_FALSE(file.ok()) << "base " << base;
            ASSERT_NE(file.errorAs<HexFileInterpreterError>(), nullptr);
        }
    }
}

TEST_F(HexFileInterop, SrecCatWithAnOffsetReadsBackExactly) {
    if (!has("srec_cat")) GTEST_SKIP() << "srec_cat (srecord) is not installed";
    // Both bases lie below one megabyte, where objcopy's output is refused, yet srec_cat's is
    // accepted. The image at 0x1F000 runs to 0x20388 and so crosses a 64 KiB boundary.
    for (uint32_t base : {0x10800u, 0x1F000u}) {
        auto file = convert("srec_cat", {"image.bin", "-binary", "-offset", QString("0x%1").arg(base, 0, 16), "-o",
                                         "image.hex", "-intel"});
        ASSERT_TRUE(file.ok()) << describe(file.error());
        expectExactly(file.value(), base);
    }
}

TEST_F(HexFileInterop, CleaningDropsOnlyErasedRecordsOfAToolImage) {
    if (!has("objcopy")) GTEST_SKIP() << "objcopy (binutils) is not installed";
    auto full =
        convert("objcopy", {"-I", "binary", "-O", "ihex", "--change-addresses", "0x100000", "image.bin", "image.hex"});
    // Writes over the same image.hex; `full` is unaffected because it was already interpreted.
    auto clean = convert(
        "objcopy", {"-I", "binary", "-O", "ihex", "--change-addresses", "0x100000", "image.bin", "image.hex"}, true);
    ASSERT_TRUE(full.ok() && clean.ok());
    size_t erased = 0;
    std::vector<HexDataRecord> kept;
    for (const auto& r : full.value().records()) {
        if (std::all_of(r.data.begin(), r.data.end(), [](uint8_t b) { return b == 0xFF; }))
            ++erased;
        else
            kept.push_back(r);
    }
    EXPECT_EQ(erased, 6u) << "96 erased bytes at a 16-byte boundary";
    // Comparing whole records in order shows that cleaning neither changes, merges nor reorders
    // the ones it keeps.
    EXPECT_EQ(clean.value().records(), kept);
}
