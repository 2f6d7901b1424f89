#pragma once
// A level page: counts one tally from its old total up to the new one, raises its level at
// each threshold passed (a banner, then the reward the level earned) and waits for a tap.
// The seed, pollen and crystal pages only choose the tally, the level table and the pace.

#include <optional>

#include "data/CurrencyType.h"
#include "engine/core/Object.h"
#include "presentation/SoundEffects.h"
#include "ui/ResultPage.h"

namespace engine {
class Slider;
}

namespace Tamsel {

class BaseCountupStatus;
class LocalizableBase;
class ResultReward;

class ResultPageLevelValue : public ResultPage {
public:
    engine::Ref<LocalizableBase> collectedLocalizable;
    engine::Ref<LocalizableBase> inventoryLocalizable;
    engine::Ref<engine::Slider> m_xpSlider;
    engine::Ref<ResultReward> m_reward;  // optional
    CurrencyType m_currencyType = CurrencyType::Seed;
    bool m_countupIsDigital = false;
    float m_countupInterval = 0.0f;
    std::optional<SoundEffect> m_countupLoopSound = SoundEffect::CountPollen;
    std::optional<SoundEffect> m_countupOneshotSound;
    float m_levelupDelay = 0.25f;

    void Prepare() override;
    engine::Routine FadeOut() override;

    using ResultPage::MainRoutine;
    // The shared count-up of one tally.
    engine::Routine MainRoutine(StageResult::Item item, BaseCountupStatus& status);

    void SetCountupLoopSound(bool play);
    void PlayCountupOneshotSound();

protected:
    engine::Routine CloseTapWait();
    void SetSlider(float value, bool show);
};

class ResultPageSeed : public ResultPageLevelValue {
public:
    ResultPageSeed();
    engine::Routine MainRoutine() override;
};

class ResultPagePollen : public ResultPageLevelValue {
public:
    ResultPagePollen();
    engine::Routine MainRoutine() override;
};

class ResultPageCrystal : public ResultPageLevelValue {
public:
    ResultPageCrystal();
    engine::Routine MainRoutine() override;
};

}  // namespace Tamsel
