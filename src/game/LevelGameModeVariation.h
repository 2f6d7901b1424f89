#pragma once
// One variation of a timed stage: the objects switched on with it, its spawn point, spectras
// and extra checkpoints, and the seeds it takes away (with what their filling would have grown).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace Tamsel {

class CheckPointBehaviour;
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
    // Taken by the stage after its own while this variation is active.
    std::vector<engine::Ref<CheckPointBehaviour>> checkPoints;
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
