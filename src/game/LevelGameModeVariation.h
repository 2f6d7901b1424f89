#pragma once
// One variation of a timed stage: the objects switched on with it, its spawn point and
// spectras, and the seeds it takes away (with what their filling would have grown).
// The variation's own checkpoints come with the checkpoint work.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace Tamsel {

class LevelGameMode;
class PaletteAsset;
class SeedBehaviour;
class SpawnPointBehaviour;
class SpectraBehaviour;

class LevelGameModeVariation : public engine::Behaviour {
public:
    struct SeedTreatment {
        enum class Action { DoNothing = 0, Disable = 1, GrowEnabled = 2, FullGrown = 3 };
        engine::Ref<SeedBehaviour> seed;
        Action action = Action::DoNothing;
    };

    std::vector<engine::Ref<engine::SceneObject>> parentObjects;
    engine::Ref<SpawnPointBehaviour> defaultSpawnPoint;
    std::vector<engine::Ref<SpectraBehaviour>> spectras;
    std::vector<SeedTreatment> seedTreatments;
    bool overridePalette = false;
    std::vector<std::shared_ptr<PaletteAsset>> levelPalettes;
    float colorOverTimeLerpDuration = 3.0f;

    // Switches the variation's own object and its parent objects.
    void ActivateObjects(bool active);
    // true: removes the treated seeds and sets up what their filling grows; false: undoes it.
    void ApplySeedTreatments(bool active);
    // With overridePalette: the mode follows the timer through this variation's palettes.
    void ApplyOverridePalettes(LevelGameMode& mode) const;
};

}  // namespace Tamsel
