#pragma once
// What a fragment drop creates: it releases one pooled fragment per ability it was handed, or
// removes itself when it was handed none.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/Behaviour2D.h"

namespace Tamsel {

class Ability;
class SpiceFragmentBehaviour;

class SpiceFragmentSpawner : public Behaviour2D {
public:
    std::vector<std::shared_ptr<Ability>> fragmentsArray;

    void Start() override;

protected:
    SpiceFragmentSpawner() = default;
    virtual engine::Routine SpawnRoutine() = 0;
};

// Bursts the fragments out in a ring of radius 4 over 1 s; they cannot be picked up before the
// ring is open and go back to their pool after `lifeTime`.
class SpiceFragmentCircleSpawner : public SpiceFragmentSpawner {
public:
    float delay = 0.0f;
    float lifeTime = 30.0f;

    const std::vector<engine::Ref<SpiceFragmentBehaviour>>& fragments() const { return fragmentList; }

protected:
    engine::Routine SpawnRoutine() override;

private:
    std::vector<engine::Ref<SpiceFragmentBehaviour>> fragmentList;
};

}  // namespace Tamsel
