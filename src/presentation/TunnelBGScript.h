#pragma once
// One piece of the tunnel background: it sways sideways (with `move`), faces a fixed point of
// its grandparent turned half round, and its material's "_MapOffset1" breathes between
// `alternateMin` and `alternateMax`.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/ShaderID.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

namespace Tamsel {

class TunnelBGScript : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> tunnelRenderer;
    bool move = false;
    // Sway amplitude: the local x at the first activation.
    float baseX = 0.0f;
    // Radians per second.
    float timeScale = 1.0f;
    float alternateMin = 0.1f;
    float alternateMax = 0.2f;
    float alternateSpeedRad = 1.0f;
    ShaderID offset1ID{"_MapOffset1"};
    float lookatDistance = 1.5f;
    // The node whose local point (0, 0, -lookatDistance) the piece faces.
    engine::Transform* lookatParent = nullptr;

    // The breathing offset at scaled time t.
    float MapOffset(float t) const;

    void Awake() override;
    void Update() override;
};

}  // namespace Tamsel
