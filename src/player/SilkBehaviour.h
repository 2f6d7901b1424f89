#pragma once
// The visible silk thread of one swing. While the swing lasts it is a straight line from its
// anchor towards the player, fading in; at the snap it breaks in the middle into two strands,
// small mass-spring chains hanging from the anchor and from the player, that shrink to two
// thirds, sag and fade out, and then the object removes itself. Pure presentation: nothing
// collides with it or reads its points. All ropes share one mesh, bent by the shader from the
// 20 bone vectors ("_SilkBones": point x, y and direction x, y) each rope uploads per frame.

#include <array>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"
#include "foundation/ITransformable.h"
#include "foundation/ShaderID.h"
#include "player/PlayerBehaviour.h"
#include "player/TrailBehaviour.h"

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Tamsel {

// One rope point.
struct SilkSegment {
    engine::Vector2 position;
    engine::Vector2 velocity;
    engine::Vector2 newVelocity;  // acceleration gathered from the springs in one sub-step
    bool isKinematic = false;     // driven from outside, not integrated
};

// A link between neighbouring points of one strand.
struct SilkSpring {
    SilkSegment* obj1 = nullptr;
    SilkSegment* obj2 = nullptr;
    bool enabled = true;
};

class SilkBehaviour : public Behaviour2D {
public:
    static constexpr int SegmentCount = 20;
    static constexpr int SegmentHalf = 10;  // points 0..9 form the anchor strand, 10..19 the player's
    static constexpr int IterCount = 10;
    static constexpr float PhysicsDelta = 1.0f / 600.0f;
    static const ShaderID boneShaderID;

    engine::Ref<TrailBehaviour> trail;
    std::array<SilkSegment, SegmentCount> segments{};
    std::array<SilkSpring, SegmentCount - 2> springs{};
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Vector2 target;  // where the player end lies
    engine::Vector2 offset;  // the origin in the anchor host's frame (x along its right, y up)
    std::array<engine::Vector4, SegmentCount> silkBones{};
    float gravity = -9.81f;  // fall per second of a free point (a speed, not an acceleration)
    float mass = 0.1f;
    float springForce = 700.0f;
    float springDamp = 30.0f;
    float velocityDamp = 0.0014f;  // share of velocity lost per sub-step
    float baseAlpha = 0.5f;
    float fadeAnim = 0.0f;
    bool isSnapped = false;
    float snapLength = 0.0f;  // two thirds of the rope's length at the snap
    float expectedFullDist = 10.0f;
    bool indicateTimeout = false;  // the swing is about to time out: blink
    float timeoutAnim = 0.0f;

    // The rope's origin follows `parent` (none allowed) at `offset` in the host's frame.
    void SetParent(TamselNative::ITransformable* parent, engine::Vector2 offset);
    TamselNative::ITransformable* parent() const { return parentHost.get(); }
    // Breaks the rope; `velocity` is the player's at that moment. Later calls do nothing.
    void Snap(engine::Vector2 velocity);
    // Writes the bones and the tint for this frame.
    void Draw();

    // The one mesh every rope draws.
    static const std::shared_ptr<engine::Mesh>& generatedSilkMesh();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void SetAlpha(float alpha);

    AnchorHost parentHost;
};

}  // namespace Tamsel
