/*
 * Converts a three-part version to and from dotted text and gives it a fixed 32-bit hash.
 */
#include "data/GameVersion.h"

#include <charconv>

#include "engine/platform/DeviceInfo.h"

namespace Tamsel {

std::string GameVersion::ToString() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(version);
}

bool GameVersion::TryParse(std::string_view text, GameVersion& out) {
    // Reset first, so every early return leaves 0.0.0 and not the caller's old value.
    out = GameVersion{};
    int32_t parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const size_t dot = text.find('.');
        if ((dot == std::string_view::npos) != (i == 2)) return false;  // exactly two dots
        const std::string_view part = text.substr(0, dot);
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        // The number must fill its whole part, so "4b" fails because parsing stops before the b.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return false;
        if (dot != std::string_view::npos) text.remove_prefix(dot + 1);
    }
    out = GameVersion{parts[0], parts[1], parts[2]};
    return true;
}

int32_t GameVersion::GetHashCode() const {
    // The left shift wraps in 32 bits; the right shift keeps the sign.
    const uint32_t shiftedMinor = static_cast<uint32_t>(minor) << 2;
    // For 1.4.2 this is 1 ^ 16 ^ 0 = 17.
    return major ^ static_cast<int32_t>(shiftedMinor) ^ (version >> 2);
}

GameVersion GameVersion::current() {
    GameVersion v;
    // The result can be ignored because a failed parse leaves v at 0.0.0.
    TryParse(engine::DeviceInfo::applicationVersion(), v);
    return v;
}

}  // namespace Tamsel
