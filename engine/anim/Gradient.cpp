/*
 * Evaluates colour gradients and converts them to and from JSON. Colour and alpha are two
 * independent key lists, sampled separately by one shared template and joined into a single colour
 * at the end. That sampling relies on keys being in time order, which SetKeys establishes, so the
 * JSON reader hands its lists to SetKeys as well. The functions at the end plug the reader and
 * writer into the reflection system's value type.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"

namespace engine {
namespace {

// Evaluates one channel list (colour or alpha keys) given a time accessor and a blend.
template <class Key, class Value, class Get, class Blend>
Value EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get,
                   Blend blend) {
    if (keys.empty()) return fallback;
    // A NaN compares false with everything, so without its own test it would pass both range
    // checks and the search would return the first key, leaving no key to its left. Times before
    // the first key hold that key's value.
    if (std::isnan(t) || t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // Here t lies strictly between the first and last times, so the search finds a key that is
    // neither the first nor past the end.
    auto right =
        std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float v) { return k.time < v; });
    if (mode == GradientMode::Fixed || right->time == t) return get(*right);
    const Key& a = *(right - 1);
    const Key& b = *right;
    // The divisor cannot be zero, because a.time < t < b.time. With keys at 0, 0.5 and 1 and t =
    // 0.6, the blend runs from the second key to the third with weight 0.1 / 0.5 = 0.2; Fixed
    // would have returned the third key.
    return blend(get(a), get(b), (t - a.time) / (b.time - a.time));
}

// A missing time counts as 0 and succeeds; only a time of the wrong type is an error.
bool ReadTime(const nlohmann::json& key, float& time, LoadContext& ctx) {
    auto it = key.find("time");
    if (it == key.end()) {
        time = 0.0f;
        return true;
    }
    if (!it->is_number()) {
        ctx.Error("a gradient key's 'time' must be a number, found " + it->dump());
        return false;
    }
    time = it->get<float>();
    return true;
}

}  // namespace

Gradient::Gradient() {
    colorKeys_ = {GradientColorKey(Color::white(), 0.0f), GradientColorKey(Color::white(), 1.0f)};
    alphaKeys_ = {GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)};
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    // Clamping comes before sorting, so keys given at 1.5 and 1.2 both land on 1 and keep the
    // order they were given in.
    for (auto& k : colorKeys) k.time = Mathf::Clamp01(k.time);
    for (auto& k : alphaKeys) k.time = Mathf::Clamp01(k.time);
    // Stability matters for keys that share a time, since they form a hard step. With red then
    // blue at 0.5, times up to 0.5 lead to red and later ones start from blue; swapping them would
    // change the picture.
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color c = EvaluateKeys(
        colorKeys_, time, mode, Color::white(), [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); });
    float alpha = EvaluateKeys(
        alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float t) { return Mathf::Lerp(a, b, t); });
    return Color(c.r, c.g, c.b, alpha);
}

bool GradientFromJson(Gradient& gradient, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected a gradient {\"colorKeys\": [...], \"alphaKeys\": [...]}, found " +
                  detail::JsonTypeName(j));
        return false;
    }
    // Everything is built in a local gradient and assigned at the end, so a failed read leaves the
    // caller's gradient as it was. A list absent from the JSON keeps the default white or opaque
    // keys.
    Gradient out;
    std::vector<GradientColorKey> colors = out.colorKeys();
    std::vector<GradientAlphaKey> alphas = out.alphaKeys();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (it.key() == "mode") {
            if (v == "Blend" || v == 0)
                out.mode = GradientMode::Blend;
            else if (v == "Fixed" || v == 1)
                out.mode = GradientMode::Fixed;
            else {
                ctx.Error("unknown gradient mode " + v.dump() + " (Blend or Fixed)");
                return false;
            }
        } else if (it.key() == "colorKeys" || it.key() == "alphaKeys") {
            if (!v.is_array()) {
                ctx.Error("a gradient's " + it.key() + " are a list, found " + detail::JsonTypeName(v));
                return false;
            }
            const bool isColor = it.key() == "colorKeys";
            // A list that is present replaces the defaults, even when empty; Evaluate then falls
            // back to white or to alpha 1.
            if (isColor)
                colors.clear();
            else
                alphas.clear();
            for (const auto& key : v) {
                if (!key.is_object()) {
                    ctx.Error("a gradient key is an object, found " + key.dump());
                    return false;
                }
                float time = 0.0f;
                if (!ReadTime(key, time, ctx)) return false;
                if (isColor) {
                    GradientColorKey k;
                    k.time = time;
                    if (auto c = key.find("color"); c != key.end()) {
                        // The colour reader's failure is recognised by a rise in the context's
                        // error count.
                        const int before = ctx.errors;
                        ValueTypeOf<Color>()->fromJson(&k.color, *c, ctx);
                        if (ctx.errors != before) return false;
                    }
                    colors.push_back(k);
                } else {
                    GradientAlphaKey k;
                    k.time = time;
                    if (auto a = key.find("alpha"); a != key.end()) {
                        if (!a->is_number()) {
                            ctx.Error("a gradient key's 'alpha' must be a number, found " + a->dump());
                            return false;
                        }
                        k.alpha = a->get<float>();
                    }
                    alphas.push_back(k);
                }
            }
        } else {
            ctx.Warning("a gradient has no '" + it.key() + "'; skipped");
        }
    }
    out.SetKeys(std::move(colors), std::move(alphas));
    gradient = std::move(out);
    return true;
}

void GradientToJson(const Gradient& gradient, nlohmann::json& j) {
    j = nlohmann::json::object();
    j["mode"] = gradient.mode == GradientMode::Fixed ? "Fixed" : "Blend";
    nlohmann::json colors = nlohmann::json::array();
    // Colours are written as three numbers without alpha, which has its own list.
    for (const auto& k : gradient.colorKeys())
        colors.push_back({{"time", k.time}, {"color", {k.color.r, k.color.g, k.color.b}}});
    nlohmann::json alphas = nlohmann::json::array();
    for (const auto& k : gradient.alphaKeys()) alphas.push_back({{"time", k.time}, {"alpha", k.alpha}});
    j["colorKeys"] = std::move(colors);
    j["alphaKeys"] = std::move(alphas);
}

void ValueTraits<Gradient>::Describe(ValueType& t) {
    t.name = "Gradient";
    t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
        // The result is dropped here; a failure reaches the loader through the errors recorded in
        // ctx.
        GradientFromJson(*static_cast<Gradient*>(p), j, ctx);
    };
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext&) {
        GradientToJson(*static_cast<const Gradient*>(p), j);
    };
}

}  // namespace engine
