#pragma once
// A part of the engine (window, physics, rendering, audio...) that plugs into the frame's
// points (numbered as in the frame order of engine/app/Application.h); the application
// runs them in the order it added them.

namespace engine {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void Startup() {}
    virtual void BeginFrame() {}   // 1
    virtual void PhysicsStep() {}  // 2, after the FixedUpdate hooks of each step
    virtual void UIEvents() {}     // 3
    virtual void AfterUpdate() {}  // 4, after Update and its routines, before LateUpdate
    virtual void Visibility() {}   // 5
    virtual void Render() {}       // 6
    virtual void EndFrame() {}     // after 8: present
    virtual void Shutdown() {}
};

}  // namespace engine
