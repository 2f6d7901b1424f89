#pragma once
// A small chain of angular springs (the creature's mandibles, the guide creature's too): the
// authored points become links, each an object of its own that the chain places every physics
// step. Each link's angle to the previous link follows a damped spring towards its rest angle,
// pushed by gravity and an outside force (Verlet steps of the angle), stiffest at the root.
// A chain of fewer than two points has no links and does nothing.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tamsel {

// One link of a chain: angles in radians, positive clockwise, to the previous link's direction
// (the chain's up for the root).
class SpringSegment : public Behaviour2D {
public:
    float theta = 0.0f;
    float thetaRest = 0.0f;
    float thetaPrev = 0.0f;
    float thetaPrevPrev = 0.0f;
    float length = 0.0f;  // world units
};

// An authored point of a chain, in the chain object's local space, with an optional object
// that hangs on it (moved onto the link that starts there).
struct SpringPoint {
    engine::Vector2 position;
    engine::Ref<engine::SceneObject> gameObject;
};

class SpringObject : public Behaviour2D {
public:
    float dampingValue = 1.679f;
    float dampingDecay = 0.74f;
    float stiffnessMin = 20.0f;
    float stiffnessMax = 30.0f;
    float rho = 0.01f;  // share of the world's gravity the chain feels
    float gravityScale = 1.0f;
    std::vector<SpringPoint> springPoints;
    std::vector<engine::Ref<SpringSegment>> segments;
    float additiveTheta = 0.0f;     // extra rest angle of the root link, radians
    engine::Vector2 externalForce;  // added for one step, then cleared
    float stiffnessStep = 0.0f;
    float step = 0.0f;  // share of the chain per link, 0 for a single link

    void Awake() override;

    // One physics step of the chain.
    void FixedSimulate();
    // Mirrors the chain (the creature turned to face the other way).
    void Flip();
    // A point of the chain's local space in the world, and back.
    engine::Vector2 TransformPosition(engine::Vector2 point) const;
    engine::Vector2 UntransformPosition(engine::Vector2 point) const;

private:
    void Build();
};

}  // namespace Tamsel
