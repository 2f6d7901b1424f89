#pragma once
// A rigid plant blade with one bending segment.
// Stand-in: the segment with a plain pose, so that stage objects can hang on it; the bend,
// shape and growth come with the leaf work.

#include <memory>

#include "world/ObjectBehaviour.h"
#include "world/PlantSegment.h"

namespace Tamsel {

class LeafSegment : public PlantSegment {
public:
    engine::Vector2 pose;
    float angle = 0.0f;
    engine::Vector2 externalForce;

    engine::Vector2 position() const override { return pose; }
    float rotation() const override { return angle; }
    void SetPosition(engine::Vector2 p) override { pose = p; }
    void SetRotation(float degrees) override { angle = degrees; }
    void AddForce(engine::Vector2 f) override { externalForce += f; }
};

class LeafBehaviour : public ObjectBehaviour {
public:
    std::shared_ptr<LeafSegment> segment = std::make_shared<LeafSegment>();
};

}  // namespace Tamsel
