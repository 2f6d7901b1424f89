/*
 * Checks a 32-bit identifier through its hex text, its comparisons, its random creation and its
 * JSON form. Text and value must convert both ways without loss, since content is saved as text.
 * Parsing is lenient and gives a value even for odd characters, while the JSON converter adds
 * error counts and warnings on top. The random tests seed the shared generator, so they can replay
 * its draws.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"
#include "foundation/IntHash.h"

using Tamsel::IntHash;

namespace {

// A registered record that lets the converter be tested on a single field and inside a list.
struct IdHolder {
    IntHash id;
    std::vector<IntHash> ids;
};

}  // namespace

ENGINE_REGISTER(IdHolder, void) {
    type.Field("id", &IdHolder::id);
    type.Field("ids", &IdHolder::ids);
}

TEST(IntHash, TextFormIsEightUpperCaseDigits) {
    struct Case {
        int32_t value;
        const char* text;
    };
    // The digits are the two's complement bits padded to eight places: 6699 is 0x1A2B and gains
    // four zeros, and -1 has all bits set.
    const Case cases[] = {
        {0, "00000000"},
        {255, "000000FF"},
        {-1, "FFFFFFFF"},
        {6699, "00001A2B"},
        {0x12345678, "12345678"},
        {INT32_MIN, "80000000"},
        {static_cast<int32_t>(0xDEADBEEF), "DEADBEEF"},
    };
    for (const Case& c : cases) EXPECT_EQ(IntHash(c.value).ToString(), c.text) << c.value;
}

TEST(IntHash, ParsesHexTextWithItsRules) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // Letter case does not matter and short text fills the low digits, so "1A2B" equals
    // "00001a2b". Text without any hex digit ends up as 0.
    const Case cases[] = {
        {"00001a2b", 6699},        {"1A2B", 6699},          {"", 0}, {"xyz", 0},
        {"123456789", 0x12345678},  // only the first eight characters count
        {"12G4", 0x1204},           // a non-digit is a zero digit in its place
        {"ffffffff", -1},          {"80000000", INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(IntHash(std::string_view(c.text)).value, c.value) << c.text;
}

TEST(IntHash, TextRoundTripsForAnyValue) {
    engine::Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        const IntHash x(static_cast<int32_t>(engine::Random::NextUInt()));
        EXPECT_EQ(IntHash(x.ToString()), x);
    }
    for (int32_t v : {0, 1, -1, INT32_MIN, INT32_MAX}) EXPECT_EQ(IntHash(IntHash(v).ToString()).value, v);
}

TEST(IntHash, ComparisonsAndTruth) {
    EXPECT_FALSE(static_cast<bool>(IntHash::zero()));
    EXPECT_TRUE(static_cast<bool>(IntHash(-5)));
    EXPECT_TRUE(IntHash(3) == IntHash(3));
    EXPECT_TRUE(IntHash(3) != IntHash(4));
    EXPECT_TRUE(IntHash(3).Equals(IntHash(3)));
    EXPECT_FALSE(IntHash(3).Equals(IntHash(4)));
    EXPECT_FALSE(IntHash(3).Equals(3));  // a plain number is not an identifier
    // The hash code is the value itself, negative or not.
    EXPECT_EQ(IntHash(-42).GetHashCode(), -42);
    std::unordered_set<IntHash> set{IntHash(1), IntHash(2), IntHash(1)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(IntHash, RandomIsNeverZeroAndHasANonZeroTopByte) {
    engine::Random::InitState(1234);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 20000; ++i) {
        const IntHash h = IntHash::Random();
        ASSERT_TRUE(static_cast<bool>(h));
        // The shift is done unsigned, because shifting a negative int32_t right would normally
        // copy the sign bit into the top byte. A top byte of at least 1 is what keeps an
        // identifier from being zero.
        const uint32_t top = static_cast<uint32_t>(h.value) >> 24;
        ASSERT_GE(top, 1u);
        ASSERT_LE(top, 255u);
        (h.value < 0 ? sawNegative : sawPositive) = true;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST(IntHash, RandomDrawsThreeBytesThenTheTopByte) {
    engine::Random::InitState(99);
    const IntHash h = IntHash::Random();
    engine::Random::InitState(99);
    // Initialisers in one declaration run left to right, which fixes the draw order; calls joined
    // by | in a single expression would have no set order. Bytes 0x2B, 0x1A, 0 and 1 would make
    // 0x01001A2B.
    const uint32_t b0 = engine::Random::Range(0, 256), b1 = engine::Random::Range(0, 256),
                   b2 = engine::Random::Range(0, 256), b3 = engine::Random::Range(1, 256);
    EXPECT_EQ(static_cast<uint32_t>(h.value), b0 | b1 << 8 | b2 << 16 | b3 << 24);
}

TEST(IntHash, ContentReadsTextOrNumberAndWritesText) {
    const engine::ValueType* type = engine::ValueTypeOf<IntHash>();
    ASSERT_EQ(type->kind, engine::ValueKind::Custom);
    EXPECT_EQ(type->typeName(), "IntHash");

    engine::LogCapture log;
    engine::LoadContext ctx;
    IdHolder holder;
    // -1 and 4294967295 name the same 32 bits, so both load as -1. Numbers are accepted, but
    // saving writes the eight-digit text.
    engine::detail::RecordFromJson(
        typeid(IdHolder), &holder,
        nlohmann::json::parse(R"({"id": "00001A2B", "ids": [5, -1, 4294967295, "ff"]})"), ctx);
    EXPECT_EQ(ctx.errors, 0);
    EXPECT_EQ(holder.id.value, 6699);
    ASSERT_EQ(holder.ids.size(), 4u);
    EXPECT_EQ(holder.ids[0].value, 5);
    EXPECT_EQ(holder.ids[1].value, -1);
    EXPECT_EQ(holder.ids[2].value, -1);
    EXPECT_EQ(holder.ids[3].value, 255);

    nlohmann::json out;
    engine::SaveContext sc;
    engine::detail::RecordToJson(typeid(IdHolder), &holder, out, sc);
    EXPECT_EQ(out["id"], "00001A2B");
    EXPECT_EQ(out["ids"][1], "FFFFFFFF");
}

TEST(IntHash, BadContentIsReportedAndKeepsTheValue) {
    engine::LogCapture log;
    const engine::ValueType* type = engine::ValueTypeOf<IntHash>();
    struct Case {
        const char* json;
        bool error;
    };
    // The two numbers lie one past the accepted ends: 4294967296 is 2^32 and -2147483649 is one
    // below INT32_MIN. Each failure must leave the 77 in place.
    const Case cases[] = {{"true", true}, {"4294967296", true}, {"-2147483649", true}, {"[1]", true}};
    for (const Case& c : cases) {
        engine::LoadContext ctx;
        IntHash h(77);
        type->fromJson(&h, nlohmann::json::parse(c.json), ctx);
        EXPECT_EQ(ctx.errors > 0, c.error) << c.json;
        EXPECT_EQ(h.value, 77) << c.json;
    }
    // Text that is not hex still parses by the digit rule, with a warning.
    engine::LoadContext ctx;
    IntHash h;
    type->fromJson(&h, nlohmann::json("12G4"), ctx);
    EXPECT_EQ(h.value, 0x1204);
    EXPECT_TRUE(log.Contains("12G4", engine::LogLevel::Warning));
}
