#pragma once
// A clip: curves over the properties of an object and its descendants, and events at times.
// The file format is described in docs/animation.md.
//
//   {"type": "AnimationClip", "fields": {"loop": true,
//     "curves": [{"path": "Glow", "type": "SpriteRenderer", "property": "color.a",
//                 "curve": [[0, 0], [0.5, 1]]}],
//     "events": [{"time": 0.5, "function": "OnFlash", "intParameter": 2}]}}

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Asset.h"

namespace engine {

struct TypeInfo;
struct FieldInfo;
struct PropertyInfo;

// What a curve writes, resolved from its type and property names when the clip loads; the
// animator then only has to find the object and component.
struct AnimationTarget {
    enum class Kind : uint8_t {
        None,           // unresolved (reported at load): the curve is skipped
        Active,         // the object's own active flag
        LocalPosition,  // Transform, channels x y z
        LocalEuler,     // Transform, degrees, channels x y z
        LocalScale,     // Transform, channels x y z
        Field,          // a registered field of a component: a number, or a channel of a vector or colour
        Property,       // a registered getter and setter pair
        Material,       // a value of the renderer's own material instance
    };
    Kind kind = Kind::None;
    int channel = 0;  // 0..3 for vectors and colours; 0 for plain numbers
    const TypeInfo* type = nullptr;
    const FieldInfo* field = nullptr;
    const PropertyInfo* property = nullptr;
    int materialProperty = 0;  // shader property handle
    bool materialVector = false;
};

// One animated value. `path` is relative to the animator's object ("" for the object itself,
// "Panel/Title" for a descendant); `type` names what holds the value: "SceneObject",
// "Transform", or a registered component class.
struct AnimationClipCurve {
    std::string path;
    std::string type;
    std::string property;
    AnimationCurve curve;

    AnimationTarget target;  // filled when the clip is prepared
};

// Calls a registered method by name on the components of the animator's object, with no
// argument or with `intParameter`.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    int intParameter = 0;
};

class AnimationClip : public Asset {
public:
    // 0: the time of the last key or event.
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationClipCurve> curves;
    std::vector<AnimationEvent> events;

    // Resolves the curves' targets, orders the events and checks that each event's method
    // exists and takes no argument or one integer; problems are logged with the clip, the time
    // and the method. Run after loading; code that builds a clip by hand calls it too.
    void Prepare();
    bool OnAfterLoad() override {
        Prepare();
        return true;
    }

    // Resolves a type and property name pair; Kind::None and a reason when it cannot.
    static AnimationTarget ResolveTarget(const std::string& type, const std::string& property,
                                         std::string* reason = nullptr);
};

}  // namespace engine
