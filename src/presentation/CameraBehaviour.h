#pragma once
// The scene's camera controller, created by the game mode from the camera template.
// Stand-in: placement, view half-height and the pause-blur switch; following, zoom and the
// background camera come with the camera work.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Bounds2D.h"

namespace engine {
class Camera;
}

namespace Tamsel {

class CameraBehaviour : public engine::Behaviour {
public:
    static inline engine::Ref<CameraBehaviour> main;

    // Half height of the visible area in world units.
    float viewHeight = 30.0f;
    // The engine camera on the same object, taken at creation.
    engine::Ref<engine::Camera> cameraComponent;

    engine::Vector2 position() const;
    // Half extents of the visible area in world units.
    engine::Vector2 viewHalfExtents() const;
    // From position - half extents to position + half extents.
    Bounds2D GenerateViewBounds() const;
    // Moves over the target and shows `halfHeight` world units above and below it.
    void SetCamera(engine::Vector2 target, float halfHeight);

    bool renderBlurBackground() const { return doRenderBlurBackground; }
    void SetRenderBlurBackground(bool on) { doRenderBlurBackground = on; }

    // Screen pixels divided by the longer screen side (unchanged without a camera).
    static engine::Vector2 StaticScreenToRelative(engine::Vector2 screen);
    // The world point under a screen pixel (unchanged without a camera).
    static engine::Vector2 StaticScreenToWorld(engine::Vector2 screen);

    void Awake() override;
    void OnDestroy() override;

private:
    bool doRenderBlurBackground = false;
};

}  // namespace Tamsel
