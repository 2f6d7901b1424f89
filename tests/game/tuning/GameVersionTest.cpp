/*
 * Pins down GameVersion: strict parsing of three dot-separated numbers, ordering, hashing and the
 * version of the running build. Most tests use literal versions; the last one ties current() to
 * the text that DeviceInfo gives, so that text must itself parse.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "data/GameVersion.h"
#include "engine/platform/DeviceInfo.h"

using Tamsel::GameVersion;

TEST(GameVersion, ParsesExactlyThreeDecimalThirtyTwoBitParts) {
    struct Case {
        const char* text;
        bool parses;
        GameVersion version;
    };
    const Case cases[] = {
        {"", false, {}},
        {"1.2", false, {}},
        {"1.2.x", false, {}},
        {"1.2.3.4", false, {}},
        {"1.2.4294967296", false, {}},  // past 32 bits
        {"1..3", false, {}},
        {"1.2.3 ", false, {}},
        {"1.4.12", true, {1, 4, 12}},
        {"0.0.0", true, {0, 0, 0}},
        {"2147483647.0.7", true, {2147483647, 0, 7}},
    };
    for (const Case& c : cases) {
        // Starting from 9.9.9 shows that a failed parse also writes its output: the rejected texts
        // expect a default GameVersion, not the old value.
        GameVersion v{9, 9, 9};
        EXPECT_EQ(GameVersion::TryParse(c.text, v), c.parses) << '"' << c.text << '"';
        EXPECT_EQ(v, c.version) << '"' << c.text << "\" leaves " << v.ToString();
    }
    EXPECT_EQ((GameVersion{1, 4, 12}).ToString(), "1.4.12");
}

TEST(GameVersion, OrdersPartByPart) {
    const GameVersion a{1, 9, 9}, b{2, 0, 0}, c{2, 0, 1}, d{1, 10, 0};
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(b < c);
    EXPECT_TRUE(a < d) << "minor 10 is above minor 9, not below it as text would be";
    EXPECT_FALSE(a > a);
    EXPECT_FALSE(a < a);
    EXPECT_TRUE(a == (GameVersion{1, 9, 9}));
    EXPECT_TRUE(a != b);
    EXPECT_TRUE((GameVersion{1, 2, 3}) != (GameVersion{1, 2, 4}));
}

TEST(GameVersion, HashMixesThePartsWithShifts) {
    // 4 << 2 is 16 and 12 >> 2 is 3, so the hash is 1 ^ 16 ^ 3 = 18.
    EXPECT_EQ((GameVersion{1, 4, 12}).GetHashCode(), 1 ^ (4 << 2) ^ (12 >> 2));
    EXPECT_EQ((GameVersion{0, 0, 0}).GetHashCode(), 0);
    // The shift of minor wraps in 32 bits and the shift of version keeps its sign.
    EXPECT_EQ((GameVersion{0, 0x40000001, 0}).GetHashCode(), 4);
    EXPECT_EQ((GameVersion{0, 0, -8}).GetHashCode(), -2);
    // Versions that differ only where the shifts overlap can share a hash; equality tells them
    // apart in a set.
    const GameVersion x{4, 0, 0}, y{0, 1, 0};
    // Both come to 4: x from its first part alone, y from 1 << 2.
    EXPECT_EQ(x.GetHashCode(), y.GetHashCode());
    const std::unordered_set<GameVersion> set{x, y, {1, 4, 12}};
    EXPECT_EQ(set.size(), 3u);
}

TEST(GameVersion, CurrentIsTheBuildsVersion) {
    GameVersion parsed;
    ASSERT_TRUE(GameVersion::TryParse(engine::DeviceInfo::applicationVersion(), parsed))
        << engine::DeviceInfo::applicationVersion();
    EXPECT_EQ(GameVersion::current(), parsed);
}
