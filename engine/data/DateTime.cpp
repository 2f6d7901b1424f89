/*
 * Converts between a single 64-bit tick count and calendar fields, text, the binary form and JSON.
 * Calendar work goes through a day number: DaysFromCivil builds it and CivilFromDays takes it
 * apart. Zone work goes through OffsetAtUtc, which asks the platform for the offset at a universal
 * instant; OffsetsForLocal inverts that by trying candidate offsets. Local values made from
 * universal ones pass through LocalAt, which records which pass of a repeated hour they belong to,
 * so that converting back finds the same instant. The current time comes from a process-wide clock
 * slot.
 */
#include "engine/data/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Errors.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"

namespace engine {

namespace {

constexpr uint64_t KindShift = 62;
// The low 62 bits. MaxTicks is about 3.16e18 and 2^62 about 4.61e18, so a valid tick count never
// reaches the kind bits.
constexpr uint64_t TicksMask = (uint64_t{1} << KindShift) - 1;
constexpr uint64_t LocalFlag = uint64_t{1} << 63;
// Universal ticks of a local time below zero (year 1 east of Greenwich) wrap below this.
constexpr int64_t TicksCeiling = int64_t{1} << KindShift;

// The function-local static is built on first use, so the clock can be set or read even while
// other files' statics are being initialised.
std::function<int64_t()>& ClockSlot() {
    static std::function<int64_t()> clock;
    return clock;
}

int64_t ClampTicks(int64_t t) {
    return t < 0 ? 0 : t > DateTime::MaxTicks ? DateTime::MaxTicks : t;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must already be checked as 1..12, because it indexes the table directly.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 0001-01-01 to the given date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int y, int m, int d) {
    // Days before each month in a common year; the leap day is added separately for dates after
    // February. For 1970-01-01, yy is 1969 and the sum is 718685 + 492 - 19 + 4 = 719162 days,
    // which is UnixEpochTicks / TicksPerDay.
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int64_t yy = y - 1;
    int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400 + before[m - 1] + d - 1;
    if (m > 2 && IsLeap(y)) ++days;
    return days;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day, int& dayOfYear) {
    // 400-year cycles of 146097 days, then centuries, 4-year blocks and years.
    int64_t n = days;
    const int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    // Four centuries of 36524 days are one day short of the 400-year cycle, so the cycle's last
    // day (n = 146096) divides to 4. Capping at 3 keeps it as 31 December of the fourth century
    // instead of spilling into the next one.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    const int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    // The same cap for the leap day that ends a 4-year block. For 2024-12-31 n is 1460, which
    // divides to 4; with 3 the year stays 2024, n becomes 365 and the day of the year 366.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    dayOfYear = static_cast<int>(n) + 1;
    int m = 1;
    while (n >= DaysInMonth(year, m)) {
        n -= DaysInMonth(year, m);
        ++m;
    }
    month = m;
    day = static_cast<int>(n) + 1;
}

int64_t SystemUtcTicks() {
    using namespace std::chrono;
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::UnixEpochTicks + since / 100;
}

int64_t NowUtcTicks() {
    auto& clock = ClockSlot();
    // A replaced clock may return any number, so its result is clamped like the system's.
    return ClampTicks(clock ? clock() : SystemUtcTicks());
}

// Offset of local time at a universal instant, in ticks.
int64_t OffsetAtUtc(int64_t utcTicks) {
    int64_t ticks = utcTicks - DateTime::UnixEpochTicks;
    int64_t seconds = ticks / DateTime::TicksPerSecond;
    // Division truncates towards zero, so an instant before 1970 with a part second needs one less
    // to round down: -1 tick gives 0 seconds, corrected to -1.
    if (ticks % DateTime::TicksPerSecond < 0) --seconds;
    const time_t t = static_cast<time_t>(seconds);
    tm local{};
    // localtime_r need not reread the zone settings itself, so tzset runs first on each call.
    tzset();
    // When the platform cannot convert the instant, local time is treated as universal time.
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

// The offsets a local wall-clock time can have: one, except in the hour repeated when the
// clocks go back (standard and daylight differ). A time in the hour skipped when they go
// forward gets the standard offset, as the platform reads it.
struct LocalOffsets {
    int64_t standard;
    int64_t daylight;
};

// Finds which offsets turn this wall-clock time into an instant that really has that offset. Both
// fields are equal unless the time is ambiguous, and then the lower offset counts as standard.
LocalOffsets OffsetsForLocal(int64_t localTicks) {
    // Zones change their offset months apart, so a day either side gives both candidates.
    const int64_t before = OffsetAtUtc(localTicks - DateTime::TicksPerDay);
    const int64_t after = OffsetAtUtc(localTicks + DateTime::TicksPerDay);
    if (before == after) return {before, before};
    // A candidate fits if the instant it leads to has the same offset. Take a zone going from +2
    // to +1 at 01:00 universal: local 02:30 gives 00:30 (+2) and 01:30 (+1), so both fit. Going
    // from +1 to +2 at that instant, 02:30 gives 01:30 (+2) and 00:30 (+1), so neither fits and
    // the lower offset, +1, is used.
    const bool beforeFits = OffsetAtUtc(localTicks - before) == before;
    const bool afterFits = OffsetAtUtc(localTicks - after) == after;
    const int64_t low = before < after ? before : after;
    const int64_t high = before < after ? after : before;
    if (beforeFits && afterFits) return {low, high};
    if (beforeFits) return {before, before};
    if (afterFits) return {after, after};
    return {low, low};
}

int64_t OffsetForLocal(int64_t localTicks, bool daylightSide) {
    const LocalOffsets o = OffsetsForLocal(localTicks);
    return daylightSide ? o.daylight : o.standard;
}

// Reads exactly count decimal digits, with no sign or spaces; out is written only on success.
bool Digits(std::string_view s, size_t at, size_t count, int& out) {
    if (at + count > s.size()) return false;
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

}  // namespace

// Leaves daylightSide_ false, so a local time built from ticks in a repeated hour is read as
// standard time. LocalAt is where the flag gets set.
DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // The month test comes before DaysInMonth, whose table lookup depends on it. Second 60 is
    // refused, so leap seconds cannot be represented.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw ArgumentException("the date or time does not exist");
    ticks_ = DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
             second * TicksPerSecond + millisecond * TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    return DateTime(NowUtcTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().date();
}

void DateTime::SetClock(std::function<int64_t()> utcTicks) {
    ClockSlot() = std::move(utcTicks);
}

int DateTime::year() const {
    int y, m, d, doy;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d, doy);
    return y;
}

int DateTime::month() const {
    int y, m, d, doy;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d, doy);
    return m;
}

int DateTime::day() const {
    int y, m, d, doy;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d, doy);
    return d;
}

