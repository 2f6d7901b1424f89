/*
 * Checks how registered records are written as XML and read back. Sample gathers the supported
 * member shapes, and the registrations below tell the writer and reader its member names and
 * order. The tests pin the exact text of a fresh record, round trips of extreme values, and what
 * the reader does with reordered, unknown, damaged or nil elements. Reading works on an existing
 * record, so a member that the text lacks keeps the value it had before. A result separates a
 * document that cannot be read at all from single values that were refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/BoolValue.h"
#include "engine/data/DateTime.h"
#include "engine/data/XmlRecord.h"
#include "engine/reflect/Registry.h"

using engine::BoolValue;
using engine::DateTime;
using engine::DateTimeKind;
using engine::XmlRecord;

namespace {

// The gap between the values keeps number and position apart: 3 means Eager although it is the
// second entry.
enum class Mood { Calm = 0, Eager = 3 };

// Has no registered fields. Its number is reached through the ValueTraits specialization below,
// and tagForm decides how it looks in XML.
struct Tag {
    int32_t value = 0;
};

// The default of 7 differs from zero, so a test can tell a kept constructor value from a cleared
// one.
struct Leaf {
    int32_t n = 7;
    std::optional<std::string> label;
};

// Holds one member for each shape under test. Several defaults are not zero, which shows whether
// missing elements leave the constructor's values alone.
struct Sample {
    bool flag = false;
    int32_t count = 5;
    int64_t big = 0;
    uint64_t word = 0;
    float ratio = 1.0f;
    double exact = 0.0;
    std::string name;
    std::optional<std::string> note;
    Mood mood = Mood::Calm;
    engine::Vector2 at{0.0f, 0.0f};
    engine::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    DateTime when;
    Tag tag;
    Leaf leaf;
    std::vector<Leaf> leaves;
    // An empty item is written as a nil element and keeps its place in the array.
    std::vector<std::optional<Leaf>> holes;
    // Absent and empty are different states: an absent vector writes no element, an empty one
    // writes an empty element.
    std::optional<std::vector<uint64_t>> words;
    // Starts with two items, so a test can see whether a missing array keeps them.
    std::vector<BoolValue> switches{true, false};
    std::vector<Tag> tags;
    int64_t stampBinary = 0;

    // The property has no storage of its own. It converts stampBinary both ways, so the XML holds
    // the same data twice, once as a number and once as a date.
    DateTime stamp() const { return DateTime::FromBinary(stampBinary); }
    void SetStamp(DateTime t) { stampBinary = t.ToBinary(); }
};

// Compares the stored bytes because == treats 0 and -0 as equal, which would hide a lost sign.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The initializer exists for its side effect: it registers the form for Tag during static
// initialization, before main starts the tests. The bool merely gives the call a variable to
// initialize.
const bool tagForm = [] {
    engine::XmlRecord::SetForm(typeid(Tag), [] {
        // The number goes into a child element called value, within the limits of int32_t, and
        // array items are named Tag.
        auto f = engine::XmlForm::IntegerChild("value", INT32_MIN, INT32_MAX);
        f.itemName = "Tag";
        return f;
    }());
    return true;
}();

}  // namespace

namespace engine {
// Must stand before the registration of Sample, which uses Tag as a member: a specialization
// declared after its first implicit use is ill-formed.
template <>
struct ValueTraits<Tag> {
    static constexpr bool custom = true;
    static void Describe(ValueType& t) {
        t.name = "Tag";
        // Access goes through void pointers, so both functions rely on being handed a Tag. The
        // setter narrows to 32 bits, which matches the bounds given to IntegerChild above.
        t.getInt = [](const void* p) { return static_cast<int64_t>(static_cast<const Tag*>(p)->value); };
        t.setInt = [](void* p, int64_t v) { static_cast<Tag*>(p)->value = static_cast<int32_t>(v); };
    }
};
}  // namespace engine

// The names are what is written to XML; the reader also takes the number, as the reordering test
// shows.
ENGINE_REGISTER_ENUM(Mood, {{"Calm", 0}, {"Eager", 3}});

ENGINE_REGISTER(Leaf, void) {
    type.Field("n", &Leaf::n);
    type.Field("label", &Leaf::label);
}

// The order of these calls is the order of the elements in the file, so moving a line changes the
// stored form that FreshRecordHasTheExactStoredForm pins.
ENGINE_REGISTER(Sample, void) {
    type.Field("flag", &Sample::flag);
    type.Field("count", &Sample::count);
    type.Field("big", &Sample::big);
    type.Field("word", &Sample::word);
    type.Field("ratio", &Sample::ratio);
    type.Field("exact", &Sample::exact);
    type.Field("name", &Sample::name);
    type.Field("note", &Sample::note);
    type.Field("mood", &Sample::mood);
    type.Field("at", &Sample::at);
    type.Field("tint", &Sample::tint);
    type.Field("when", &Sample::when);
    type.Field("tag", &Sample::tag);
    type.Field("leaf", &Sample::leaf);
    type.Field("leaves", &Sample::leaves);
    type.Field("holes", &Sample::holes);
    type.Field("words", &Sample::words);
    type.Field("switches", &Sample::switches);
    type.Field("tags", &Sample::tags);
    type.Field("stampBinary", &Sample::stampBinary);
    // Registered after its field and written last. When both are in the text, the property's value
    // is the one that stays.
    type.Property("stamp", &Sample::stamp, &Sample::SetStamp);
}

TEST(XmlRecord, FreshRecordHasTheExactStoredForm) {
    const Sample fresh;
    // note, words and the leaf's label are absent and leave no element, while the empty name and
    // the empty arrays are written as empty elements. The whole text is compared, including
    // indentation and the missing newline at the end.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
        "<Sample xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
        "  <flag>false</flag>\n"
        "  <count>5</count>\n"
        "  <big>0</big>\n"
        "  <word>0</word>\n"
        "  <ratio>1</ratio>\n"
        "  <exact>0</exact>\n"
        "  <name />\n"
        "  <mood>Calm</mood>\n"
        "  <at>\n"
        "    <x>0</x>\n"
        "    <y>0</y>\n"
        "  </at>\n"
        "  <tint>\n"
        "    <r>1</r>\n"
        "    <g>1</g>\n"
        "    <b>1</b>\n"
        "    <a>1</a>\n"
        "  </tint>\n"
        "  <when>0001-01-01T00:00:00</when>\n"
        "  <tag>\n"
        "    <value>0</value>\n"
        "  </tag>\n"
        "  <leaf>\n"
        "    <n>7</n>\n"
        "  </leaf>\n"
        "  <leaves />\n"
        "  <holes />\n"
        "  <switches>\n"
        "    <boolean>true</boolean>\n"
        "    <boolean>false</boolean>\n"
        "  </switches>\n"
        "  <tags />\n"
        "  <stampBinary>0</stampBinary>\n"
        "  <stamp>0001-01-01T00:00:00</stamp>\n"
        "</Sample>";
    EXPECT_EQ(XmlRecord::Write(fresh), expected);
}

TEST(XmlRecord, ArrayItemsAreNamedAfterTheirTypeAndHolesAreNil) {
    Sample s;
    // Holes at both ends show that an empty item is neither trimmed nor moved.
    s.holes = {std::nullopt, Leaf{}, std::nullopt};
    // Present but empty, so an element is expected, unlike in the fresh record.
    s.words = std::vector<uint64_t>{};
    s.tags = {Tag{-2}};
    const std::string text = XmlRecord::Write(s);
    EXPECT_NE(text.find("  <holes>\n"
                        "    <Leaf xsi:nil=\"true\" />\n"
                        "    <Leaf>\n"
                        "      <n>7</n>\n"
                        "    </Leaf>\n"
                        "    <Leaf xsi:nil=\"true\" />\n"
                        "  </holes>\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  <words />\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  <tags>\n    <Tag>\n      <value>-2</value>\n    </Tag>\n  </tags>\n"),
              std::string::npos)
        << text;
}

TEST(XmlRecord, PopulatedRecordRoundTrips) {
    Sample s;
    s.flag = true;
    s.count = INT32_MIN;
    s.big = INT64_MIN;
    // This is 2^63, one above INT64_MAX, so it would turn negative if it passed through a signed
    // type.
    s.word = 9223372036854775808ull;
    s.ratio = std::numeric_limits<float>::denorm_min();
    s.exact = 0.1;
    // Combines markup characters, outer blanks and a CR LF pair. XML parsing folds a raw CR LF
    // into a single LF, so the carriage return needs special treatment to survive.
    s.name = "  <a & \"b\" > 'c'\t\r\nend  ";
    // Empty text in an optional has to come back as present, not as absent.
    s.note = "";
    s.mood = Mood::Eager;
    s.at = {-1.5f, 3.25e-7f};
    // Infinity, NaN and negative zero have their own spellings or a sign that == cannot see.
    s.tint = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
              std::numeric_limits<float>::quiet_NaN(), -0.0f};
    // 125 ms and 7 ticks use the full seven digits of the fraction.
    s.when = DateTime(2024, 2, 29, 23, 59, 58, 125, DateTimeKind::Utc).AddTicks(7);
    s.tag.value = -123456;
    s.leaf.n = -1;
    // A value made of blanks alone must not be mistaken for layout between elements.
    s.leaf.label = "   ";
    s.leaves = {Leaf{1, "one"}, Leaf{2, std::nullopt}};
    s.holes = {std::nullopt, Leaf{3, "x"}, std::nullopt};
    s.words = std::vector<uint64_t>{0, UINT64_MAX};
    s.switches = {false, false, true};
    s.tags = {Tag{1}, Tag{INT32_MIN}};
    s.SetStamp(DateTime(2030, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc));

    const std::string text = XmlRecord::Write(s);
    EXPECT_NE(text.find("<word>9223372036854775808</word>"), std::string::npos);
    EXPECT_NE(text.find("<r>INF</r>"), std::string::npos);
    EXPECT_NE(text.find("<g>-INF</g>"), std::string::npos);
    EXPECT_NE(text.find("<b>NaN</b>"), std::string::npos);
    // Angle brackets and the ampersand are escaped, but quotes may stand as they are in element
    // text.
    EXPECT_NE(text.find("&lt;a &amp; \"b\" &gt;"), std::string::npos) << text;

    Sample back;
    // Removes the constructor's two items, so the three counted later can come from the text
    // alone.
    back.switches.clear();
    const auto result = XmlRecord::Read(back, text);
    ASSERT_TRUE(result.readable) << result.error;
    EXPECT_EQ(result.problems, 0);
    EXPECT_TRUE(back.flag);
    EXPECT_EQ(back.count, INT32_MIN);
    EXPECT_EQ(back.big, INT64_MIN);
    EXPECT_EQ(back.word, 9223372036854775808ull);
    EXPECT_TRUE(SameBits(back.ratio, s.ratio));
    EXPECT_TRUE(SameBits(back.exact, 0.1));
    EXPECT_EQ(back.name, s.name);
    // Compared with an optional, so an absent note would fail here as well as a wrong one.
    EXPECT_EQ(back.note, std::optional<std::string>(""));
    EXPECT_EQ(back.mood, Mood::Eager);
    EXPECT_TRUE(SameBits(back.at.x, -1.5f));
    EXPECT_TRUE(SameBits(back.at.y, 3.25e-7f));
    EXPECT_TRUE(std::isinf(back.tint.r) && back.tint.r > 0);
    EXPECT_TRUE(std::isinf(back.tint.g) && back.tint.g < 0);
    // NaN is unequal to itself, and its text form does not carry the bit pattern, so just the
    // class is checked.
    EXPECT_TRUE(std::isnan(back.tint.b));
    EXPECT_TRUE(SameBits(back.tint.a, -0.0f));
    EXPECT_EQ(back.when.ticks(), s.when.ticks());
    EXPECT_EQ(back.when.kind(), DateTimeKind::Utc);
    EXPECT_EQ(back.tag.value, -123456);
    EXPECT_EQ(back.leaf.n, -1);
    EXPECT_EQ(back.leaf.label, std::optional<std::string>("   "));
    // The sizes are asserted before indexing, since a short vector would otherwise be read past
    // its end.
    ASSERT_EQ(back.leaves.size(), 2u);
    EXPECT_EQ(back.leaves[0].label, std::optional<std::string>("one"));
    EXPECT_FALSE(back.leaves[1].label.has_value());
    ASSERT_EQ(back.holes.size(), 3u);
    EXPECT_FALSE(back.holes[0].has_value());
    ASSERT_TRUE(back.holes[1].has_value());
    EXPECT_EQ(back.holes[1]->n, 3);
    EXPECT_FALSE(back.holes[2].has_value());
    EXPECT_EQ(back.words, s.words);
    ASSERT_EQ(back.switches.size(), 3u);
    EXPECT_TRUE(!back.switches[0] && !back.switches[1] && back.switches[2]);
    ASSERT_EQ(back.tags.size(), 2u);
    EXPECT_EQ(back.tags[1].value, INT32_MIN);
    EXPECT_EQ(back.stampBinary, s.stampBinary);
    // Written again, the text is the same.
    EXPECT_EQ(XmlRecord::Write(back), text);
}

TEST(XmlRecord, TextThatXmlCannotHoldIsDroppedOnWrite) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Control characters and broken UTF-8 are removed, while the text around them stays. The first
    // row gives its length because a plain literal would end at the embedded zero. A sequence cut
    // short loses all its bytes: the cut row keeps just three letters.
    const Case cases[] = {
        {std::string("a\0b", 3), "ab"},
        {"bell\x07 esc\x1b", "bell esc"},
        {"tab\tline\ncr\r", "tab\tline\ncr\r"},
        {"caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8c\xb8", "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8c\xb8"},
        {"bad\xff lead", "bad lead"},
        {"cut\xe6\x97", "cut"},
        {"overlong\xc0\xaf", "overlong"},
        {"surrogate\xed\xa0\x80!", "surrogate!"},
        {"nonchar\xef\xbf\xbe\xef\xbf\xbf.", "nonchar."},
    };
    for (const Case& c : cases) {
        // Each string is cleaned directly and then sent through a full write and read, which shows
        // that Write applies the same cleaning and produces a readable document.
        EXPECT_EQ(XmlRecord::CleanText(c.in), c.out);
        Sample s;
        s.name = c.in;
        Sample back;
        ASSERT_TRUE(XmlRecord::Read(back, XmlRecord::Write(s)).readable);
        EXPECT_EQ(back.name, c.out);
    }
}

TEST(XmlRecord, FloatTextIsShortestAndReadsBackToTheSameBits) {
    struct Case {
        float v;
        const char* text;
    };
    // The text has the fewest digits that still read back to the same float, so 0.1f is 0.1 and
    // not the longer decimal value it really holds.
    const Case cases[] = {{1.0f, "1"},
                          {0.1f, "0.1"},
                          {-2.5f, "-2.5"},
                          {0.0f, "0"},
                          {-0.0f, "-0"},
                          {16777216.0f, "16777216"},
                          {3.4028235e38f, "3.4028235e+38"},
                          {1e-45f, "1e-45"}};
    for (const Case& c : cases) EXPECT_EQ(XmlRecord::FloatText(c.v), c.text);

    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits, not random numbers, reach the whole range of exponents, including denormals
        // and infinities.
        const uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // NaN has many bit patterns but a single text, so a comparison of bits would fail.
        if (std::isnan(f)) continue;
        auto back = XmlRecord::ParseFloat(XmlRecord::FloatText(f));
        ASSERT_TRUE(back.has_value());
        ASSERT_TRUE(SameBits(*back, f)) << XmlRecord::FloatText(f);
    }
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = (static_cast<uint64_t>(rng()) << 32) | rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isnan(d)) continue;
        auto back = XmlRecord::ParseDouble(XmlRecord::DoubleText(d));
        ASSERT_TRUE(back.has_value());
        ASSERT_TRUE(SameBits(*back, d)) << XmlRecord::DoubleText(d);
    }
    // A number too large for a float is refused, not turned into infinity. Trailing characters and
    // empty text are refused too, while outer blanks are allowed.
    EXPECT_FALSE(XmlRecord::ParseFloat("1e50").has_value());
    EXPECT_FALSE(XmlRecord::ParseFloat("1.5x").has_value());
    EXPECT_FALSE(XmlRecord::ParseFloat("").has_value());
    EXPECT_EQ(*XmlRecord::ParseFloat(" 2.5 "), 2.5f);
}

TEST(XmlRecord, ReaderTakesAnyOrderSkipsUnknownAndKeepsMissing) {
    // Besides the changed order, this uses other accepted spellings: blanks around 42, the mood as
    // its number and the flag as 1.
    const std::string text =
        "<?xml version=\"1.0\"?>"
        "<Sample xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "  <future><deep>1</deep></future>"
        "  <name>late</name>"
        "  <leaf><label>L</label><extra/></leaf>"
        "  <count> 42 </count>"
        "  <mood>3</mood>"
        "  <holes><Leaf xsi:nil=\"true\"/><Stranger/><Leaf><n>9</n></Leaf></holes>"
        "  <flag>1</flag>"
        "</Sample>";
    Sample s;
    const auto result = XmlRecord::Read(s, text);
    ASSERT_TRUE(result.readable) << result.error;
    // Unknown elements are skipped silently, with all their children, and do not count as
    // problems.
    EXPECT_EQ(result.problems, 0);
    EXPECT_EQ(s.name, "late");
    EXPECT_EQ(s.count, 42);
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.mood, Mood::Eager);
    EXPECT_EQ(s.leaf.n, 7);  // missing: the constructor's value
    EXPECT_EQ(s.leaf.label, std::optional<std::string>("L"));
    EXPECT_FLOAT_EQ(s.ratio, 1.0f);
    ASSERT_EQ(s.switches.size(), 2u);  // missing array: the constructor's items
    // Three children give two items: Stranger is skipped and leaves no hole, while the nil Leaf
    // does.
    ASSERT_EQ(s.holes.size(), 2u);
    EXPECT_FALSE(s.holes[0].has_value());
    EXPECT_EQ(s.holes[1]->n, 9);
    EXPECT_FALSE(s.words.has_value());
}

TEST(XmlRecord, DamagedValuesAreReportedAndLeaveOnlyThemselves) {
    // Must exist before Read, because it collects the warnings logged during it.
    engine::LogCapture log;
    const std::string text =
        "<Sample xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<count>12x</count><big>99999999999999999999</big><ratio>fast</ratio><flag>yes</flag>"
        "<when>yesterday</when><tag><value>4294967296</value></tag><name>kept</name>"
        "<leaf xsi:nil=\"true\"/><note xsi:nil=\"true\"/><word>-1</word>"
        "</Sample>";
    Sample s;
    // A value that is not the default makes it visible that nil clears the optional.
    s.note = "ctor";
    const auto result = XmlRecord::Read(s, text);
    ASSERT_TRUE(result.readable);
    // The seven are count, big, ratio, flag, when, the tag's value and word. Some have the wrong
    // form, others do not fit: 4294967296 is 2^32, too large for int32_t, and word cannot be
    // negative. The two nil elements are valid and are not counted.
    EXPECT_EQ(result.problems, 7);
    EXPECT_EQ(s.count, 5);
    EXPECT_EQ(s.big, 0);
    EXPECT_FLOAT_EQ(s.ratio, 1.0f);
    EXPECT_FALSE(s.flag);
    EXPECT_EQ(s.when.ticks(), 0);
    EXPECT_EQ(s.tag.value, 0);
    EXPECT_EQ(s.word, 0u);
    EXPECT_EQ(s.name, "kept");
    EXPECT_EQ(s.leaf.n, 7);            // nil on a record that is never absent: constructor value
    EXPECT_FALSE(s.note.has_value());  // nil on an optional: absent
    // The warning names the path of the element, so a damaged value can be found in the document.
    EXPECT_TRUE(log.Contains("/Sample/count", engine::LogLevel::Warning));
}

TEST(XmlRecord, UnreadableDocumentsLeaveTheRecordAlone) {
    // The rows are empty text, text without an element, an unclosed root, a root of another name,
    // a declaration alone, text before the root and a second root.
    const char* texts[] = {"",
                           "not xml at all",
                           "<Sample><count>3</count>",
                           "<Other><count>3</count></Other>",
                           "<?xml version=\"1.0\"?>",
                           "junk<Sample><count>3</count></Sample>",
                           "<Sample/><Sample/>"};
    for (const char* t : texts) {
        Sample s;
        // 77 is neither the default 5 nor the 3 in the texts, so both a reset and a partial read
        // would show.
        s.count = 77;
        const auto result = XmlRecord::Read(s, t);
        EXPECT_FALSE(result.readable) << t;
        EXPECT_FALSE(result.error.empty()) << t;
        EXPECT_EQ(s.count, 77) << t;
    }
}

TEST(XmlRecord, StoredPropertyWinsOverItsFieldInAnyOrder) {
    const DateTime t(2031, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    // With the property first, applying elements strictly in document order would leave 12345 in
    // the field. The property must therefore take effect after the plain fields.
    for (bool propertyFirst : {false, true}) {
        const std::string field = "<stampBinary>12345</stampBinary>";
        const std::string prop = "<stamp>" + t.ToString() + "</stamp>";
        const std::string text = "<Sample>" + (propertyFirst ? prop + field : field + prop) + "</Sample>";
        Sample s;
        ASSERT_TRUE(XmlRecord::Read(s, text).readable);
        EXPECT_EQ(s.stampBinary, t.ToBinary());
    }
    // A damaged property leaves the field as read.
    Sample s;
    // The document still counts as readable: the bad date is refused by itself and the setter's
    // result never replaces 12345.
    ASSERT_TRUE(
        XmlRecord::Read(s, "<Sample><stampBinary>12345</stampBinary><stamp>soon</stamp></Sample>").readable);
    EXPECT_EQ(s.stampBinary, 12345);
}

TEST(XmlRecord, NilIsRecognisedByNamespaceNotByPrefix) {
    struct Case {
        const char* text;
        bool hole;
    };
    // What counts is the namespace a prefix is bound to, so i works when bound to the schema
    // instance namespace and fails when bound to another. An xsi prefix with no declaration is
    // still accepted, but an attribute without a prefix is not, and the value false means the item
    // is present.
    const Case cases[] = {
        {"<Sample xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><holes><Leaf "
         "i:nil=\"true\"/></holes></Sample>",
         true},
        {"<Sample xmlns:i=\"urn:other\"><holes><Leaf i:nil=\"true\"/></holes></Sample>", false},
        {"<Sample><holes><Leaf xsi:nil=\"true\"/></holes></Sample>", true},
        {"<Sample xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><holes><Leaf "
         "xsi:nil=\"false\"/></holes>"
         "</Sample>",
         false},
        {"<Sample><holes><Leaf nil=\"true\"/></holes></Sample>", false},
    };
    for (const Case& c : cases) {
        Sample s;
        ASSERT_TRUE(XmlRecord::Read(s, c.text).readable) << c.text;
        // Nil or not, the Leaf element yields one item; the flag just decides whether that item is
        // empty.
        ASSERT_EQ(s.holes.size(), 1u) << c.text;
        EXPECT_EQ(!s.holes[0].has_value(), c.hole) << c.text;
    }
}
