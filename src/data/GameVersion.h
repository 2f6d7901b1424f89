#pragma once
// The application's three-part version (major.minor.version), ordered part by part.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tamsel {

struct GameVersion {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t version = 0;

    auto operator<=>(const GameVersion&) const = default;
    // "1.4.2".
    std::string ToString() const;
    // False (and 0.0.0) unless the text is exactly three dot-separated decimal 32-bit numbers.
    static bool TryParse(std::string_view text, GameVersion& out);
    // The build's own version; 0.0.0 when it does not parse.
    static GameVersion current();
};

}  // namespace Tamsel
