#pragma once
// A grass-like plant of one or more blades, each a chain of segments that bend.
// Stand-in: blades as lists of segments with a plain pose, so that stage objects can hang on
// them; the spring simulation, growth, wind and mesh come with the weed work.

#include <memory>
#include <vector>

#include "world/ObjectBehaviour.h"
#include "world/PlantSegment.h"

namespace Tamsel {

class WeedSegment : public PlantSegment {
public:
    engine::Vector2 pose;
    float angle = 0.0f;
    // Pushes received, summed.
    engine::Vector2 force;

    engine::Vector2 position() const override { return pose; }
    float rotation() const override { return angle; }
    void SetPosition(engine::Vector2 p) override { pose = p; }
    void SetRotation(float degrees) override { angle = degrees; }
    void AddForce(engine::Vector2 f) override { force += f; }
};

class WeedBehaviour : public ObjectBehaviour {
public:
    struct Blade {
        std::vector<std::shared_ptr<WeedSegment>> segments;
    };
    std::vector<Blade> blades;
};

}  // namespace Tamsel
