/*
 * Opens the sequence with one of three bodies. The choice is made in IsSkip, from the result and
 * the distance to the nearest spectra, so the menu must call it before activating the page.
 * MainRoutine then only plays the sound, waits and closes.
 */
#include "ui/ResultPageWellDone.h"

#include <cmath>

#include "data/LevelState.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/LocalizableBase.h"
#include "game/LevelGameMode.h"
#include "presentation/SoundEffects.h"
#include "ui/ResultUtility.h"
#include "world/SpectraBehaviour.h"

namespace Tamsel {

namespace {
void Show(const engine::Ref<engine::SceneObject>& o, bool show) {
    if (engine::SceneObject* p = o.get()) p->SetActive(show);
}
}  // namespace

// The -1 falls outside the near range, so an unknown distance ends up on the far body.
float ResultPageWellDone::SpectraDistance() {
    const LevelGameMode* mode = LevelGameMode::main.get();
    if (!mode) return -1.0f;
    const LevelState* state = mode->levelState();
    const SpectraBehaviour* spectra = mode->nearestSpectra.get();
    if (!state || !spectra) return -1.0f;
    return (spectra->position() - state->gameOverPosition).magnitude();
}

// Answers false on both paths, unlike the base, which skips in a tutorial. A tutorial or at least
// one spectra gained shows the achieved body.
bool ResultPageWellDone::IsSkip() {
    if (m_isTutorial || m_stageResult.spectra.difference() >= 1) {
        Show(achievedPage, true);
        Show(nearPage, false);
        Show(farPage, false);
        return false;
    }
    ChooseBody(SpectraDistance());
    return false;
}

void ResultPageWellDone::ChooseBody(float distance) {
    Show(achievedPage, false);
    // With farDistance at 100, a distance of 42.5 is near and shown as 42, while exactly 100 is
    // far.
    const bool near = distance >= 0.0f && distance < farDistance;
    Show(nearPage, near);
    Show(farPage, !near);
    if (near)
        ResultUtility::ApplyNumber(distanceLocalizable.get(), static_cast<int>(std::nearbyint(distance)));
}

engine::Routine ResultPageWellDone::MainRoutine() {
    SoundEffects::PlaySound(SoundEffect::ResultStart);
    co_await ResultUtility::WaitSecondsOrTap(0.5f, 3.0f);
    // Closes here, so the inherited FadeOut adds only a frame.
    if (engine::Animator* a = m_animator.get()) {
        a->SetTrigger("Close");
        co_await AnimatorExtensions::WaitState(m_animator, "idle");
    }
}

ENGINE_REGISTER(ResultPageWellDone, ResultPage) {
    type.Field("farPage", &ResultPageWellDone::farPage);
    type.Field("nearPage", &ResultPageWellDone::nearPage);
    type.Field("achievedPage", &ResultPageWellDone::achievedPage);
    type.Field("distanceLocalizable", &ResultPageWellDone::distanceLocalizable);
    type.Field("farDistance", &ResultPageWellDone::farDistance);
}

}  // namespace Tamsel