int DateTime::dayOfYear() const {
    int y, m, d, doy;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d, doy);
    return doy;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Saturate instead of overflowing; the result is clamped to the calendar anyway.
    if (ticks > MaxTicks) return DateTime(MaxTicks, kind_);
    if (ticks < -MaxTicks) return DateTime(0, kind_);
    // Both operands are now at most MaxTicks in size, so the sum stays within about 6.3e18 and
    // fits int64_t before the constructor clamps it.
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double t = std::nearbyint(seconds * static_cast<double>(TicksPerSecond));
    // Only NaN differs from itself; it leaves the time unchanged.
    if (!(t == t)) return *this;
    // Range is tested before the cast, since converting an out-of-range double to an integer is
    // undefined. Infinities end here too. MaxTicks rounds up by one as a double, and a t equal to
    // that passes on to AddTicks, which saturates it.
    if (t > static_cast<double>(MaxTicks)) return DateTime(MaxTicks, kind_);
    if (t < -static_cast<double>(MaxTicks)) return DateTime(0, kind_);
    return AddTicks(static_cast<int64_t>(t));
}

int64_t DateTime::LocalOffset() const {
    if (kind_ == DateTimeKind::Local) return OffsetForLocal(ticks_, daylightSide_);
    // A time without zone is treated as universal here, matching ToLocalTime and not
    // ToUniversalTime.
    return OffsetAtUtc(ticks_);
}

DateTime DateTime::LocalAt(int64_t utcTicks) {
    // utcTicks may be slightly negative when it comes from FromBinary. Only the offset lookup is
    // clamped; the sum below uses the real value so that the local time comes out right.
    const int64_t offset = OffsetAtUtc(ClampTicks(utcTicks));
    DateTime local(utcTicks + offset, DateTimeKind::Local);
    const LocalOffsets o = OffsetsForLocal(local.ticks_);
    // Set only when the wall-clock time has two offsets and this instant used the higher one. In
    // the +2 to +1 example, 00:30 and 01:30 universal both show 02:30, and only the first sets the
    // flag.
    local.daylightSide_ = o.standard != o.daylight && offset == o.daylight;
    return local;
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return LocalAt(ticks_);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ticks_ - OffsetForLocal(ticks_, daylightSide_), DateTimeKind::Utc);
}

int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        int64_t utc = ticks_ - OffsetForLocal(ticks_, daylightSide_);
        // Local midnight of 0001-01-01 at +1 hour is -36,000,000,000 universal ticks; adding 2^62
        // keeps the kind bits clear. FromBinary undoes this for values within a day of 2^62, far
        // above any real tick count.
        if (utc < 0) utc += TicksCeiling;
        return static_cast<int64_t>(LocalFlag | static_cast<uint64_t>(utc));
    }
    const uint64_t kind = static_cast<uint64_t>(kind_) << KindShift;
    return static_cast<int64_t>(kind | static_cast<uint64_t>(ticks_));
}

