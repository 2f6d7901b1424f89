#pragma once
// The stage intro card: names the garden being entered, shows its description and its
// spectras, and holds the new stage still (time scale 0) from its first activation until
// the stage scene has loaded, three seconds of real time have passed and the player has
// tapped continue. It survives the scene change it covers. While it exists the stage keeps
// its HUD hidden and its music silent; the card shows the HUD, starts the music, fades the
// screen in and gives the time back in its last frame. The scene loader makes it when a stage
// whose profile shows an intro is entered.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AsyncOperation;
class Image;
}  // namespace engine

namespace Tamsel {

class LocalizableBase;
class StageProfile;

class LevelIntroMenu : public engine::Behaviour {
public:
    static constexpr double MinimumSeconds = 3.0;

    engine::Ref<LocalizableBase> nameLocalizable;
    engine::Ref<LocalizableBase> subLocalizable;
    engine::Ref<LocalizableBase> descLocalizable;
    std::vector<engine::Ref<engine::Image>> spectraIconImages{3};
    bool m_continueLevel = false;
    double startTime = 0.0;

    static inline engine::Ref<LevelIntroMenu> instance;
    static bool hasInstance() { return bool(instance); }

    void SetStageProfile(const std::shared_ptr<StageProfile>& profile);
    // Shows the first `count` spectra icons.
    void SetSpectraCount(int count);
    // The stage scene's load; without one the load counts as done.
    const std::shared_ptr<engine::AsyncOperation>& loadStageAsync() const { return loadStageAsyncValue; }
    void SetLoadStageAsync(std::shared_ptr<engine::AsyncOperation> load) {
        loadStageAsyncValue = std::move(load);
    }
    void OnContinue() { m_continueLevel = true; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void End();

    std::shared_ptr<engine::AsyncOperation> loadStageAsyncValue;
    bool activated_ = false;
    bool ended_ = false;
};

}  // namespace Tamsel
