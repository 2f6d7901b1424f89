#include "engine/physics/PhysicsModule.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

PhysicsModule::PhysicsModule() {
    PhysicsWorld2D::Get().ResetFromSettings();
    // Collider taps ask the physics world what lies under a touch.
    Input::SetColliderAt([](Vector2 world) -> Component* { return Physics2D::OverlapPoint(world); });
}

PhysicsModule::~PhysicsModule() {
    Input::SetColliderAt(nullptr);
}

void PhysicsModule::Startup() {
    PhysicsWorld2D::Get().ResetFromSettings();
}

// Before the frame's physics steps: interpolated bodies go back to their real pose.
void PhysicsModule::BeginFrame() {
    PhysicsWorld2D::Get().RestoreInterpolated();
}

void PhysicsModule::PhysicsStep() {
    PhysicsWorld2D::Get().Step(Time::fixedDeltaTime());
}

// After the physics steps and before Update: the in-between pose of interpolated bodies.
void PhysicsModule::UIEvents() {
    PhysicsWorld2D::Get().Interpolate();
}

// Deferred destruction has run and the memory is still there: tell the survivors who left.
void PhysicsModule::EndFrame() {
    PhysicsWorld2D::Get().FlushRemovals();
}

void PhysicsModule::Shutdown() {
    PhysicsWorld2D::Get().ClearEvents();
}

}  // namespace engine
