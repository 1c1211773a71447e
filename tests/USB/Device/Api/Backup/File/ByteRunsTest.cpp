#include <gtest/gtest.h>

#include <map>
#include <random>

#include "USB/Device/Api/Backup/File/ByteRuns.h"

using namespace palmora;

// Whatever the order of the writes, the runs hold what a map of single bytes would.
TEST(ByteRuns, BehavesLikeAMapOfBytes) {
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        ByteRuns runs;
        std::map<uint64_t, uint8_t> expected;
        for (int k = 0; k < 200; ++k) {
            const uint64_t address = random() % 64;  // dense enough to join and split runs
            const auto value = static_cast<uint8_t>(random());
            runs.set(address, value);
            expected[address] = value;
        }
        ASSERT_EQ(runs.size(), expected.size());
        ASSERT_TRUE(std::equal(runs.begin(), runs.end(), expected.begin(), expected.end()));
        ASSERT_EQ(runs.rbegin()->first, expected.rbegin()->first);
        for (uint64_t a = 0; a < 66; ++a) {
            ASSERT_EQ(runs.count(a), expected.count(a)) << a;
            if (expected.count(a)) {
                ASSERT_EQ(runs.find(a)->second, expected[a]);
            }
        }
        // Adjacent runs are joined, so the same bytes always compare equal.
        ByteRuns rebuilt;
        for (auto it = expected.rbegin(); it != expected.rend(); ++it) rebuilt.set(it->first, it->second);
        ASSERT_TRUE(rebuilt == runs);
    }
}

TEST(ByteRuns, ConsecutiveBlocksBecomeOneRun) {
    ByteRuns runs;
    const uint8_t block[16] = {};
    for (uint64_t address = 0; address < 0x400; address += 16) runs.set(address, block, sizeof block);
    runs.set(0x1000, 1);
    EXPECT_EQ(runs.runs().size(), 2u);
    EXPECT_EQ(runs.size(), 0x401u);
}