DateTime DateTime::FromBinary(int64_t binary) {
    const uint64_t bits = static_cast<uint64_t>(binary);
    if (bits & LocalFlag) {
        // Both local forms (the second marks the daylight pass of a repeated hour, which the
        // universal ticks already tell).
        int64_t utc = static_cast<int64_t>(bits & TicksMask);
        if (utc > TicksCeiling - TicksPerDay) utc -= TicksCeiling;
        return LocalAt(utc);
    }
    // The local flag is already ruled out, so the shift leaves 0 or 1.
    const DateTimeKind kind = (bits >> KindShift) == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified;
    const uint64_t ticks = bits & TicksMask;
    return DateTime(ticks > static_cast<uint64_t>(MaxTicks) ? MaxTicks : static_cast<int64_t>(ticks), kind);
}

std::string DateTime::ToString() const {
    int y, mo, d, doy;
    CivilFromDays(ticks_ / TicksPerDay, y, mo, d, doy);
    char buf[48];
    int n =
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, mo, d, hour(), minute(), second());
    std::string out(buf, static_cast<size_t>(n));
    int64_t fraction = ticks_ % TicksPerSecond;
    if (fraction != 0) {
        char digits[24];
        // Padding to seven digits keeps the place value: 2,500,000 ticks become ".25" and 5 ticks
        // ".0000005".
        std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
        std::string f(digits);
        while (!f.empty() && f.back() == '0') f.pop_back();
        out += '.';
        out += f;
    }
    if (kind_ == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        const int64_t offsetMinutes = OffsetForLocal(ticks_, daylightSide_) / TicksPerMinute;
        // The sign is printed apart from the size, because -30 minutes divided by 60 is 0 and
        // would lose it; this gives "-00:30".
        const int64_t a = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        n = std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", offsetMinutes < 0 ? '-' : '+',
                          static_cast<long long>(a / 60), static_cast<long long>(a % 60));
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    int y, mo, d, h, mi, sec;
    // The length test comes first, so the fixed positions that follow all exist.
    if (s.size() < 19 || !Digits(s, 0, 4, y) || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || s[10] != 'T' || !Digits(s, 11, 2, h) || s[13] != ':' ||
        !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, sec))
        return std::nullopt;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || sec > 59)
        return std::nullopt;
    int64_t ticks =
        DaysFromCivil(y, mo, d) * TicksPerDay + h * TicksPerHour + mi * TicksPerMinute + sec * TicksPerSecond;
    size_t at = 19;
    if (at < s.size() && s[at] == '.') {
        ++at;
        const size_t start = at;
        int64_t fraction = 0;
        int used = 0;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            // Digits beyond the seventh are below one tick and are dropped.
            if (used < 7) {
                fraction = fraction * 10 + (s[at] - '0');
                ++used;
            }
            ++at;
        }
        if (at == start) return std::nullopt;
        // Scales a short fraction up to ticks: ".25" is read as 25 and five more zeros make
        // 2,500,000.
        while (used < 7) {
            fraction *= 10;
            ++used;
        }
        ticks += fraction;
    }
    if (at == s.size()) return DateTime(ticks, DateTimeKind::Unspecified);
    if (s[at] == 'Z' && at + 1 == s.size()) return DateTime(ticks, DateTimeKind::Utc);
    int oh, om;
    // Requiring exactly six characters from the sign to the end makes the colon's position valid
    // and refuses trailing text.
    if ((s[at] == '+' || s[at] == '-') && at + 6 == s.size() && Digits(s, at + 1, 2, oh) &&
        s[at + 3] == ':' && Digits(s, at + 4, 2, om) && oh <= 14 && om <= 59) {
        // The offset is subtracted to reach universal time: 13:45:10+02:00 is 11:45:10Z. The
        // result is then shown in this machine's zone, so the written offset itself is not kept.
        const int64_t offset = (oh * TicksPerHour + om * TicksPerMinute) * (s[at] == '-' ? -1 : 1);
        return DateTime(ticks - offset, DateTimeKind::Utc).ToLocalTime();
    }
    return std::nullopt;
}

void ValueTraits<DateTime>::Describe(ValueType& t) {
    t.name = "dateTime";
    // On either error the target keeps the value it had.
    t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error("expected a date-time text, found " + detail::JsonTypeName(j));
            return;
        }
        const std::string s = j.get<std::string>();
        if (auto parsed = DateTime::Parse(s))
            *static_cast<DateTime*>(p) = *parsed;
        else
            ctx.Error("\"" + s + "\" is not a date-time such as 2024-05-01T13:45:10Z");
    };
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext&) {
        j = static_cast<const DateTime*>(p)->ToString();
    };
}

}  // namespace engine
