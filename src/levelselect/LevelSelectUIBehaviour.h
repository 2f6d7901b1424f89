#pragma once
// The level select's root canvas: the stage cards laid out along the strip, the page slider
// and arrows, the light-catcher slot's panel, the screen fader and the templates of the
// presentations the return sequence makes. It takes a gate's tap: the tap animation, then
// the spice panel or the stage entry.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/LocalizationKey.h"
#include "ui/UIBehaviour.h"

namespace engine {
class Animator;
class Button;
class SceneObject;
class Slider;
class Template;
}  // namespace engine

namespace Tamsel {

class LevelSelectionStageDescription;
class LevelState;
class ShowTipsText;
class StageGate;
class StageProfile;

class LevelSelectUIBehaviour : public UIBehaviour {
public:
    static inline engine::Ref<LevelSelectUIBehaviour> main;

    std::shared_ptr<engine::Template> screenFaderTemplate;
    float enterStageFadeDuration = 1.0f;
    std::shared_ptr<engine::Template> spiceBagMenuTemplate;
    engine::Ref<engine::SceneObject> textParent;
    engine::Ref<engine::Animator> spectraGetAnimation;
    std::shared_ptr<engine::Template> gardenShuffleMenuTemplate;
    engine::Ref<ShowTipsText> firstLevelUpTips;
    engine::Ref<ShowTipsText> firstLevelUpPresentTips;
    engine::Ref<LevelSelectionStageDescription> stageDescriptionTemplate;
    std::vector<engine::Ref<LevelSelectionStageDescription>> stageDescriptions;
    LocalizationKey stageDepleteTitleKey = LocalizationKey::None;
    LocalizationKey stageLockedTextKey = LocalizationKey::None;
    // The spice panel, activated once at creation so it can take the gate's hand-over.
    engine::Ref<engine::SceneObject> abilitySelectMenu;
    // The light-catcher slot's panel (empty until the light catcher has one of its own).
    engine::Ref<engine::RectTransform> lightCatcherMenu;
    engine::Ref<engine::Slider> levelSelectSlider;
    engine::Ref<engine::Button> levelSelectLeft;
    engine::Ref<engine::Button> levelSelectRight;
    engine::Ref<StageGate> animStageGate;
    // The fader covering the screen while a stage is entered.
    engine::Ref<engine::SceneObject> screenFader;
    // Opens the spice panel for the selected stage; false (or unset) when there is none, and
    // the stage is entered at once.
    static inline std::function<bool()> openSpicePanel;

    bool awaitingStageGateAnim() const { return static_cast<bool>(animStageGate); }

    // Cards.
    void UpdateStageDescriptions();
    void UpdateStageText(LevelSelectionStageDescription* card, const StageProfile& profile,
                         const LevelState& state, bool showSpectraCollectedText);
    void UpdateStageText(int slot, const StageProfile& profile, const LevelState& state,
                         bool showSpectraCollectedText);
    void UpdateStageText(int slot, const StageProfile& profile, int variation);
    void UpdateSliderCount();
    void EnableStageLock(int slot, bool on);
    void PlayStageLockAnim(int slot);
    LevelSelectionStageDescription* GetStageDescription(int slot) const;
    void OpenLightCatcherUnlock(int slot);
    void CloseLightCatcherUnlock(int slot);
    // Until the card's banner has hidden itself.
    engine::Routine WaitCloseLightCatcherUnlock(int slot);
    void EnableStaticText(bool on);
    void OnStageNext();
    void OnStagePrevious();

    // Gate taps and the stage entry.
    void OpenStageMenu(StageGate* gate);
    // The fader that covers the screen for the entry; made once per entry.
    void MakeScreenFader();
    void OnEnterStage();
    void OnCancelStage();

    void Awake() override;
    void Update() override;

private:
    engine::Routine OpenStageMenuRoutine(engine::Ref<StageGate> gate);
    engine::Routine EnterStageRoutine();
};

}  // namespace Tamsel
