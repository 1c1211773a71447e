/*
 * Checks how ExperimentelOptions travel to and from a settings store as one JSON document under a
 * single key. Some tests pair save() with load() over a memory store or an INI file, others put
 * raw bytes under the key to show which documents load() accepts. A missing entry gives the
 * defaults, a document that does not decode gives an error, and a refused write leaves the stored
 * document as it was.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "Experimentel/ExperimentelOptions.h"
#include "Experimentel/ExperimentelOptionsError.h"
#include "Settings/MemorySettingsStore.h"
#include "Settings/QSettingsStore.h"

using namespace palmora;

namespace {
// Has to equal the key that save() and load() use, because the tests also reach into the store
// directly under it.
const QString kKey = "ExperimentelOptions";

// Yields an empty object when nothing is stored or the bytes are not a JSON object, so callers
// test contains() before they trust a value.
QJsonObject storedObject(const SettingsStoreInterface& store) {
    return QJsonDocument::fromJson(store.bytes(kKey).value_or(QByteArray())).object();
}
}  // namespace

TEST(ExperimentelOptions, NothingStoredOrNoDataValueGivesDefaults) {
    MemorySettingsStore store;
    auto loaded = ExperimentelOptions::load(store);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value(), ExperimentelOptions{});
    EXPECT_FALSE(loaded.value().explicitHexFilePath);
    EXPECT_FALSE(loaded.value().trace || loaded.value().cleanHexFile || loaded.value().enabled ||
                 loaded.value().firmwareForce);

    // The same document as a text is not a data value.
    store.setValue(kKey, QString(R"({"trace":true,"cleanHexFile":true,"enabled":true,"firmwareForce":true})"));
    // Every flag in that text is true, so decoding it by mistake would give a result that differs
    // from the defaults.
    loaded = ExperimentelOptions::load(store);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value(), ExperimentelOptions{});
}

TEST(ExperimentelOptions, SavedOptionsLoadBackThroughTheUserStoreFormat) {
    QTemporaryDir dir;
    ExperimentelOptions options;
    // The umlaut and the space show that the path survives both the JSON encoding and the INI
    // file.
    options.explicitHexFilePath = QString::fromUtf8("/tmp/Ünits/palmora firmware.hex");
    options.cleanHexFile = true;
    options.firmwareForce = true;
    {
        // The inner scope ends this store before the file is opened again, so the options are read
        // back through a new one.
        QSettingsStore store(dir.filePath("settings.ini"));
        ASSERT_TRUE(options.save(store).ok());
        EXPECT_TRUE(store.bytes(kKey)) << "stored as raw bytes";
    }
    QSettingsStore reopened(dir.filePath("settings.ini"));
    auto loaded = ExperimentelOptions::load(reopened);
    ASSERT_TRUE(loaded.ok()) << describe(loaded.error());
    EXPECT_EQ(loaded.value(), options);
}

TEST(ExperimentelOptions, EmptyPathIsKeptAndAbsentPathIsLeftOut) {
    MemorySettingsStore store;
    ExperimentelOptions options;
    options.explicitHexFilePath = QString("");
    ASSERT_TRUE(options.save(store).ok());
    QJsonObject object = storedObject(store);
    ASSERT_TRUE(object.contains("explicitHexFilePath"));
    // toString("x") returns x for anything that is not a string, so a JSON null in this place
    // would fail the test.
    EXPECT_EQ(object.value("explicitHexFilePath").toString("x"), "");
    // An optional without a value equals no string at all, which keeps a stored path apart from an
    // absent one.
    EXPECT_EQ(ExperimentelOptions::load(store).value().explicitHexFilePath, QString(""));

    options.explicitHexFilePath.reset();
    ASSERT_TRUE(options.save(store).ok());
    object = storedObject(store);
    EXPECT_FALSE(object.contains("explicitHexFilePath"));
    // QJsonObject returns its keys sorted, hence the alphabetical order here.
    EXPECT_EQ(object.keys(), QStringList({"cleanHexFile", "enabled", "firmwareForce", "trace"}));
}

TEST(ExperimentelOptions, DecodingIsStrictOnTheFlagsOnly) {
    struct Case {
        const char* json;
        bool decodes;
    };
    // Unknown keys are ignored, and the path may be missing or null, but a number there fails.
    // Each flag has to be a real JSON boolean: 1, "true" and null are all refused, as are an array
    // and a document that is cut off.
    const Case cases[] = {
        {R"({"trace":false,"cleanHexFile":true,"enabled":false,"firmwareForce":false})", true},
        {R"({"explicitHexFilePath":null,"trace":false,"cleanHexFile":false,"enabled":false,"firmwareForce":false})",
         true},
        {R"({"trace":false,"cleanHexFile":false,"enabled":false,"firmwareForce":false,"future":7})", true},
        {R"({"cleanHexFile":false,"enabled":false,"firmwareForce":false})", false},
        {R"({"trace":false,"cleanHexFile":false,"enabled":false})", false},
        {R"({"trace":1,"cleanHexFile":false,"enabled":false,"firmwareForce":false})", false},
        {R"({"trace":"true","cleanHexFile":false,"enabled":false,"firmwareForce":false})", false},
        {R"({"trace":null,"cleanHexFile":false,"enabled":false,"firmwareForce":false})", false},
        {R"({"explicitHexFilePath":5,"trace":false,"cleanHexFile":false,"enabled":false,"firmwareForce":false})",
         false},
        {R"([false,false,false,false])", false},
        {R"({"trace":false,)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // A new store per case, so no earlier document can be the one that loads.
        MemorySettingsStore store;
        store.setBytes(kKey, QByteArray(c.json));
        auto loaded = ExperimentelOptions::load(store);
        EXPECT_EQ(loaded.ok(), c.decodes) << c.json;
        if (!loaded.ok()) {
            // errorAs() gives null when the error is of another type, so this is asserted before
            // kind() is called.
            const auto* error = loaded.errorAs<ExperimentelOptionsError>();
            ASSERT_NE(error, nullptr) << c.json;
            EXPECT_EQ(error->kind(), ExperimentelOptionsError::Case::DecodingError) << c.json;
        }
    }
    MemorySettingsStore store;
    store.setBytes(kKey, R"({"cleanHexFile":false,"enabled":false,"firmwareForce":false})");
    // The message names the flag at fault, here the only one left out.
    EXPECT_EQ(describe(ExperimentelOptions::load(store).error()),
              "ExperimentelOptionsError.DecodingError(\"trace\" is missing or not a boolean)");
}

TEST(ExperimentelOptions, RefusedSaveKeepsTheEarlierOptions) {
    MemorySettingsStore store;
    ExperimentelOptions earlier;
    earlier.cleanHexFile = true;
    ASSERT_TRUE(earlier.save(store).ok());
    // From here on writes fail while reads still work, which the final load() depends on.
    store.setFailWrites(true);

    ExperimentelOptions later;
    // Differs from the earlier options in two flags, trace and cleanHexFile, so even a partly
    // written document would show.
    later.trace = true;
    auto saved = later.save(store);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.errorAs<ExperimentelOptionsError>()->kind(), ExperimentelOptionsError::Case::StoreError);
    EXPECT_EQ(ExperimentelOptions::load(store).value(), earlier);
}
