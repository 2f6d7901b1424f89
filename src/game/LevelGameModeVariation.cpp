/*
 * Applies one stage variation to the scene and to the mode. It switches a group of objects, takes
 * seeds away while preparing the growth they would have set off, and can replace the mode's
 * palettes. The object and seed steps take a flag and run in both directions, while the palette
 * step only applies. The registrations at the end expose the fields these steps read under their
 * member names.
 */
#include "game/LevelGameModeVariation.h"

#include "data/PaletteAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "game/LevelGameMode.h"
#include "game/SpawnPointBehaviour.h"
#include "world/CheckPointBehaviour.h"
#include "world/SeedBehaviour.h"
#include "world/SpectraBehaviour.h"

namespace Tamsel {

void LevelGameModeVariation::ActivateObjects(bool active) {
    gameObject().SetActive(active);
    // A reference whose object is gone is skipped, so the list may hold empty entries.
    for (const auto& ref : parentObjects)
        if (engine::SceneObject* o = ref.get()) o->SetActive(active);
}

void LevelGameModeVariation::ApplySeedTreatments(bool active) {
    using Action = SeedTreatment::Action;
    for (const SeedTreatment& t : seedTreatments) {
        SeedBehaviour* seed = t.seed.get();
        if (!seed || t.action == Action::DoNothing) continue;
        // The seed goes the opposite way to the variation: applying it hides the seed, undoing it
        // brings the seed back.
        seed->gameObject().SetActive(!active);
        for (const ObjectEvent& e : seed->onFilledEvents) {
            ObjectBehaviour* target = e.target.get();
            // Only growth that filling the seed would start is prepared here; its other events are
            // left alone.
            if (e.type != ObjectEvent::EventType::BeginGrow || !target) continue;
            if (!active) {
                // Both flags are cleared whatever the action was, so growth waits for the seed
                // again.
                target->growEnabled = false;
                target->startFullGrown = false;
            } else if (t.action == Action::Disable) {
                target->gameObject().SetActive(false);
            } else {
                target->growEnabled = true;
                // GrowEnabled gives growEnabled true and startFullGrown false; FullGrown sets both
                // to true.
                target->startFullGrown = t.action == Action::FullGrown;
            }
        }
    }
}

void LevelGameModeVariation::ApplyOverridePalettes(LevelGameMode& mode) const {
    // Without the flag the mode is left exactly as it is, so palettes written by an earlier call
    // stay in place.
    if (!overridePalette) return;
    mode.levelPaletteMode = LevelGameMode::PaletteMode::ColorOverTime;
    mode.levelPalettes = levelPalettes;
    mode.CreatePalettes(levelPalettes);
    mode.colorOverTimeLerpDuration = colorOverTimeLerpDuration;
}

// These names and numbers repeat the enum in the header; a new or renumbered action has to be
// changed in both places.
ENGINE_REGISTER_ENUM(LevelGameModeVariation::SeedTreatment::Action,
                     {{"DoNothing", 0}, {"Disable", 1}, {"GrowEnabled", 2}, {"FullGrown", 3}});
ENGINE_REGISTER(LevelGameModeVariation::SeedTreatment, void) {
    type.Field("seed", &LevelGameModeVariation::SeedTreatment::seed);
    type.Field("action", &LevelGameModeVariation::SeedTreatment::action);
}
ENGINE_REGISTER(LevelGameModeVariation, engine::Behaviour) {
    type.Field("parentObjects", &LevelGameModeVariation::parentObjects);
    type.Field("defaultSpawnPoint", &LevelGameModeVariation::defaultSpawnPoint);
    type.Field("spectras", &LevelGameModeVariation::spectras);
    type.Field("checkPoints", &LevelGameModeVariation::checkPoints);
    type.Field("seedTreatments", &LevelGameModeVariation::seedTreatments);
    type.Field("overridePalette", &LevelGameModeVariation::overridePalette);
    type.Field("levelPalettes", &LevelGameModeVariation::levelPalettes);
    type.Field("colorOverTimeLerpDuration", &LevelGameModeVariation::colorOverTimeLerpDuration);
}

}  // namespace Tamsel
