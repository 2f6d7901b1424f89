/*
 * Checks the date type from calendar fields and ticks through its text form, its 64-bit binary
 * form and the replaceable clock. Text and binary tests follow one pattern: build or parse a
 * value, write it, read it back, then compare ticks and kind separately. Local results depend on
 * the process time zone, so those tests hold a scope object that sets it and restores it on exit.
 * The clock is process-wide as well, and the test that replaces it puts the default back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/Errors.h"
#include "engine/data/DateTime.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

// Sets the process time zone for one test (POSIX rules, so no zone files are needed).
class ZoneScope {
public:
    // Remembers the old TZ value before overwriting it, as a copy, since setenv may invalidate the
    // pointer from getenv.
    explicit ZoneScope(const char* tz) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TZ", tz, 1);
        // Changing the variable alone is not enough: tzset makes the C library take up the new
        // rules.
        tzset();
    }
    // Scopes may be nested. They are destroyed in reverse order, so each one puts back the zone
    // that was in force when it was built.
    ~ZoneScope() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

// POSIX offsets count westward, so CET-1 is one hour ahead of universal time. Daylight time runs
// from the last Sunday in March to the last Sunday in October, ending at 03:00 on the daylight
// clock.
constexpr const char* Berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// Five hours behind universal time, with daylight time from the second Sunday in March to the
// first Sunday in November.
constexpr const char* NewYork = "EST5EDT,M3.2.0,M11.1.0";

}  // namespace

TEST(DateTime, CalendarFieldsAndTicks) {
    EXPECT_EQ(DateTime().ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::UnixEpochTicks);
    // 999 ms plus 9999 ticks is 9,999,999 ticks, one short of a full second, so this is the last
    // tick of the calendar.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).ticks(), DateTime::MaxTicks);
    const DateTime t(2024, 2, 29, 13, 45, 10, 250);
    EXPECT_EQ(t.year(), 2024);
    EXPECT_EQ(t.month(), 2);
    EXPECT_EQ(t.day(), 29);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(t.dayOfYear(), 60);
    EXPECT_EQ(t.hour(), 13);
    EXPECT_EQ(t.minute(), 45);
    EXPECT_EQ(t.second(), 10);
    EXPECT_EQ(t.millisecond(), 250);
    EXPECT_EQ(t.date(), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 12, 31).dayOfYear(), 365);
    EXPECT_EQ(DateTime(2000, 12, 31).dayOfYear(), 366);
    EXPECT_EQ(DateTime(2024, 3, 1).AddDays(-1), DateTime(2024, 2, 29));
    // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 above has 366 days.
    EXPECT_EQ(DateTime(1900, 3, 1).AddDays(-1), DateTime(1900, 2, 28));
}

// Steps one day at a time beside a simple hand-kept calendar, so an error in the tick arithmetic
// shows at the first wrong date. ASSERT is used because one slip would make the following days
// fail too.
TEST(DateTime, EveryDayOfFourCenturiesMapsBackToItsDate) {
    DateTime t(1999, 1, 1);
    int y = 1999, m = 1, d = 1;
    static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 400 years of 365 days plus 97 leap days is 146097, after which the Gregorian pattern
    // repeats.
    for (int i = 0; i < 146097; ++i) {
        ASSERT_EQ(t.year(), y);
        ASSERT_EQ(t.month(), m);
        ASSERT_EQ(t.day(), d);
        t = t.AddDays(1);
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        // The day is advanced first and then compared with the month's length, so 29 February is
        // kept in a leap year and rolls over to 1 March otherwise.
        if (++d > len[m - 1] + (m == 2 && leap ? 1 : 0)) {
            d = 1;
            if (++m > 12) m = 1, ++y;
        }
    }
}

TEST(DateTime, ImpossibleDatesThrowAndTicksClamp) {
    EXPECT_THROW(DateTime(2023, 2, 29), engine::ArgumentException);
    EXPECT_THROW(DateTime(2024, 13, 1), engine::ArgumentException);
    EXPECT_THROW(DateTime(0, 1, 1), engine::ArgumentException);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), engine::ArgumentException);
    // Fields are rejected with an exception, but raw ticks out of range are pulled to the nearest
    // end of the calendar.
    EXPECT_EQ(DateTime(-5).ticks(), 0);
    EXPECT_EQ(DateTime(INT64_MAX).ticks(), DateTime::MaxTicks);
    // Additions stop at the ends too, even for INT64_MIN, whose negation does not fit in an
    // int64_t.
    EXPECT_EQ(DateTime(DateTime::MaxTicks).AddSeconds(10).ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime().AddTicks(INT64_MIN).ticks(), 0);
}

TEST(DateTime, TextFormKeepsTheKind) {
    ZoneScope zone(Berlin);
    struct Case {
        DateTime t;
        const char* text;
    };
    // Z marks universal time, an offset marks local time and no suffix means unspecified. Trailing
    // zeros of the fraction are dropped: 250 ms gives .25 and 10 ticks give .000001. The local
    // rows get +01:00 in January and +02:00 in July, because the offset is looked up for the date
    // itself.
    const Case cases[] = {
        {DateTime(), "0001-01-01T00:00:00"},
        {DateTime(2024, 5, 1, 13, 45, 10, 250, DateTimeKind::Utc), "2024-05-01T13:45:10.25Z"},
        {DateTime(2024, 5, 1, 13, 45, 10, 0, DateTimeKind::Unspecified).AddTicks(1234567),
         "2024-05-01T13:45:10.1234567"},
        {DateTime(2024, 5, 1, 0, 0, 0, 0, DateTimeKind::Unspecified).AddTicks(10),
         "2024-05-01T00:00:00.000001"},
        {DateTime(2024, 1, 15, 8, 0, 0, 0, DateTimeKind::Local), "2024-01-15T08:00:00+01:00"},
        {DateTime(2024, 7, 15, 8, 0, 0, 0, DateTimeKind::Local), "2024-07-15T08:00:00+02:00"},
        {DateTime(9999, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc).AddTicks(9999),
         "9999-12-31T23:59:59.9999999Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.t.ToString(), c.text);
        auto back = DateTime::Parse(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(back->ticks(), c.t.ticks()) << c.text;
        EXPECT_EQ(back->kind(), c.t.kind()) << c.text;
    }
    ZoneScope west(NewYork);
    EXPECT_EQ(DateTime(2024, 1, 15, 8, 0, 0, 0, DateTimeKind::Local).ToString(), "2024-01-15T08:00:00-05:00");
}

TEST(DateTime, ParsingAnOffsetGivesTheSameMomentInLocalTime) {
    ZoneScope zone(Berlin);
    auto t = DateTime::Parse("2024-01-15T10:00:00-03:30");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->kind(), DateTimeKind::Local);
    EXPECT_EQ(*t, DateTime(2024, 1, 15, 14, 30));  // 13:30 UTC is 14:30 in winter Berlin
    // The expected value names no kind, so this compares the calendar reading; the kind has its
    // own check above.
    EXPECT_EQ(t->ToUniversalTime(), DateTime(2024, 1, 15, 13, 30));
    auto fine = DateTime::Parse(" 2024-01-15T10:00:00.123456789Z ");
    ASSERT_TRUE(fine.has_value());
    // Blanks around the text are ignored and digits past the seventh are cut, not rounded:
    // .123456789 gives 1234567 ticks.
    EXPECT_EQ(fine->ticks() % DateTime::TicksPerSecond, 1234567);
    // Bad text yields an empty result, not an exception. The rows cover a missing time, a
    // one-digit month or offset hour, fields out of range, a dot without digits, trailing text and
    // year 0.
    const char* bad[] = {"",
                         "2024-01-15",
                         "2024-1-15T10:00:00",
                         "2024-02-30T10:00:00",
                         "2024-01-15T25:00:00",
                         "2024-01-15T10:00:00.",
                         "2024-01-15T10:00:00+1:00",
                         "2024-01-15T10:00:00Zjunk",
                         "0000-01-01T00:00:00"};
    for (const char* b : bad) EXPECT_FALSE(DateTime::Parse(b).has_value()) << b;
}

TEST(DateTime, BinaryFormIsThePlatformsForEveryKind) {
    // Values the platform writes for one moment, 2024-05-01T08:00:00.1234567 universal time: a
    // local time is stored as its universal ticks with the local flag, whatever the zone.
    struct Case {
        const char* text;
        // The signed value of the ticks plus flag bits. For the local row, 638501472001234567 with
        // the top bit set reads as -8584870564853541241.
        int64_t binary;
        DateTimeKind kind;
        // Expected text after reading the binary value back in each zone. It differs just for the
        // local row, whose moment is shown on that zone's clock.
        const char* berlin;
        const char* newYork;
    };
    const Case cases[] = {
        {"2024-05-01T08:00:00.1234567Z", 5250187490428622471, DateTimeKind::Utc,
         "2024-05-01T08:00:00.1234567Z", "2024-05-01T08:00:00.1234567Z"},
        {"2024-05-01T08:00:00.1234567", 638501472001234567, DateTimeKind::Unspecified,
         "2024-05-01T08:00:00.1234567", "2024-05-01T08:00:00.1234567"},
        {"2024-05-01T10:00:00.1234567+02:00", -8584870564853541241, DateTimeKind::Local,
         "2024-05-01T10:00:00.1234567+02:00", "2024-05-01T04:00:00.1234567-04:00"},
    };
    for (const char* tz : {Berlin, NewYork}) {
        ZoneScope zone(tz);
        for (const Case& c : cases) {
            auto t = DateTime::Parse(c.text);
            ASSERT_TRUE(t.has_value()) << c.text;
            // Parsing has already turned the text into the current zone's time, so in New York the
            // local row holds 04:00 and must still store the same universal ticks.
            EXPECT_EQ(t->ToBinary(), c.binary) << c.text << " in " << tz;
            const DateTime back = DateTime::FromBinary(c.binary);
            EXPECT_EQ(back.kind(), c.kind) << c.text;
            EXPECT_EQ(back.ToString(), tz == Berlin ? c.berlin : c.newYork) << c.text;
            EXPECT_EQ(back.ToBinary(), c.binary) << c.text;
        }
    }
}

TEST(DateTime, BinaryFormAcrossClockChangesAndAtTheEdges) {
    ZoneScope zone(Berlin);
    EXPECT_EQ(DateTime().ToBinary(), 0);
    EXPECT_EQ(DateTime::FromBinary(0).ticks(), 0);
    EXPECT_EQ(DateTime::FromBinary(0).kind(), DateTimeKind::Unspecified);
    // Both passes of the hour repeated in autumn keep their moment through either stored form;
    // a wall-clock time made from its fields is the standard-time pass.
    const auto daylight = DateTime::Parse("2024-10-27T02:30:00+02:00");
    const auto standard = DateTime::Parse("2024-10-27T02:30:00+01:00");
    ASSERT_TRUE(daylight && standard);
    // 02:30 at +02:00 is 00:30 universal time. The flag makes the value unsigned, so it is cast
    // back to the signed type that ToBinary returns.
    EXPECT_EQ(daylight->ToBinary(),
              static_cast<int64_t>(0x8000000000000000ull | DateTime(2024, 10, 27, 0, 30).ticks()));
    EXPECT_EQ(DateTime(2024, 10, 27, 2, 30, 0, 0, DateTimeKind::Local).ToBinary(), standard->ToBinary());
    // Both values read 02:30 with a local kind, so ticks and kind alone cannot tell them apart.
    // The offset in the text and the universal time show that the right pass was kept.
    for (const DateTime& t : {*daylight, *standard}) {
        const DateTime back = DateTime::FromBinary(t.ToBinary());
        EXPECT_EQ(back.ticks(), t.ticks());
        EXPECT_EQ(back.ToString(), t.ToString());
        EXPECT_EQ(back.ToUniversalTime(), t.ToUniversalTime());
    }
    EXPECT_EQ(daylight->ToString(), "2024-10-27T02:30:00+02:00");
    EXPECT_EQ(standard->ToString(), "2024-10-27T02:30:00+01:00");
    // A time the spring change skips is taken as standard time and reads back as the moment's
    // daylight time, as the platform does.
    const DateTime skipped(2024, 3, 31, 2, 30, 0, 0, DateTimeKind::Local);
    // 02:30 at +01:00 is 01:30 universal time, which is after the change and therefore 03:30 on
    // the daylight clock.
    EXPECT_EQ(DateTime::FromBinary(skipped.ToBinary()), DateTime(2024, 3, 31, 3, 30));
    // The extremes matter here: midnight of 0001-01-01 in Berlin is an hour before tick 0 in
    // universal time, yet its own ticks and kind must come back.
    const DateTime samples[] = {
        DateTime(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Local).AddTicks(1),
        DateTime(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Local),  // before year 1 in universal time
        DateTime(DateTime::MaxTicks, DateTimeKind::Local),
        DateTime(DateTime::MaxTicks, DateTimeKind::Utc),
        DateTime(2000, 1, 1),
    };
    for (const DateTime& t : samples) {
        const DateTime back = DateTime::FromBinary(t.ToBinary());
        EXPECT_EQ(back.ticks(), t.ticks()) << t.ToString();
        EXPECT_EQ(back.kind(), t.kind()) << t.ToString();
    }
    // The local form flagged as a repeated hour's daylight pass is local too; ticks beyond the
    // calendar clamp.
    const DateTime flagged = DateTime::FromBinary(static_cast<int64_t>(0xC000000000000000ull) |
                                                  DateTime(2024, 7, 1, 10, 0).ticks());
    EXPECT_EQ(flagged.kind(), DateTimeKind::Local);
    // 10:00 universal time is 12:00 in Berlin in July.
    EXPECT_EQ(flagged, DateTime(2024, 7, 1, 12, 0));
    // Both top bits are clear, so the value is plain ticks, and it lies above MaxTicks.
    EXPECT_EQ(DateTime::FromBinary(0x3FFFFFFFFFFFFFFF).ticks(), DateTime::MaxTicks);
}

TEST(DateTime, NowFollowsTheInjectedClock) {
    ZoneScope zone(Berlin);
    const DateTime noonUtc(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    // The clock returns universal ticks and refers to noonUtc by reference, so it must be replaced
    // before this test returns.
    DateTime::SetClock([&] { return noonUtc.ticks(); });
    EXPECT_EQ(DateTime::UtcNow(), noonUtc);
    EXPECT_EQ(DateTime::UtcNow().kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 7, 1, 14, 0));
    EXPECT_EQ(DateTime::Now().kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 7, 1));
    EXPECT_EQ(DateTime::Now().ToUniversalTime(), noonUtc);
    // Null brings back the real clock, as the year check below shows.
    DateTime::SetClock(nullptr);
    EXPECT_GT(DateTime::UtcNow().year(), 2020);
}
