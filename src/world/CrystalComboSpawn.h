#pragma once
// A short-lived object that bursts small crystals out of a point in a ring (a pod hit at the
// right combo count). The crystals cannot be picked up before the ring is open and go back to
// their pool after 30 s.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/Behaviour2D.h"

namespace Tamsel {

class SmallCrystalBehaviour;

class CrystalComboSpawn : public Behaviour2D {
public:
    static constexpr float CrystalLifeTime = 30.0f;

    // Bursts `count` small crystals around `location` after `delay` seconds (scaled time).
    // A count of 0 or less creates nothing lasting: the object is destroyed at once.
    static CrystalComboSpawn* Spawn(engine::Vector2 location, float delay, int count);

    const std::vector<engine::Ref<SmallCrystalBehaviour>>& crystals() const { return crystalList; }

private:
    engine::Routine BurstRoutine(engine::Vector2 location, float delay, int count);

    std::vector<engine::Ref<SmallCrystalBehaviour>> crystalList;
};

}  // namespace Tamsel
