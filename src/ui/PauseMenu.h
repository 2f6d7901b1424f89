#pragma once
// The pause menu, hosted by the HUD: the sound-effect and music volume sliders, the language
// row, restart and exit of the stage, the how-to-play, credits, legal and infinite-play
// windows opened over it, and the analytics consent question. It hides the HUD parts (and an
// older garden scene's static texts) while open and closes through its animator's "Close".

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/OverlayMenu.h"

namespace engine {
class Button;
class Slider;
class Template;
}  // namespace engine

namespace Tamsel {

class LocalizableBase;

class PauseMenu : public OverlayMenu {
public:
    engine::Ref<engine::Slider> sfxSlider;
    engine::Ref<engine::Slider> bgmSlider;
    std::shared_ptr<engine::Template> tipsMenuTemplate;
    std::shared_ptr<engine::Template> ShowCreditsTemplate;
    std::shared_ptr<engine::Template> LegalMenuTemplate;
    // The free-play list (InfinitePlayMenu).
    std::shared_ptr<engine::Template> InfinitePlayMenuTemplate;
    engine::Ref<LocalizableBase> LegalTextHeader;
    // Set while the menu moves the sliders itself, so their changes are not stored again.
    bool forceApplyVolumeState = false;

    void OnChangeSFXVolume(engine::Slider* slider);
    void OnChangeBGMVolume(engine::Slider* slider);
    void OnNextLanguage();
    void OnPreviousLanguage();
    void OnRestartGame();
    void OnExitGame();
    void OnHowToPlay(engine::Button* button);
    void OnCredits(engine::Button* button);
    void OnLegal(engine::Button* button);
    void OnInfinitePlay(engine::Button* button);
    void OnPrivacyButton();

    void SetAroundStatus(bool a_open) override;

    void OnEnable() override;
    void Update() override;

    // The language `step` places along the selectable list from the current one (a current
    // language outside the list counts as its first entry); null with an empty list.
    static const std::string* StepLanguage(const std::vector<std::string>& selectable,
                                           const std::string* currentName, int step);

private:
    void StepLanguage(int step);
    void OpenWindow(const std::shared_ptr<engine::Template>& t, engine::Button* button, const char* what);
    engine::Routine WindowRoutine(engine::Ref<engine::SceneObject> window,
                                  engine::Ref<engine::Button> button);

    bool slidersSet_ = false;
};

}  // namespace Tamsel
