#pragma once
// A colour gradient over [0, 1]: colour keys and alpha keys, blended or held.
//
//   JSON: {"mode": "Blend" | "Fixed",
//          "colorKeys": [{"time": 0, "color": "#FF8800"}, ...],
//          "alphaKeys": [{"time": 0, "alpha": 1}, ...]}
//   A key's colour is any colour form (text "#RRGGBB" / "#RRGGBBAA", or [r, g, b(, a)]);
//   only its red, green and blue count, alpha comes from the alpha keys.

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/ValueTraits.h"

namespace engine {

struct LoadContext;

enum class GradientMode {
    Blend = 0,  // linear between neighbouring keys
    Fixed = 1,  // the value of the first key at or after the time
};

struct GradientColorKey {
    Color color = Color::white();
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(Color c, float t) : color(c), time(t) {}
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
};

class Gradient {
public:
    // White and opaque over the whole range.
    Gradient();

    Color Evaluate(float time) const;

    // Keys are kept ordered by time; times are clamped to [0, 1].
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    GradientMode mode = GradientMode::Blend;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

bool GradientFromJson(Gradient& gradient, const nlohmann::json& j, LoadContext& ctx);
void GradientToJson(const Gradient& gradient, nlohmann::json& j);

template <>
struct ValueTraits<Gradient> {
    static constexpr bool custom = true;
    static void Describe(ValueType& t);
};

}  // namespace engine
