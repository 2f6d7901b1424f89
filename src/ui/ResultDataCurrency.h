#pragma once
// A data panel that counts one tally up with its levels and rewards, like a level page, but
// shows its level-ups through the page's animator and asks for no tap of its own.

#include <memory>
#include <optional>

#include "data/CurrencyType.h"
#include "engine/core/Object.h"
#include "presentation/SoundEffects.h"
#include "ui/ResultData.h"

namespace engine {
class Slider;
}

namespace Tamsel {

class LocalizableBase;
class ResultReward;
class VariableXPCountupStatus;

class ResultDataCurrency : public ResultData {
public:
    CurrencyType m_currencyType = CurrencyType::Seed;
    engine::Ref<LocalizableBase> m_valueLocalizable;
    engine::Ref<engine::Slider> m_xpSlider;
    engine::Ref<ResultReward> m_reward;  // optional
    bool m_countupIsDigital = false;
    float m_countupInterval = 0.0f;
    std::optional<SoundEffect> m_countupLoopSound;
    std::optional<SoundEffect> m_countupOneshotSound;
    std::shared_ptr<VariableXPCountupStatus> countupStat;
    float m_levelupDelay = 0.25f;

    void Setup() override;
    engine::Routine Countup() override;

private:
    void SetLoop(bool play);
    void SetSlider(float value);
};

}  // namespace Tamsel
