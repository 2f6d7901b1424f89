#pragma once
// The application's three-part version (major.minor.version), ordered part by part.

#include <compare>
#include <cstdint>
#include <functional>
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
    // hash(major) ^ (hash(minor) << 2) ^ (hash(version) >> 2), each number its own hash; the
    // value other runs and tools compute for the same version.
    int32_t GetHashCode() const;
};

}  // namespace Tamsel

template <>
struct std::hash<Tamsel::GameVersion> {
    size_t operator()(const Tamsel::GameVersion& v) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(v.GetHashCode()));
    }
};
