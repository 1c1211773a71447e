/*
 * Checks that migrating a backup from one layout to another keeps the settings both layouts share.
 * The central check runs one migration, reads the old and the new bytes through their own layouts,
 * compares them key by key, and then compares the migration's report with sets it works out
 * itself. Three tests feed it: hand-written pairs, the installed layouts, and random pairs. The
 * crafted and the random test also migrate the result back, starting from nothing but the cells
 * the first migration wrote. Backup bytes come from seeded generators, so a failing case can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>

#include "Configuration/ConfigurationLoader.h"
#include "Configuration/LayoutFixtures.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigration.h"

using namespace palmora;
using palmora::test::decodeLayout;
using palmora::test::layoutJson;

namespace {

// Hands the migration a fixed list of layouts in place of installed ones. The order given is the
// order returned, so the caller must sort the list.
class PairLoader final : public ConfigurationLoaderInterface {
public:
    explicit PairLoader(std::vector<Configuration> layouts) : _layouts(std::move(layouts)) {}
    Result<std::vector<Configuration>> loadConfigurations() override { return _layouts; }
    // Gives the last layout, the newer one of the pair because `checkCarried` sorts by version
    // before it builds the loader. The list must not be empty.
    Result<Configuration> findConfiguration(const DeviceInfoInterface&) override { return _layouts.back(); }

private:
    std::vector<Configuration> _layouts;
};

// Turns migrated entries back into a backup holding just those cells. Reading it through a layout
// therefore shows whether the migration wrote each cell that layout needs, and a reverse migration
// cannot fall back on old bytes.
BackupFile fromEntries(const MigratedBackupData& data) {
    BackupFile file;
    for (const auto& [address, entry] : data.entries()) file.writeByte(address, entry.data);
    return file;
}

// Migrates `backup` from `from` to `to` and checks what must hold whatever the layouts: every value
// both name arrives byte for byte (a plain value resized keeps the bytes both sizes share), every
// value only `to` names is its default, nothing lands outside `to`'s settings, and the report names
// exactly the settings one layout has and the other lacks.
BackupMigration::Migration checkCarried(const Configuration& from, const Configuration& to,
                                        const BackupFileInterface& backup) {
    // The migration gets a copy, so `before` below is read from bytes the migration cannot have
    // touched.
    BackupFile copy;
    for (const auto& [address, value] : backup.hexDataRecords()) copy.writeByte(address, value);
    // The loader lists the older layout first even when the migration runs from the newer to the
    // older, so the direction comes from the two version arguments and not from the list order.
    const bool ordered = from.header.version < to.header.version;
    auto loader = std::make_shared<PairLoader>(ordered ? std::vector<Configuration>{from, to}
                                                       : std::vector<Configuration>{to, from});
    auto migration = BackupMigration(loader).migrate(copy, from.header.version, to.header.version);
    EXPECT_TRUE(migration.ok()) << describe(migration.error());
    // The ASSERT macros of GoogleTest need a function returning void, so this helper pairs EXPECT
    // with early returns by hand.
    if (!migration.ok() || !migration.value()) return {};
    const auto& m = *migration.value();

    // Both maps go from value key to bytes, each read through its own layout. Comparing by key
    // instead of by address is what lets a setting move without counting as changed.
    const auto before = from.readData(backup).value();
    const auto after = to.readData(fromEntries(m.data));
    EXPECT_TRUE(after.ok()) << "every cell the target layout reads is written";
    if (!after.ok()) return m;
    const auto fromSettings = from.settings().value();
    const auto toSettings = to.settings().value();

    // Holds the addresses the target's settings cover. A setting at 0x20 with 4 bytes adds 0x20 to
    // 0x23.
    std::set<uint64_t> cells;
    std::set<std::string> fromNames, toNames, defaulted;
    for (const auto& s : fromSettings) fromNames.insert(s.name);
    for (const auto& s : toSettings) {
        toNames.insert(s.name);
        for (uint16_t k = 0; k < s.size; ++k) cells.insert(s.address + k);
        // A setting can have several value keys, one per bit field. One key known to the old
        // layout is enough to make the whole setting carried; it is defaulted when the old layout
        // knows none of them.
        bool carried = false;
        for (const auto& key : s.valueKeys()) {
            const Bytes& value = after.value().at(key);
            const auto old = before.find(key);
            if (old == before.end()) {
                // The default belongs to the setting as a whole, not to one of its bit fields, so
                // it can only be compared directly for a plain value.
                if (!s.bitField()) {
                    EXPECT_EQ(value, s.defaultValue) << key;
                }
                continue;
            }
            carried = true;
            // For a resized value only the common leading bytes are compared. When `Network` grows
            // from 2 to 4 bytes, `shared` is 2 and the last two bytes are not checked here; when
            // it shrinks back, both remaining bytes are.
            const size_t shared = std::min(old->second.size(), value.size());
            EXPECT_EQ(Bytes(value.begin(), value.begin() + shared),
                      Bytes(old->second.begin(), old->second.begin() + shared))
                << key << " from layout " << from.header.version << " to " << to.header.version;
        }
        if (!carried) defaulted.insert(s.name);
    }
    for (const auto& [address, entry] : m.data.entries()) EXPECT_TRUE(cells.count(address)) << address;

    std::set<std::string> dropped;
    for (const auto& name : fromNames)
        if (!toNames.count(name)) dropped.insert(name);
    // Compared as sets, so the order of the names does not matter here. The crafted test compares
    // the same lists as vectors and so pins the order too.
    EXPECT_EQ(std::set<std::string>(m.report.defaulted.begin(), m.report.defaulted.end()), defaulted);
    EXPECT_EQ(std::set<std::string>(m.report.dropped.begin(), m.report.dropped.end()), dropped);
    // Counts settings, not bytes or bit fields. For the repeated `Actor` item the target has 2 *
    // (1 + 3) = 8 settings, 2 of them defaulted, which leaves 6 carried; the source had 3 * (1 +
    // 2) = 9, less 3 dropped, also 6.
    EXPECT_EQ(m.report.carried, toSettings.size() - defaulted.size());
    EXPECT_EQ(m.report.from, from.header.version);
    EXPECT_EQ(m.report.to, to.header.version);
    return m;
}

// Fills addresses 0 to `size` - 1 without a gap, so a layout reading inside that range finds each
// of its cells. The same seed gives the same bytes.
BackupFile patternBackup(uint64_t size, uint32_t seed) {
    std::mt19937 random(seed);
    BackupFile backup;
    for (uint64_t a = 0; a < size; ++a) backup.writeByte(a, static_cast<uint8_t>(random()));
    return backup;
}

// The decimal digits of 10 + `version` are put behind "0x", so version 1 passes "0x11" and version
// 2 passes "0x12", which keeps the two layouts apart in that argument as well.
Configuration layout(long long version, const std::string& items) {
    return decodeLayout(layoutJson(version, "0x" + std::to_string(10 + version), items));
}

}  // namespace

// Each pair changes one thing between the layouts; the check above holds for all of them, and the
// report names what was added and dropped.
TEST(MigrationCarry, CraftedLayoutPairsCarryEverySharedSetting) {
    const std::string radio = R"({"Key": "Radio", "Anz": 1, "Adr": "0x10", "Elemente": [
        {"Key": "Channel", "Anz": 1, "Size": 1, "Default": "0B"},
        {"Key": "TxPower", "Anz": 1, "Size": 1, "Default": "03"}]})";
    const std::string flags = R"({"Key": "Settings", "Anz": 1, "Adr": "0x14", "Elemente": [
        {"Key": "Flags", "Anz": 1, "Size": 1, "Default": "00", "Operation": [
            {"Key": "Buzzer", "Shift": 0, "Filter": "0x01"}, {"Key": "Volume", "Shift": 0, "Filter": "0xF0"}]}]})";
    const struct {
        const char* what;
        std::string from;
        std::string to;
        // Names expected on the way from `from` to `to`, in the order the report lists them. On
        // the way back the two lists change roles.
        std::vector<std::string> defaulted;
        std::vector<std::string> dropped;
    } cases[] = {
        {"moved plain element",
         "[" + radio + "]",
         R"([{"Key": "Radio", "Anz": 1, "Adr": "0x10", "Elemente": [
            {"Key": "Channel", "Anz": 1, "Size": 1, "Default": "0B"},
            {"Key": "TxPower", "Anz": 1, "Size": 1, "Adr": "0x180", "Default": "03"}]}])",
         {},
         {}},
        {"moved bit-field element with its fields placed otherwise",
         "[" + flags + "]",
         R"([{"Key": "Settings", "Anz": 1, "Adr": "0x200", "Elemente": [
            {"Key": "Flags", "Anz": 1, "Size": 2, "Default": "00", "Operation": [
                {"Key": "Buzzer", "Shift": 12, "Filter": "0x01"}, {"Key": "Volume", "Shift": -4, "Filter": "0xF0"}]}]}])",
         {},
         {}},
        {"resized element",
         R"([{"Key": "Id", "Anz": 1, "Adr": "0x20", "Elemente": [
            {"Key": "Network", "Anz": 1, "Size": 2, "Default": "0000"},
            {"Key": "After", "Anz": 1, "Size": 1, "Default": "00"}]}])",
         R"([{"Key": "Id", "Anz": 1, "Adr": "0x20", "Elemente": [
            {"Key": "Network", "Anz": 1, "Size": 4, "Default": "0000AAAA"},
            {"Key": "After", "Anz": 1, "Size": 1, "Default": "00"}]}])",
         {},
         {}},
        {"an element added and one dropped",
         "[" + radio + "," + flags + "]",
         R"([{"Key": "Radio", "Anz": 1, "Adr": "0x10", "Elemente": [
            {"Key": "Channel", "Anz": 1, "Size": 1, "Default": "0B"},
            {"Key": "Region", "Anz": 1, "Size": 1, "Default": "02"}]},)" +
             flags + "]",
         {"Radio.0.Region.0"},
         {"Radio.0.TxPower.0"}},
        {"repeated item whose count changes",
         R"([{"Key": "Actor", "Anz": 3, "Adr": "0x40", "Elemente": [
            {"Key": "Type", "Anz": 1, "Size": 1, "Default": "00"},
            {"Key": "Scene", "Anz": 2, "Size": 1, "Default": "FF"}]}])",
         R"([{"Key": "Actor", "Anz": 2, "Adr": "0x80", "Elemente": [
            {"Key": "Type", "Anz": 1, "Size": 1, "Default": "00"},
            {"Key": "Scene", "Anz": 3, "Size": 1, "Default": "FF"}]}])",
         {"Actor.0.Scene.2", "Actor.1.Scene.2"},
         {"Actor.2.Type.0", "Actor.2.Scene.0", "Actor.2.Scene.1"}},
    };
    // 0x400 cells reach past the highest address used in the table, 0x201, the second byte of the
    // `Flags` element placed at 0x200. A new case with higher addresses needs a larger backup.
    const BackupFile backup = patternBackup(0x400, 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Configuration one = layout(1, c.from);
        const Configuration two = layout(2, c.to);
        const auto forward = checkCarried(one, two, backup);
        EXPECT_EQ(forward.report.defaulted, c.defaulted);
        EXPECT_EQ(forward.report.dropped, c.dropped);
        // And back again: what both have returns to its first place unchanged.
        const auto back = checkCarried(two, one, fromEntries(forward.data));
        // The lists swap because the backup for the way back holds only what layout 2 wrote.
        // `TxPower`, dropped on the way there, has no old value left and must come back as its
        // default.
        EXPECT_EQ(back.report.defaulted, c.dropped);
        EXPECT_EQ(back.report.dropped, c.defaulted);
    }
}

// The moved plain element of the sample layouts: layout 2 keeps TxPower at 0x180.
TEST(MigrationCarry, EveryPairOfInstalledLayoutsCarriesItsSharedSettings) {
    auto layouts = ConfigurationLoader(PALMORA_TEST_RESOURCES).loadConfigurations();
    ASSERT_TRUE(layouts.ok());
    // With fewer than two layouts, `front()` and `back()` below would be the same one and the
    // fixed expectations would compare a layout with itself.
    ASSERT_GE(layouts.value().size(), 2u);
    uint64_t end = 0;
    for (const auto& l : layouts.value())
        end = std::max<uint64_t>(end, std::stoull(l.header.endAddress, nullptr, 16) + 1);
    const BackupFile backup = patternBackup(end, 11);
    // Runs both directions of each pair, and also each layout to itself, where nothing may be
    // defaulted or dropped.
    for (const auto& from : layouts.value())
        for (const auto& to : layouts.value()) {
            SCOPED_TRACE("layout " + std::to_string(from.header.version) + " to " + std::to_string(to.header.version));
            checkCarried(from, to, backup);
        }
    const auto& one = layouts.value().front();
    const auto& two = layouts.value().back();
    const auto m = checkCarried(one, two, backup);
    // These expectations belong to the first and the last installed layout: the byte at 0x13 in
    // the old one must arrive at 0x180. Installing a layout before or after them can change what
    // is right here.
    EXPECT_EQ(m.data.entries().at(0x180).data, backup.readByte(0x13).value());
    EXPECT_EQ(m.report.defaulted, (std::vector<std::string>{"Settings.0.AutoOff.0"}));
    EXPECT_TRUE(m.report.dropped.empty());
}

namespace {

// A random layout and a changed copy of it: items moved, elements moved, resized, dropped and
// added, repetition counts changed, bit fields moved within their element. Items live in regions
// of their own so that no two settings share a cell.
struct LayoutPair {
    std::string from;
    std::string to;
};

LayoutPair randomPair(std::mt19937& random) {
    // Both bounds are included. Every draw comes from the one generator passed in, so adding,
    // removing or reordering a draw changes all later cases of a seed. The standard leaves the
    // algorithm of this distribution open, so another standard library may produce other cases
    // from the same seed.
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto hex = [](uint64_t v) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(v));
        return std::string(text);
    };
    // Gives two hex digits per byte, so the text length always fits the element size: size 3 gives
    // six digits.
    auto defaultOf = [&](int size) {
        std::string text;
        for (int k = 0; k < size; ++k) {
            char two[3];
            std::snprintf(two, sizeof two, "%02X", pick(0, 255));
            text += two;
        }
        return text;
    };
    // `shiftFrom` and `shiftTo` are the lowest bit of the field in the source and in the target;
    // the width is shared, so a value that fits one side fits the other.
    struct Field {
        std::string key;
        int width, shiftFrom, shiftTo;
    };
    // Describes one element for both sides. Key, repeat count and fields are common, while size,
    // default, presence and address may differ.
    struct Element {
        std::string key;
        int count, sizeFrom, sizeTo;
        bool inFrom, inTo, ownAddressTo;
        std::vector<Field> fields;
        std::string defaultFrom, defaultTo;
    };
    std::string from = "[", to = "[";
    const int items = pick(1, 4);
    // Next free address for target elements placed on their own. It starts far above the items,
    // which end below 0x800, and is never reset between items, so two such elements cannot
    // overlap.
    uint64_t ownAddress = 0x4000;
    for (int i = 0; i < items; ++i) {
        std::vector<Element> elements;
        const int n = pick(1, 4);
        for (int e = 0; e < n; ++e) {
            // Appended, not "E" + ...: GCC 12 at -O3 takes that insert at the front for an
            // overlapping copy (-Wrestrict).
            Element el{
                std::string("E").append(std::to_string(e)), pick(1, 3), 0, 0, true, true, pick(0, 4) == 0, {}, "", ""};
            // 0 leaves the element out of the source, 1 out of the target, and 2 to 9 keep it in
            // both. One draw for both sides means that no element is missing from both.
            const int presence = pick(0, 9);
            el.inFrom = presence != 0;
            el.inTo = presence != 1;
            if (pick(0, 2) == 0) {
                // A bit-field element of 1 or 2 bytes whose fields keep their widths.
                el.sizeFrom = el.sizeTo = pick(1, 2);
                const int bits = el.sizeFrom * 8;
                int used = 0;
                // Fields are packed from bit 0 upwards and stop when the element is full: in one
                // byte, widths 4 and 4 leave no room for a third field.
                for (int f = 0; f < 3 && used < bits; ++f) {
                    const int width = pick(1, std::min(4, bits - used));
                    el.fields.push_back({"F" + std::to_string(f), width, used, 0});
                    used += width;
                }
                // The target places the same fields in another order.
                std::vector<int> order(el.fields.size());
                for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
                std::shuffle(order.begin(), order.end(), random);
                // Packs the fields again in the shuffled order. Widths 3, 1, 4 with order 2, 0, 1
                // give field 2 shift 0, field 0 shift 4 and field 1 shift 7, so the fields still
                // do not overlap.
                int at = 0;
                for (int k : order) {
                    el.fields[k].shiftTo = at;
                    at += el.fields[k].width;
                }
                el.defaultFrom = el.defaultTo = "00";
            } else {
                el.sizeFrom = pick(1, 4);
                // One time in three the target size is drawn anew, and that draw may still give
                // the old size.
                el.sizeTo = pick(0, 2) == 0 ? pick(1, 4) : el.sizeFrom;
                el.defaultFrom = defaultOf(el.sizeFrom);
                el.defaultTo = defaultOf(el.sizeTo);
            }
            elements.push_back(el);
        }
        const int countFrom = pick(1, 3);
        const int countTo = pick(0, 1) ? countFrom : pick(1, 3);
        // Writes item `i` as JSON for one side. It draws an address offset and may advance
        // `ownAddress`, so each call has an effect: call it once per side, source first, to keep a
        // seed's cases the same.
        auto item = [&](bool target) {
            // Source items start in even pages of 0x100 and target items in odd ones: item 1
            // starts between 0x200 and 0x210 in the source and between 0x300 and 0x310 in the
            // target. The largest item takes 3 * 4 * 3 * 4 = 144 bytes, which together with the
            // offset stays inside its page.
            std::string text = R"({"Key": "I)" + std::to_string(i) + R"(", "Anz": )" +
                               std::to_string(target ? countTo : countFrom) + R"(, "Adr": ")" +
                               hex(0x100 * (2 * i + (target ? 1 : 0)) + pick(0, 0x10)) + R"(", "Elemente": [)";
            bool first = true;
            for (const auto& el : elements) {
                if (!(target ? el.inTo : el.inFrom)) continue;
                text += first ? "" : ",";
                first = false;
                const int size = target ? el.sizeTo : el.sizeFrom;
                text += R"({"Key": ")" + el.key + R"(", "Anz": )" + std::to_string(el.count) + R"(, "Size": )" +
                        std::to_string(size);
                // An element of its own address lives beyond every item, once (its item repeats once).
                if (target && el.ownAddressTo && countTo == 1) {
                    text += R"(, "Adr": ")" + hex(ownAddress) + "\"";
                    // A step of 0x10 is enough, since an element takes at most 3 * 4 = 12 bytes.
                    ownAddress += 0x10;
                }
                text += R"(, "Default": ")" + (target ? el.defaultTo : el.defaultFrom) + "\"";
                if (!el.fields.empty()) {
                    text += R"(, "Operation": [)";
                    for (size_t f = 0; f < el.fields.size(); ++f) {
                        // The filter is the mask before any shift, so it depends on the width
                        // alone: width 3 gives 0x7 on both sides, and only `Shift` tells where the
                        // field lies.
                        const auto& field = el.fields[f];
                        text += (f ? "," : "") + std::string(R"({"Key": ")") + field.key + R"(", "Shift": )" +
                                std::to_string(target ? field.shiftTo : field.shiftFrom) + R"(, "Filter": ")" +
                                hex((1u << field.width) - 1) + "\"}";
                    }
                    text += "]";
                }
                text += "}";
            }
            return text + "]}";
        };
        from += (i ? "," : "") + item(false);
        to += (i ? "," : "") + item(true);
    }
    return {from + "]", to + "]"};
}

// An unset or empty variable gives the fallback. Base 0 accepts decimal and 0x notation, so "19"
// and "0x13" mean the same, while a leading 0 means octal. Text without a number reads as 0.
uint64_t environmentNumber(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

}  // namespace

// Generated layout pairs and backups; PALMORA_PROPERTY_SEED and PALMORA_PROPERTY_CASES run it
// longer or elsewhere.
TEST(MigrationCarry, GeneratedLayoutPairsCarryEverySharedSetting) {
    const uint64_t seed = environmentNumber("PALMORA_PROPERTY_SEED", 19);
    const uint64_t cases = environmentNumber("PALMORA_PROPERTY_CASES", 200);
    std::mt19937 random(static_cast<uint32_t>(seed));
    for (uint64_t c = 0; c < cases; ++c) {
        const LayoutPair pair = randomPair(random);
        // A failure prints the seed, the case and both layouts, which is enough to turn a random
        // case into a crafted one.
        SCOPED_TRACE("seed " + std::to_string(seed) + " case " + std::to_string(c) + "\nfrom " + pair.from + "\nto " +
                     pair.to);
        const Configuration one = layout(1, pair.from);
        const Configuration two = layout(2, pair.to);
        // 0x4100 covers the highest own address: 4 items of 4 elements at 0x10 each use 0x4000 to
        // 0x40FF at most. Raising the counts in `randomPair` means raising this too. The seed
        // comes from the same generator, so the backup is repeatable with the case.
        const BackupFile backup = patternBackup(0x4100, static_cast<uint32_t>(random()));
        const auto forward = checkCarried(one, two, backup);
        checkCarried(two, one, fromEntries(forward.data));
        // Stops at the first failing case, so its trace is not buried under later ones.
        if (::testing::Test::HasFailure()) break;
    }
}
