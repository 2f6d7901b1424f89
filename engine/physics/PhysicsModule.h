#pragma once
// Plugs 2D physics into the frame: a Box2D step after each step's FixedUpdate hooks, with
// its contacts dispatched right after, and interpolated bodies shown between steps. It also
// answers the input's question of which collider lies under a touch.

#include "engine/core/EngineModule.h"

namespace engine {

class PhysicsModule : public EngineModule {
public:
    PhysicsModule();
    ~PhysicsModule() override;
    void Startup() override;
    void BeginFrame() override;
    void PhysicsStep() override;
    void UIEvents() override;
    void EndFrame() override;
    void Shutdown() override;
};

}  // namespace engine
