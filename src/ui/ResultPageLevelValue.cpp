/*
 * Counts a tally up on screen and plays its level-ups. A derived page builds a status from its
 * level table and passes it, with its item of the result, to the shared MainRoutine, which keeps
 * the number gained so far in target. A step, timed or tapped, raises target, writes the new total
 * into the status and then works through the level-ups this allows. The reward panel gets its
 * state from here and is waited on until it closes.
 */
#include "ui/ResultPageLevelValue.h"

#include <algorithm>

#include "data/GameSettings.h"
#include "data/RewardTiers.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Slider.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/LocalizableBase.h"
#include "ui/BaseCountupStatus.h"
#include "ui/ResultReward.h"
#include "ui/ResultUtility.h"
#include "ui/UIBehaviour.h"

namespace Tamsel {

namespace {

// Missing settings give an empty table.
std::vector<int32_t> LevelTable(CurrencyType type) {
    const GameSettings* s = GameSettings::main.get();
    if (!s) return {};
    switch (type) {
        case CurrencyType::Seed:
            return s->seed ? s->seed->experience : std::vector<int32_t>{};
        case CurrencyType::Pollen:
            return s->pollen ? s->pollen->experience : std::vector<int32_t>{};
        case CurrencyType::Crystal:
            return s->crystal ? s->crystal->experience : std::vector<int32_t>{};
    }
    return {};
}

}  // namespace

void ResultPageLevelValue::Prepare() {
    // An active panel counts as open, so it must start inactive.
    if (ResultReward* r = m_reward.get()) r->gameObject().SetActive(false);
}

// The close animation runs here, not at the end of MainRoutine, so the page stays up until the
// next shown page needs the space.
engine::Routine ResultPageLevelValue::FadeOut() {
    if (engine::Animator* a = m_animator.get()) {
        a->SetTrigger("Close");
        co_await AnimatorExtensions::WaitState(m_animator, "idle");
    }
}

void ResultPageLevelValue::SetCountupLoopSound(bool play) {
    if (m_countupLoopSound) SoundEffects::EnableSoundLoop(*m_countupLoopSound, play);
}

void ResultPageLevelValue::PlayCountupOneshotSound() {
    if (m_countupOneshotSound) SoundEffects::PlaySound(*m_countupOneshotSound);
}

engine::Routine ResultPageLevelValue::CloseTapWait() {
    co_await ResultUtility::WaitTap(m_nextPageTapDelay, m_isLastPage ? 0.0f : m_nextPageTapTimeout);
}

void ResultPageLevelValue::SetSlider(float value, bool show) {
    engine::Slider* slider = m_xpSlider.get();
    if (!slider) return;
    slider->gameObject().SetActive(show);
    slider->SetValueWithoutNotify(value);
}

// The status is held by reference across the waits, so the caller must keep it alive. The derived
// pages do so by awaiting this routine while the status sits in their own frame.
engine::Routine ResultPageLevelValue::MainRoutine(StageResult::Item item, BaseCountupStatus& status) {
    const int language = ResultUtility::Language();
    SoundEffects::PlaySound(SoundEffect::ResultItem);
    const int collected = item.newValue - item.oldValue;
    const int inventory = item.oldValue;
    if (LocalizableBase* t = collectedLocalizable.get()) t->Apply(language, {std::to_string(collected)});
    if (LocalizableBase* t = inventoryLocalizable.get()) t->Apply(language, {std::to_string(inventory)});
    status.InitXP(inventory);
    SetSlider(status.xpNormalized(), !status.levelUpFinished());
    co_await AnimatorExtensions::WaitState(m_animator, "countup");
    co_await engine::WaitForSecondsRealtime{0.75f};

    int target = 0;
    // With nothing gained the loop sound never starts; the page only waits to be closed.
    if (collected <= 0) {
        co_await CloseTapWait();
        co_return;
    }
    SetCountupLoopSound(true);
    bool firstTime = true;
    double last = engine::Time::realtimeSinceStartupAsDouble();
    for (;;) {
        // Tested at the top, so the level-ups and the slider update of the final step are done
        // before the closing wait.
        if (target == collected) {
            SetCountupLoopSound(false);
            co_await CloseTapWait();
            co_return;
        }
        bool step = false;
        if (ResultUtility::IsTap()) {
            // To the next threshold or the end; at the level limit the threshold no longer
            // moves, so the tap goes to the end.
            target =
                status.levelUpFinished() ? collected : std::min(status.xpRequired, item.newValue) - inventory;
            // With 120 owned, a new total of 150 and a threshold at 140, the tap gives 140 - 120 =
            // 20. If the next threshold is 180, the next tap gives 150 - 120 = 30, the end. The
            // clamp keeps a threshold below the old total from making the count negative.
            target = std::clamp(target, 0, collected);
            step = true;
        } else if (firstTime || engine::Time::realtimeSinceStartupAsDouble() - last >= m_countupInterval) {
            if (m_countupIsDigital) {
                ++target;
            } else {
                // An xpRelativeRequired of 210 gives 5.25, cut to 5; one of 30 gives 0.75, cut to
                // 0 and raised to 1, so this step is never zero.
                const int s =
                    std::max(static_cast<int>(static_cast<float>(status.xpRelativeRequired()) * 0.025f), 1);
                target = std::min(target + s, UIBehaviour::MoveTowardsIntegral(target, collected));
            }
            step = true;
        }
        if (!step) {
            co_await engine::NextFrame{};
            continue;
        }
        // The first step does not wait for the interval. The clock restarts before the level-ups,
        // so time spent on a banner counts towards the next step.
        firstTime = false;
        last = engine::Time::realtimeSinceStartupAsDouble();
        PlayCountupOneshotSound();
        if (LocalizableBase* t = inventoryLocalizable.get())
            t->Apply(language, {std::to_string(inventory + target)});
        status.xp = inventory + target;

        // Several level-ups may follow one step.
        while (status.canLevelUp()) {
            status.IncrementLevel();
            // The bar stands full and the loop sound rests while the level-up plays; the sound
            // resumes once the animator is back in "countup".
            SetSlider(1.0f, true);
            SetCountupLoopSound(false);
            co_await engine::WaitForSecondsRealtime{m_levelupDelay};
            bool isRewarded = false;
            if (ResultReward* r = m_reward.get()) {
                // IsRewarded reads these fields, so they are rewritten for each level-up before it
                // is asked.
                r->currencyType = m_currencyType;
                r->oldLevel = status.oldLevel;
                r->level = status.level;
                r->stageResult = m_stageResult;
                isRewarded = r->IsRewarded();
            }
            // Set before the "LevelUp" trigger, so the animator already knows whether a reward
            // follows when it leaves the banner.
            if (engine::Animator* a = m_animator.get()) a->SetBool("RewardGet", isRewarded);
            SoundEffects::PlaySound(SoundEffect::ResultLevelUp);
            // A controller without this parameter gets neither banner nor tap wait. The check also
            // fails without an animator, which is why the next line can use it directly.
            if (HasAnimatorParameter("LevelUp")) {
                m_animator->SetTrigger("LevelUp");
                co_await AnimatorExtensions::WaitState(m_animator, "lvup");
                co_await ResultUtility::WaitTap(m_nextPageTapDelay, m_nextPageTapTimeout);
                if (engine::Animator* a = m_animator.get()) a->SetTrigger("LevelUpClose");
            }
            // At the level limit there is no further threshold to fill towards, so the bar is
            // hidden.
            if (status.levelUpFinished()) SetSlider(status.xpNormalized(), false);
            if (isRewarded) {
                co_await AnimatorExtensions::WaitState(m_animator, "reward");
                // A local reference turns null if the panel is destroyed, which ends the wait
                // below as closing does.
                engine::Ref<ResultReward> reward = m_reward;
                if (reward) reward->Open();
                while (reward && reward->isOpened()) co_await engine::NextFrame{};
                // Cleared so that a later level-up without a reward does not inherit it.
                if (engine::Animator* a = m_animator.get()) a->SetBool("RewardGet", false);
            }
            co_await AnimatorExtensions::WaitState(m_animator, "countup");
            SetCountupLoopSound(true);
        }
        SetSlider(status.xpNormalized(), !status.levelUpFinished());
        co_await engine::NextFrame{};
    }
}

// Seeds count singly with a sound for each step and no loop. Since the first step is immediate, a
// gain of 8 takes at least 7 x 0.25 = 1.75 s without taps.
ResultPageSeed::ResultPageSeed() {
    m_currencyType = CurrencyType::Seed;
    m_countupIsDigital = true;
    m_countupInterval = 0.25f;
    m_countupLoopSound.reset();
    m_countupOneshotSound = SoundEffect::ResultSeedGet;
    m_levelupDelay = 0.5f;
}

engine::Routine ResultPageSeed::MainRoutine() {
    VariableXPCountupStatus status(LevelTable(CurrencyType::Seed));
    co_await ResultPageLevelValue::MainRoutine(m_stageResult.seed, status);
}

// Keeps the default pace: an interval of 0, so a step can come each frame.
ResultPagePollen::ResultPagePollen() {
    m_currencyType = CurrencyType::Pollen;
}

engine::Routine ResultPagePollen::MainRoutine() {
    VariableXPCountupStatus status(LevelTable(CurrencyType::Pollen));
    // Set from the table's size, so it must follow the construction of the status.
    status.levelLimit = static_cast<int>(status.xpSettings.size());
    co_await ResultPageLevelValue::MainRoutine(m_stageResult.pollen, status);
}

ResultPageCrystal::ResultPageCrystal() {
    m_currencyType = CurrencyType::Crystal;
}

engine::Routine ResultPageCrystal::MainRoutine() {
    VariableXPCountupStatus status(LevelTable(CurrencyType::Crystal));
    co_await ResultPageLevelValue::MainRoutine(m_stageResult.crystal, status);
}

// The pace and sounds are not reflected; they come from the constructors and member defaults.
ENGINE_REGISTER(ResultPageLevelValue, ResultPage) {
    type.Field("collectedLocalizable", &ResultPageLevelValue::collectedLocalizable);
    type.Field("inventoryLocalizable", &ResultPageLevelValue::inventoryLocalizable);
    type.Field("m_xpSlider", &ResultPageLevelValue::m_xpSlider);
    type.Field("m_reward", &ResultPageLevelValue::m_reward);
}

ENGINE_REGISTER(ResultPageSeed, ResultPageLevelValue) {}
ENGINE_REGISTER(ResultPagePollen, ResultPageLevelValue) {}
ENGINE_REGISTER(ResultPageCrystal, ResultPageLevelValue) {}

}  // namespace Tamsel
