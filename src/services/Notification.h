#pragma once
// A local notice planned for a date and time, optionally repeating.

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/data/DateTime.h"

namespace VeskShared {

class Notification {
public:
    // Bit values, as stored.
    enum class RepeatInterval : int32_t {
        None = 0,
        Day = 16,
        Hour = 32,
        Minute = 64,
        Second = 128,
        Week = 256
    };
    // Ticks of the date-time (100 ns).
    using Duration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

    int id = 0;
    std::string title;
    std::string message;
    engine::DateTime dateTime;  // local date and time at which it fires
    bool repeat = false;
    RepeatInterval repeatInterval = RepeatInterval::None;

    // The repetition's period; zero for None and for any value that is not an interval.
    Duration repeatSpan() const;
    // "Title: {0}, Message: {1}, DateTime: {2}".
    std::string ToString() const;
};

}  // namespace VeskShared
