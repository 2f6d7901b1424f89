#pragma once
// A tuning duration authored as minutes and seconds.

#include <cstdint>
#include <string>

namespace Tamsel {

struct Timespan {
    int32_t minutes = 0;
    int32_t seconds = 0;

    Timespan() = default;
    // Seconds of 60 or more carry into the minutes; negative counts become 0.
    Timespan(int32_t minutes, int32_t seconds);

    int32_t totalSeconds() const { return minutes * 60 + seconds; }
    void SetTotalSeconds(int32_t total) {
        minutes = total / 60;
        seconds = total % 60;
    }
    // The shared time format applied to totalSeconds.
    std::string ToString() const;

    bool operator==(const Timespan&) const = default;
};

}  // namespace Tamsel
