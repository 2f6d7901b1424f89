#pragma once
// A calendar date and time: 100-nanosecond ticks counted from 0001-01-01 00:00:00, and a kind
// that says whether the ticks are universal time, local time or a time without a zone.
// Two stored forms: the XML Schema date-time text ("2024-05-01T13:45:10.25+02:00") and the
// platform's 64-bit binary form: the kind in the top two bits, the ticks below, a local time
// stored as its universal ticks (0 is the zero date).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/ValueTraits.h"

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside 0..MaxTicks are clamped into it.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws ArgumentException for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // The current time from the process clock (the system clock unless a test set one).
    static DateTime Now();     // local
    static DateTime UtcNow();  // universal
    static DateTime Today();   // local, at midnight
    // Replaces the clock with one that returns universal ticks; nullptr restores the system clock.
    static void SetClock(std::function<int64_t()> utcTicks);

    int64_t ticks() const { return ticks_; }
    DateTimeKind kind() const { return kind_; }
    int year() const;
    int month() const;
    int day() const;
    int dayOfYear() const;
    int hour() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    int minute() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    int second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int millisecond() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    DateTime date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }

    DateTime AddTicks(int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    static DateTime SpecifyKind(DateTime t, DateTimeKind kind) { return DateTime(t.ticks_, kind); }

    // A time without zone is taken as local by ToUniversalTime and as universal by ToLocalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    // Offset of local time from universal time at this moment, in ticks (local = utc + offset).
    int64_t LocalOffset() const;

    // A local time is written as its universal ticks with the local flag, so the value names
    // one moment whatever zone reads it back; reading gives the local time of that moment.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t binary);

    // XML Schema date-time text keeping the kind: "Z" for universal, the offset for local,
    // nothing for a time without zone; up to seven fraction digits, trailing zeros dropped.
    std::string ToString() const;
    // Reads that text; a zone offset gives a local time, "Z" a universal one. Empty when the
    // text is not a date-time.
    static std::optional<DateTime> Parse(std::string_view text);

    // Comparisons look at the ticks only, whatever the kinds.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    // The local time at a universal moment.
    static DateTime LocalAt(int64_t utcTicks);

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    // A local time taken from a universal one that fell in the hour repeated when the clocks go
    // back, on its first (daylight) pass; any other local time in that hour is standard time.
    bool daylightSide_ = false;
};

// Data files and records hold a date-time as its text form.
template <>
struct ValueTraits<DateTime> {
    static constexpr bool custom = true;
    static void Describe(ValueType& t);
};

}  // namespace engine
