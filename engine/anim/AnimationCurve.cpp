/*
 * Builds, evaluates and converts curves of Hermite keys. Evaluation finds its segment by binary
 * search, so keys_ must stay ordered by time, which SetKeys and AddKey see to. Evaluate lets
 * WrapTime fold a time outside the keys back into their range, then EvaluateInside blends the two
 * keys around it. Reading JSON fills a separate curve and moves it to the caller's at the end, so
 * a malformed one changes nothing.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"

namespace engine {
namespace {

const EnumInfo& WrapModeNames() {
    static const EnumInfo info{
        "WrapMode", {{"Default", 0}, {"Once", 1}, {"Loop", 2}, {"PingPong", 4}, {"ClampForever", 8}}};
    return info;
}

// Takes a name or its number. An integer is cast only when NameOf knows it, so 2 reads as Loop and
// 3 is refused; on failure `out` keeps its value.
bool ReadWrapMode(const nlohmann::json& j, WrapMode& out, LoadContext& ctx) {
    if (j.is_string()) {
        if (auto v = WrapModeNames().ValueOf(j.get<std::string>())) {
            out = static_cast<WrapMode>(*v);
            return true;
        }
    } else if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if (WrapModeNames().NameOf(v)) {
            out = static_cast<WrapMode>(v);
            return true;
        }
    }
    ctx.Error("unknown wrap mode " + j.dump() + " (Default, Once, Loop, PingPong or ClampForever)");
    return false;
}

// Numbers, and the "INF", "-INF" and "NaN" texts every float field reads.
bool ReadNumber(const nlohmann::json& j, float& out) {
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if (s == "INF" || s == "Infinity")
        out = Mathf::Infinity;
    else if (s == "-INF" || s == "-Infinity")
        out = -Mathf::Infinity;
    else if (s == "NaN")
        out = std::numeric_limits<float>::quiet_NaN();
    else
        return false;
    return true;
}

// Numbers left out stay 0, so [1, 5] gives a key with flat tangents. `key` is assigned last and is
// unchanged after an error.
bool ReadKey(const nlohmann::json& j, Keyframe& key, LoadContext& ctx) {
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 4) {
            ctx.Error("a key is [time, value] or [time, value, inTangent, outTangent], found " + j.dump());
            return false;
        }
        float v[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < j.size(); ++i)
            if (!ReadNumber(j[i], v[i])) {
                ctx.Error("a key holds numbers, found " + j.dump());
                return false;
            }
        key = Keyframe(v[0], v[1], v[2], v[3]);
        return true;
    }
    if (j.is_object()) {
        static const char* const names[4] = {"time", "value", "inTangent", "outTangent"};
        float v[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            auto it = j.find(names[i]);
            if (it != j.end() && !ReadNumber(*it, v[i])) {
                ctx.Error(std::string("the key's '") + names[i] + "' must be a number, found " + it->dump());
                return false;
            }
        }
        key = Keyframe(v[0], v[1], v[2], v[3]);
        return true;
    }
    ctx.Error("expected a key, found " + j.dump());
    return false;
}

// JSON has no literal for infinities or NaN; these texts are ones ReadNumber takes, so a step's
// infinite tangent survives a save and load.
void WriteNumber(float v, nlohmann::json& j) {
    if (std::isnan(v))
        j = "NaN";
    else if (std::isinf(v))
        j = v > 0 ? "INF" : "-INF";
    else
        j = v;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

// Unlike AddKey this keeps keys of equal time, in the order given. They make a jump: from that
// time on EvaluateInside uses the last of them as its left key.
void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// lower_bound finds both the place that keeps the order and the spot where an equal time would
// sit. With keys at 0 and 2, a key at 1 returns index 1; a second one at 1 returns -1 and changes
// nothing.
int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) throw IndexOutOfRangeException();
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::WrapTime(float time) const {
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    const float span = last - first;
    WrapMode mode;
    if (time < first)
        mode = preWrapMode;
    else if (time > last)
        mode = postWrapMode;
    else
        return time;
    // Keys that all share one time leave no range to repeat.
    if (span <= 0.0f) return first;
    switch (mode) {
        case WrapMode::Loop:
            // Wraps the offset from the first key, so ranges need not start at 0: with keys from 1
            // to 3, time 6 becomes 1 + Repeat(5, 2).
            return first + Mathf::Repeat(time - first, span);
        case WrapMode::PingPong:
            return first + Mathf::PingPong(time - first, span);
        default:
            return time < first ? first : last;
    }
}

float AnimationCurve::EvaluateInside(float time) const {
    // The segment whose right key is the first key after `time`.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    // Before the first key there is no left neighbour, and from the last key's time on there is no
    // right one.
    if (right == keys_.begin()) return keys_.front().value;
    if (right == keys_.end()) return keys_.back().value;
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    // An infinite tangent on either side of the segment makes a step, and keeps infinities out of
    // the sums below.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    // Above zero even when keys share a time, because k0.time <= time < k1.time.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. With
    // flat keys (0, 0) and (1, 1), time 0.25 gives h01 = 0.1875 - 0.03125, a value of about 0.156.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN compares false with every key time, so neither the wrapping nor the search could place
    // it.
    if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
    return EvaluateInside(WrapTime(time));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    // Equal tangents on both sides straighten the Hermite blend: from (0, 0) to (2, 4) the slope
    // is 2, and time 1 gives 2 + 0.5 - 0.5 = 2.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, value)});
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

bool CurveFromJson(AnimationCurve& curve, const nlohmann::json& j, LoadContext& ctx) {
    const nlohmann::json* keys = nullptr;
    WrapMode pre = WrapMode::ClampForever;
    WrapMode post = WrapMode::ClampForever;
    if (j.is_array()) {
        keys = &j;
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "keys")
                keys = &it.value();
            else if (it.key() == "preWrapMode") {
                if (!ReadWrapMode(it.value(), pre, ctx)) return false;
            } else if (it.key() == "postWrapMode") {
                if (!ReadWrapMode(it.value(), post, ctx)) return false;
            } else {
                ctx.Warning("a curve has no '" + it.key() + "'; skipped");
            }
        }
    } else {
        ctx.Error("expected a curve {\"keys\": [...]}, found " + detail::JsonTypeName(j));
        return false;
    }
    std::vector<Keyframe> read;
    if (keys) {
        if (!keys->is_array()) {
            ctx.Error("a curve's keys are a list, found " + detail::JsonTypeName(*keys));
            return false;
        }
        for (const auto& k : *keys) {
            Keyframe key;
            if (!ReadKey(k, key, ctx)) return false;
            // A NaN time would break the order AddKey searches by. Values and tangents may be
            // infinite.
            if (!std::isfinite(key.time)) {
                ctx.Error("a key's time must be a finite number");
                return false;
            }
            read.push_back(key);
        }
    }
    AnimationCurve out;
    // Adding one at a time sorts the keys whatever their order in the list; of two at the same
    // time the earlier entry wins.
    for (const Keyframe& k : read)
        if (out.AddKey(k) < 0)
            ctx.Warning("two keys of a curve share the time " + std::to_string(k.time) +
                        "; the second is skipped");
    out.preWrapMode = pre;
    out.postWrapMode = post;
    curve = std::move(out);
    return true;
}

void CurveToJson(const AnimationCurve& curve, nlohmann::json& j) {
    j = nlohmann::json::object();
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : curve.keys()) {
        nlohmann::json key = nlohmann::json::array();
        for (float v : {k.time, k.value, k.inTangent, k.outTangent}) {
            nlohmann::json n;
            WriteNumber(v, n);
            key.push_back(n);
        }
        keys.push_back(std::move(key));
    }
    j["keys"] = std::move(keys);
    j["preWrapMode"] = *WrapModeNames().NameOf(static_cast<int64_t>(curve.preWrapMode));
    j["postWrapMode"] = *WrapModeNames().NameOf(static_cast<int64_t>(curve.postWrapMode));
}

void ValueTraits<AnimationCurve>::Describe(ValueType& t) {
    t.name = "AnimationCurve";
    // The result can be dropped: the errors are in ctx, and after a failed read the field keeps
    // its former value.
    t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
        CurveFromJson(*static_cast<AnimationCurve*>(p), j, ctx);
    };
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext&) {
        CurveToJson(*static_cast<const AnimationCurve*>(p), j);
    };
}

}  // namespace engine
