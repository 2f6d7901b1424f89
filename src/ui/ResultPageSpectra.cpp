/*
 * Shows the spectra gain in step with an animation clip. Prepare hooks the page to the event
 * relay, clip events arrive in OnEventSpectra while MainRoutine polls, and m_completed is the flag
 * they share. Whichever finishes first, the last event or a tap, freezes the animator; MainRoutine
 * then shows the new total, waits for the closing tap and lets the animator run on to close.
 */
#include "ui/ResultPageSpectra.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/LocalizableBase.h"
#include "game/LevelGameMode.h"
#include "presentation/SoundEffects.h"
#include "ui/ResultMenuAnimationEvents.h"
#include "ui/ResultUtility.h"

namespace Tamsel {

void ResultPageSpectra::Prepare() {
    m_completed = false;
    // The callback holds a plain pointer to this page, so the page must outlive the relay's use of
    // it. A repeated Prepare merely replaces it.
    if (ResultMenuAnimationEvents* relay = m_eventReciever.get())
        relay->m_onEventSpectra = [this](int count) { OnEventSpectra(count); };
}

bool ResultPageSpectra::IsSkip() {
    return m_isTutorial || m_stageResult.spectra.difference() <= 0;
}

int ResultPageSpectra::stageSpectras() const {
    if (const LevelGameMode* mode = LevelGameMode::main.get()) return mode->levelSpectraCollected;
    return m_stageResult.spectra.difference();
}

void ResultPageSpectra::OnEventSpectra(int count) {
    // Once complete, later clip events neither sound nor stop the animator again.
    if (m_completed) return;
    if (count > 0) SoundEffects::PlaySound(SoundEffect::ResultSpectraGet);
    // For three spectras, counts 1 and 2 only sound, while 3 sounds and freezes the clip.
    if (count >= stageSpectras()) {
        m_completed = true;
        if (engine::Animator* a = m_animator.get()) a->SetSpeed(0.0f);
    }
}

engine::Routine ResultPageSpectra::MainRoutine() {
    const int gained = m_stageResult.spectra.difference();
    ResultUtility::ApplyNumber(valueLocalizable.get(), m_stageResult.spectra.oldValue);
    SoundEffects::PlaySound(SoundEffect::ResultItem);
    co_await AnimatorExtensions::WaitState(m_animator, "countup");
    while (!m_completed) {
        if (ResultUtility::IsTap()) {
            // Raised before the jump, so events fired by it are ignored.
            m_completed = true;
            if (engine::Animator* a = m_animator.get()) {
                // Three spectras start the clip at 3 / 5 = 0.6. The frame after it lets the
                // animator take up that pose before it is frozen.
                a->Play("countup", -1, static_cast<float>(stageSpectras()) / 5.0f);
                co_await engine::NextFrame{};
                if (engine::Animator* still = m_animator.get()) still->SetSpeed(0.0f);
            }
            break;
        }
        co_await engine::NextFrame{};
    }
    if (gained > 0) {
        co_await engine::WaitForSecondsRealtime{0.25f};
        SoundEffects::PlaySound(SoundEffect::PlayerHitSpectra);
        ResultUtility::ApplyNumber(valueLocalizable.get(), m_stageResult.spectra.newValue);
    }
    if (tipsText.needDisplay()) co_await tipsText.ShowTipsTextRoutine();
    co_await ResultUtility::WaitTap(m_nextPageTapDelay, m_nextPageTapTimeout);
    if (engine::Animator* a = m_animator.get()) {
        // The speed must be restored first, or the frozen animator would never reach "idle".
        a->SetSpeed(1.0f);
        a->SetTrigger("Close");
        co_await AnimatorExtensions::WaitState(m_animator, "idle");
    }
}

ENGINE_REGISTER(ResultPageSpectra, ResultPage) {
    type.Field("m_eventReciever", &ResultPageSpectra::m_eventReciever);
    type.Field("valueLocalizable", &ResultPageSpectra::valueLocalizable);
    type.Field("tipsText", &ResultPageSpectra::tipsText);
}

}  // namespace Tamsel
