#pragma once
// A curve of Hermite keys: each key has a time, a value and the slopes going in and out.
// Content holds curves as field values (tuning tables, volume maps, animation clips).
//
//   JSON: {"keys": [[time, value, inTangent, outTangent], ...],
//          "preWrapMode": "ClampForever", "postWrapMode": "Loop"}
//   A key may also be {"time": t, "value": v, "inTangent": a, "outTangent": b}; missing
//   tangents are 0. A plain list of keys is the same as {"keys": [...]}. A tangent of
//   "INF" makes the segment hold its left value (a step).

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/reflect/ValueTraits.h"

namespace engine {

struct LoadContext;

// What a curve does outside the time range of its keys.
enum class WrapMode {
    Default = 0,  // the same as ClampForever
    Once = 1,     // the same as ClampForever for curves
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out)
        : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // 0 for a curve without keys; the key's value for a curve of one key.
    float Evaluate(float time) const;

    // Keeps the keys ordered by time; returns the index of the new key, or -1 when a key
    // already sits at that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    // Replaces the keys (sorted by time here).
    void SetKeys(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Time of the last key; 0 without keys.
    float lastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    float firstKeyTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // A flat line at `value` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    // An ease-in-out (flat tangents) from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

private:
    float EvaluateInside(float time) const;
    float WrapTime(float time) const;

    std::vector<Keyframe> keys_;
};

// Reads an animation curve from its JSON form; false (with ctx errors) when malformed.
bool CurveFromJson(AnimationCurve& curve, const nlohmann::json& j, LoadContext& ctx);
void CurveToJson(const AnimationCurve& curve, nlohmann::json& j);

template <>
struct ValueTraits<AnimationCurve> {
    static constexpr bool custom = true;
    static void Describe(ValueType& t);
};

}  // namespace engine
