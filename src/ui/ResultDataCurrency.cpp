/*
 * Counts one tally from its old to its new value in a routine that pauses at each level gained.
 * Setup picks the tally, experience table and loop sound by currency and shows the starting
 * numbers; Countup calls it only when there is no status yet. Each step moves target, the amount
 * counted so far, and passes the total to the status object, which tells when a level is reached.
 * There the routine drives the page's animator, opens a reward if one is due, and waits before it
 * counts on.
 */
#include "ui/ResultDataCurrency.h"

#include <algorithm>

#include "data/GameSettings.h"
#include "data/RewardTiers.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Slider.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/LocalizableBase.h"
#include "ui/BaseCountupStatus.h"
#include "ui/ResultPageData.h"
#include "ui/ResultReward.h"
#include "ui/ResultUtility.h"
#include "ui/UIBehaviour.h"

namespace Tamsel {

void ResultDataCurrency::Setup() {
    const GameSettings* s = GameSettings::main.get();
    // Stays empty when the settings or their entry for this currency are missing.
    std::vector<int32_t> table;
    switch (m_currencyType) {
        case CurrencyType::Seed:
            resultItem = stageResult.seed;
            if (s && s->seed) table = s->seed->experience;
            m_countupLoopSound = SoundEffect::ResultSeedGet;
            break;
        case CurrencyType::Pollen:
            resultItem = stageResult.pollen;
            if (s && s->pollen) table = s->pollen->experience;
            m_countupLoopSound = SoundEffect::CountPollen;
            break;
        case CurrencyType::Crystal:
            resultItem = stageResult.crystal;
            if (s && s->crystal) table = s->crystal->experience;
            m_countupLoopSound = SoundEffect::CountPollen;
            break;
    }
    m_countupOneshotSound.reset();
    countupStat = std::make_shared<VariableXPCountupStatus>(std::move(table));
    // With 40 before and 55 after, the gain text shows 15 and the total starts at 40.
    ResultUtility::ApplyNumber(m_valueLocalizable.get(), resultItem.newValue - resultItem.oldValue);
    ResultUtility::ApplyNumber(totalValueLocalizable.get(), resultItem.oldValue);
    countupStat->InitXP(resultItem.oldValue);
    SetSlider(countupStat->xpNormalized());
}

void ResultDataCurrency::SetLoop(bool play) {
    if (m_countupLoopSound) SoundEffects::EnableSoundLoop(*m_countupLoopSound, play);
}

void ResultDataCurrency::SetSlider(float value) {
    if (engine::Slider* slider = m_xpSlider.get()) slider->SetValueWithoutNotify(value);
}

engine::Routine ResultDataCurrency::Countup() {
    if (!countupStat) Setup();
    // Held locally so the status outlives the waits below, even if Setup puts a new one in
    // countupStat.
    std::shared_ptr<VariableXPCountupStatus> stat = countupStat;
    const int collected = resultItem.newValue - resultItem.oldValue;
    const int inventory = resultItem.oldValue;
    int target = 0;
    // A count without a gain ends before the loop sound is switched on.
    if (collected <= 0) co_return;
    engine::Ref<engine::Animator> parent =
        parentPage ? parentPage->m_animator : engine::Ref<engine::Animator>();
    SetLoop(true);
    bool firstTime = true;
    double last = engine::Time::realtimeSinceStartupAsDouble();
    for (;;) {
        if (target == collected) {
            SetLoop(false);
            co_return;
        }
        // The first step is taken at once; later ones wait out m_countupInterval in real time.
        if (!firstTime) {
            // The interval comes before the tap: a tap during it waits for it.
            if (engine::Time::realtimeSinceStartupAsDouble() - last < m_countupInterval) {
                co_await engine::NextFrame{};
                continue;
            }
            last = engine::Time::realtimeSinceStartupAsDouble();
        }
        firstTime = false;
        if (ResultUtility::IsTap()) {
            // A tap jumps to the next level or, if that lies beyond the new value, to the end:
            // with 40 held, 100 as the new value and 60 required, target becomes 20 and the total
            // 60. Once the levels are finished it goes straight to the end.
            target = stat->levelUpFinished() ? collected
                                             : std::min(stat->xpRequired, resultItem.newValue) - inventory;
            // Kept between 0 and collected, because the loop ends only when target equals
            // collected.
            target = std::clamp(target, 0, collected);
        } else if (m_countupIsDigital) {
            ++target;
        } else {
            // A fortieth of the level's requirement, but at least 1 so the count moves: 200 gives
            // 5, while 30 gives 0.75, which is cut to 0 and raised to 1.
            const int s =
                std::max(static_cast<int>(static_cast<float>(stat->xpRelativeRequired()) * 0.025f), 1);
            target = std::min(target + s, UIBehaviour::MoveTowardsIntegral(target, collected));
        }
        if (m_countupOneshotSound) SoundEffects::PlaySound(*m_countupOneshotSound);
        ResultUtility::ApplyNumber(totalValueLocalizable.get(), inventory + target);
        stat->xp = inventory + target;

        // One step can pass several levels, and each gets its own pause, animation and reward
        // check.
        while (stat->canLevelUp()) {
            stat->IncrementLevel();
            SetSlider(1.0f);
            SetLoop(false);
            co_await engine::WaitForSecondsRealtime{m_levelupDelay};
            SoundEffects::PlaySound(SoundEffect::ResultLevelUp);
            // A page animator without the parameter would never leave "countup".
            if (parent && parent->HasParameter("LevelUpCurrency")) {
                parent->SetInteger("LevelUpCurrency", static_cast<int>(m_currencyType));
                co_await AnimatorExtensions::WaitStateNot(parent, "countup");
                // Tested again since the animator may have been destroyed during the wait.
                if (parent) parent->SetInteger("LevelUpCurrency", -1);
            }
            if (ResultReward* r = m_reward.get()) {
                r->currencyType = m_currencyType;
                r->stageResult = stageResult;
                r->level = stat->level;
                r->oldLevel = stat->oldLevel;
                if (r->IsRewarded()) {
                    if (parent) parent->SetBool("RewardGet", true);
                    if (parent) co_await AnimatorExtensions::WaitState(parent, "reward");
                    engine::Ref<ResultReward> reward = m_reward;
                    if (reward) reward->Open();
                    while (reward && reward->isOpened()) co_await engine::NextFrame{};
                    if (parent) parent->SetBool("RewardGet", false);
                }
            }
            if (parent) co_await AnimatorExtensions::WaitState(parent, "countup");
            SetLoop(true);
        }
        // After a level-up this replaces the full bar set above.
        SetSlider(stat->xpNormalized());
        co_await engine::NextFrame{};
    }
}

ENGINE_REGISTER(ResultDataCurrency, ResultData) {
    type.Field("m_currencyType", &ResultDataCurrency::m_currencyType);
    type.Field("m_valueLocalizable", &ResultDataCurrency::m_valueLocalizable);
    type.Field("m_xpSlider", &ResultDataCurrency::m_xpSlider);
    type.Field("m_reward", &ResultDataCurrency::m_reward);
    type.Field("m_countupIsDigital", &ResultDataCurrency::m_countupIsDigital);
    type.Field("m_countupInterval", &ResultDataCurrency::m_countupInterval);
    type.Field("m_levelupDelay", &ResultDataCurrency::m_levelupDelay);
}

}  // namespace Tamsel
