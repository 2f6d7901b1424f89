#pragma once
// The bombing trail: a set of engine trail renderers that follow the player while it bombs
// and while its silk is extended. The player moves it each frame and sets its travelled
// distance (which scrolls the ribbons' pattern), its width by the jumps left, and its alpha
// before it leaves the trail to fade on its own.

#include <vector>

#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"
#include "foundation/ShaderID.h"

namespace engine {
class TrailRenderer;
}

namespace Tamsel {

class PlayerTrailBehaviour : public Behaviour2D {
public:
    // From the template; the trail renderers of this object and its children when left out.
    std::vector<engine::Ref<engine::TrailRenderer>> trails;
    ShaderID id{"_DistanceTraveledMod"};
    // Each trail renderer's width multiplier in the template.
    std::vector<float> baseWidths;

    // "_DistanceTraveledMod" of every trail renderer's material.
    void SetTrailOffset(float offset);
    // The alpha of every trail renderer's material colour; red, green and blue stay.
    void SetAlpha(float alpha);
    // Trail renderer i's width multiplier = baseWidths[i] x multiplier.
    void SetWidthMultiplier(float multiplier);

    void Awake() override;
};

}  // namespace Tamsel
