#pragma once
// Plugs 2D physics into the frame: a Box2D step after each step's FixedUpdate hooks, with
// its contacts dispatched right after, and interpolated bodies shown between steps.

#include "engine/core/EngineModule.h"

namespace engine {

class PhysicsModule : public EngineModule {
public:
    PhysicsModule();
    void Startup() override;
    void BeginFrame() override;
    void PhysicsStep() override;
    void UIEvents() override;
    void EndFrame() override;
    void Shutdown() override;
};

}  // namespace engine
