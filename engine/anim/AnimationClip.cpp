/*
 * Turns the text addresses in an animation clip into targets that can be used without further name
 * lookups, and checks the clip's events. The registered fields are what a clip file supplies;
 * Prepare then passes each curve's type and property to ResolveTarget, which looks them up in the
 * type registry. Prepare also sorts the events and fills in a missing length. Mistakes in a clip
 * are logged rather than fatal, and a curve that cannot be resolved stays in the list with a
 * target of kind None. The component classes have to be registered before Prepare runs, or their
 * curves and events are reported as unknown.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "engine/render/ShaderPropertyId.h"

namespace engine {

// The curve's target is not registered, because Prepare derives it from type and property.
ENGINE_REGISTER(AnimationClipCurve, void) {
    type.Field("path", &AnimationClipCurve::path);
    type.Field("type", &AnimationClipCurve::type);
    type.Field("property", &AnimationClipCurve::property);
    type.Field("curve", &AnimationClipCurve::curve);
}

ENGINE_REGISTER(AnimationEvent, void) {
    type.Field("time", &AnimationEvent::time);
    type.Field("function", &AnimationEvent::function);
    type.Field("intParameter", &AnimationEvent::intParameter);
}

ENGINE_REGISTER(AnimationClip, Asset) {
    type.Field("length", &AnimationClip::length);
    type.Field("loop", &AnimationClip::loop);
    type.Field("curves", &AnimationClip::curves);
    type.Field("events", &AnimationClip::events);
}

namespace {

// "x" -> 0 ... "w" -> 3, and the colour names; -1 for anything else.
int ChannelOf(std::string_view s) {
    if (s == "x" || s == "r") return 0;
    if (s == "y" || s == "g") return 1;
    if (s == "z" || s == "b") return 2;
    if (s == "w" || s == "a") return 3;
    return -1;
}

// Splits "name.c" into name and channel when the last part is a channel name.
void SplitChannel(const std::string& property, std::string& name, int& channel) {
    // Only the part after the last dot is tried. "localPosition.x" gives "localPosition" and 0,
    // while "material._Glow" stays whole with channel -1, since "_Glow" is no channel name.
    size_t dot = property.rfind('.');
    if (dot != std::string::npos && ChannelOf(std::string_view(property).substr(dot + 1)) >= 0) {
        name = property.substr(0, dot);
        channel = ChannelOf(std::string_view(property).substr(dot + 1));
    } else {
        name = property;
        channel = -1;
    }
}

// Bool counts as a number here, so a curve can drive a flag.
bool IsNumber(ValueKind k) {
    switch (k) {
        case ValueKind::Bool:
        case ValueKind::Int32:
        case ValueKind::Int64:
        case ValueKind::UInt32:
        case ValueKind::UInt64:
        case ValueKind::Float:
        case ValueKind::Double:
            return true;
        default:
            return false;
    }
}

// The number of channels a value has; 0 means it cannot be addressed by channel, which FitsChannel
// treats as not animatable unless it is a number.
int ChannelsOf(ValueKind k) {
    switch (k) {
        case ValueKind::Vector2:
            return 2;
        case ValueKind::Vector3:
            return 3;
        case ValueKind::Vector4:
        case ValueKind::Color:
        case ValueKind::Quaternion:
            return 4;
        default:
            return 0;
    }
}

// Checks a value of `kind` addressed as `name` with an optional channel; false with a reason.
bool FitsChannel(ValueKind kind, int channel, const std::string& name, std::string* reason) {
    // A number must come without a channel and a vector must come with one it really has. For a
    // Vector2, "y" is channel 1 and fits, while "z" is channel 2 and is refused.
    if (IsNumber(kind)) {
        if (channel < 0) return true;
        if (reason) *reason = "'" + name + "' is a number and has no channels";
        return false;
    }
    int n = ChannelsOf(kind);
    if (n == 0) {
        if (reason) *reason = "'" + name + "' is not a number, vector or colour";
        return false;
    }
    if (channel < 0 || channel >= n) {
        if (reason)
            *reason = "'" + name + "' needs a channel (" +
                      (kind == ValueKind::Color ? "r, g, b or a" : "x, y, z or w") + ")";
        return false;
    }
    return true;
}

}  // namespace

// Tries the scene object, the transform, a renderer's material, the registered fields and the
// registered properties, in that order, and returns at the first match. On failure the result has
// kind None and the reason is written if the caller passed somewhere to put it.
AnimationTarget AnimationClip::ResolveTarget(const std::string& type, const std::string& property,
                                             std::string* reason) {
    AnimationTarget t;
    // Returns a new, empty target, so nothing already filled into t gets out with a failure.
    auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return AnimationTarget{};
    };
    if (type == "SceneObject" || type == "GameObject") {
        if (property != "active") return fail("a scene object animates only 'active'");
        t.kind = AnimationTarget::Kind::Active;
        return t;
    }
    std::string name;
    int channel = -1;
    SplitChannel(property, name, channel);
    if (type == "Transform") {
        // A bare "rotation" is short for the z angle, the turn in the plane. The whole property is
        // compared, so "rotation.x" does not match and fails below.
        if (property == "rotation") {
            name = "localEulerAngles";
            channel = 2;
        }
        if (name == "localPosition")
            t.kind = AnimationTarget::Kind::LocalPosition;
        else if (name == "localEulerAngles")
            t.kind = AnimationTarget::Kind::LocalEuler;
        else if (name == "localScale")
            t.kind = AnimationTarget::Kind::LocalScale;
        else
            return fail("a transform animates localPosition, localEulerAngles (or rotation) and localScale");
        // Rejects a missing channel as well as "w" and "a". The colour names r, g and b pass as x,
        // y and z, because both map to the same numbers.
        if (channel < 0 || channel > 2) return fail("'" + name + "' needs a channel x, y or z");
        t.channel = channel;
        return t;
    }
    const TypeInfo* ti = Registry::Find(type);
    if (!ti || !ti->isComponent) return fail("'" + type + "' is not a registered component class");
    t.type = ti;
    const TypeInfo* renderer = Registry::Find("Renderer");
    // The rfind from position 0 tests for the prefix only. On a component that is not a renderer,
    // such a name goes on to the field search.
    if (renderer && ti->IsSubclassOf(*renderer) && name.rfind("material.", 0) == 0) {
        // Skips the 9 characters of "material.". From "material._Color.g" this leaves "_Color",
        // with channel 1 already split off.
        std::string shaderName = name.substr(9);
        if (shaderName.empty()) return fail("'material.' needs a shader property name");
        t.kind = AnimationTarget::Kind::Material;
        t.materialProperty = ShaderPropertyId::Get(shaderName);
        // Records whether a channel was given, because a plain number and the first channel of a
        // vector both end up with channel 0.
        t.materialVector = channel >= 0;
        t.channel = channel < 0 ? 0 : channel;
        return t;
    }
    // A field wins over a property of the same name. If its channel does not fit, the search ends
    // here, and FitsChannel has already written the reason.
    if (const FieldInfo* f = ti->FindField(name)) {
        if (!FitsChannel(f->type->kind, channel, name, reason)) return AnimationTarget{};
        t.kind = AnimationTarget::Kind::Field;
        t.field = f;
        t.channel = channel < 0 ? 0 : channel;
        return t;
    }
    // Goes from the class itself up through its bases, so the nearest declaration is taken. The
    // target keeps a pointer into the registry's own list.
    for (const TypeInfo* c = ti; c; c = c->base())
        for (const PropertyInfo& p : c->properties)
            if (p.name == name) {
                if (!FitsChannel(p.type->kind, channel, name, reason)) return AnimationTarget{};
                t.kind = AnimationTarget::Kind::Property;
                t.property = &p;
                t.channel = channel < 0 ? 0 : channel;
                return t;
            }
    return fail("'" + type + "' has no registered field or property '" + name + "'");
}

// Has to run before the curves' targets are used, and again if a curve's type or property changes.
void AnimationClip::Prepare() {
    const std::string& clipName = assetPath().empty() ? name() : assetPath();
    float last = 0.0f;
    for (AnimationClipCurve& c : curves) {
        std::string reason;
        c.target = ResolveTarget(c.type, c.property, &reason);
        if (c.target.kind == AnimationTarget::Kind::None)
            Log::Error("Animation clip {}: the curve on '{}' {}.{} is skipped: {}", clipName, c.path, c.type,
                       c.property, reason);
        // Skipped curves count towards the length too.
        last = std::max(last, c.curve.lastKeyTime());
    }
    // Events at the same time keep the order they have in the clip.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (const AnimationEvent& e : events) {
        last = std::max(last, e.time);
        // A method of that name somewhere in the registry that takes nothing or one integer.
        bool named = false;
        bool fits = false;
        // An event names a method but no class, so every component class is searched. One fitting
        // method anywhere is enough, and an event that fails the check is logged but kept.
        for (const TypeInfo* ti : Registry::All()) {
            if (!ti->isComponent) continue;
            for (const MethodInfo& m : ti->methods) {
                if (m.name != e.function) continue;
                named = true;
                if (m.params.empty() || (m.params.size() == 1 && m.params[0] == ParamKind::Int)) fits = true;
            }
        }
        if (!named)
            Log::Error("Animation clip {}: the event at {}s calls '{}', which is not a registered method",
                       clipName, e.time, e.function);
        else if (!fits)
            Log::Error(
                "Animation clip {}: the event at {}s calls '{}', which takes arguments an event cannot pass "
                "(none "
                "or one integer)",
                clipName, e.time, e.function);
    }
    // A positive length from the clip is left alone, even if keys lie beyond it. Otherwise the
    // latest key or event decides: curves ending at 1.5 and an event at 2 give 2.
    if (length <= 0.0f) length = last;
}

}  // namespace engine
