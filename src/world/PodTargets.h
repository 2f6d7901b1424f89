#pragma once
// The pods that enemies' attacks burst with the player's pod-attack ability, as circles in a
// coarse grid gathered at most once per physics step. Beams, missiles and fragments test them
// here directly: a broad-phase query per attack would first bring every moved body up to date,
// and a beam's bounds cover most of the stage.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Tamsel {

class PlayerBehaviour;
class PodBehaviour;

class PodTargets {
public:
    // Bursts every pod in play whose collider overlaps the circle, as the player's touch would.
    static void AttackCircle(engine::Vector2 center, float radius, PlayerBehaviour* player);
    // `size` the full extents, `angle` in degrees counter-clockwise.
    static void AttackBox(engine::Vector2 center, engine::Vector2 size, float angle, PlayerBehaviour* player);
    // The next attack gathers the pods anew; a new physics step does so by itself.
    static void Forget();

private:
    struct Grid {
        std::vector<engine::Ref<PodBehaviour>> pods;
        std::vector<uint64_t> stamps;  // each pod's transform when gathered
        std::vector<float> x, y, radius;
        // Pod indices by cell, cell after cell (cellStart has one entry more than there are cells).
        std::vector<int> cellStart, byCell;
        float minX = 0.0f, minY = 0.0f, cell = 1.0f, inverseCell = 1.0f, maxRadius = 0.0f;
        int columns = 0, rows = 0;
    };

    static Grid& Current();
    static void Gather(Grid& grid);
    static int Column(const Grid& grid, float x);
    static int Row(const Grid& grid, float y);
    static void Burst(const Grid& grid, PlayerBehaviour* player);

    static inline std::vector<int> hits;
    static inline bool gathered = false;
    static inline double gatheredAt = 0.0;
    static inline int gatheredFrame = 0;
};

}  // namespace Tamsel
