#pragma once
// The game mode of the tutorial stages: no timer, checkpoints, scene bridge, variations or
// reward step. The player learns to fly; reaching a spectra counts it, may gift the starter
// abilities and shows the result screen in tutorial mode. The first tutorial cannot be
// paused, leaving the application never opens the pause menu, and pods give no crystal combo.

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/PlayableGameMode.h"

namespace Tamsel {

class Palette;
class PaletteAsset;
class SpawnPointBehaviour;

class TutorialGameMode : public PlayableGameMode {
public:
    static constexpr float VictoryDelay = 3.0f;  // real seconds before the result screen

    static inline engine::Ref<TutorialGameMode> main;

    // Authored.
    engine::Ref<SpawnPointBehaviour> spawnPoint;
    std::shared_ptr<PaletteAsset> levelPalette;

    // Made from levelPalette when the scene loads; the tutorial's only palette.
    std::shared_ptr<Palette> palette;

    // The tutorial-complete key was not achieved when the scene was created.
    bool isFirstTutorial() const { return isFirstTutorialValue; }
    // 1-based place of the stage among the registry's tutorial profiles; 0 when it is none.
    int tutorialNumber() const;

    bool isGamePausable() const override;
    bool isGamePauseAtApplicationPause() const override { return false; }
    bool isCrystalComboEnabled() const override { return false; }
    // Runs the whole completion on every call.
    void OnCollectSpectra(SpectraBehaviour* spectra) override;
    std::shared_ptr<Palette> GetPalette() const override { return palette; }

    // Leaves for the stage select (the HUD's exit in a tutorial).
    void ForceNextStage();

    void Awake() override;
    void Start() override;

private:
    engine::Routine VictoryRoutine();

    bool isFirstTutorialValue = false;
};

}  // namespace Tamsel
