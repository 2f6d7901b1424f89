/*
 * Converts a notice's stored repeat interval to a length of time and formats a notice as text.
 */
#include "services/Notification.h"

#include <fmt/format.h>

namespace VeskShared {

Notification::Duration Notification::repeatSpan() const {
    using namespace std::chrono;
    // The `repeat` flag is not consulted: a notice with `repeat` false still gets its interval's
    // span.
    switch (repeatInterval) {
        case RepeatInterval::Day:
            return hours(24);
        case RepeatInterval::Hour:
            return hours(1);
        case RepeatInterval::Minute:
            return minutes(1);
        case RepeatInterval::Second:
            return seconds(1);
        case RepeatInterval::Week:
            return hours(24 * 7);
        case RepeatInterval::None:
            break;
    }
    // Combined bits land here too: 48 (Day and Hour together) matches no case.
    return Duration::zero();
}

std::string Notification::ToString() const {
    return fmt::format("Title: {0}, Message: {1}, DateTime: {2}", title, message, dateTime.ToString());
}

}  // namespace VeskShared
