#pragma once
// The level select's spectra bar (SpectraCounter::main, the first one): the player level,
// the spectra gathered towards the next level and the bar's fill, from the saved spectra
// total; at the maximum level the bar is full and only the maximum shows.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Image;
class Slider;
class TextBase;
}  // namespace engine

namespace Tamsel {

class SpectraCounter : public engine::Behaviour {
public:
    static inline engine::Ref<SpectraCounter> main;

    engine::Ref<engine::TextBase> levelNumber;
    engine::Ref<engine::TextBase> spectraValue;
    engine::Ref<engine::TextBase> spectraTarget;
    engine::Ref<engine::TextBase> spectraMax;
    engine::Ref<engine::Slider> spectraSlider;
    engine::Ref<engine::Animator> levelUpAnimation;
    engine::Ref<engine::Image> spectraBarImage;
    engine::Color spectraBarReachColor = engine::Color::white();
    engine::Color spectraBarDefaultColor = engine::Color::white();

    // Shows the level for the saved spectra total plus `overrideOffset`.
    void UpdateText(int overrideOffset);
    void PlayLevelupAnimation();
    // Until the level-up animation has passed "Levelup" and reached "Wait".
    engine::Routine WaitPlayerLevelupAnimation();

    void Awake() override;
    void OnEnable() override;

private:
    bool started_ = false;
};

}  // namespace Tamsel
