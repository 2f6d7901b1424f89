/*
 * Polls for taps once per frame and builds the result screen's waits on that. The reported tap
 * lives in one static flag shared by all waits, so the first reader uses it up.
 */
#include "ui/ResultUtility.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "foundation/LocalizableBase.h"
#include "game/GameMode.h"
#include "ui/UIBehaviour.h"

namespace Tamsel {

// The reported tap is read before the UI check, which would otherwise reject it along with other
// presses on UI elements.
bool ResultUtility::IsTap() {
    if (getUITap()) return true;
    if (UIBehaviour* ui = UIBehaviour::main.get())
        if (ui->hasUIPressed()) return false;
    return engine::Input::GetMouseButtonDown(0);
}

engine::Routine ResultUtility::WaitSecondsOrTap(float min, float max) {
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    for (;;) {
        // At the maximum the tap isn't read either, so one reported in that frame is left for the
        // next reader.
        const double elapsed = engine::Time::realtimeSinceStartupAsDouble() - start;
        // The tap is not read before the minimum, so a reported tap is still pending then.
        if (elapsed >= min && (elapsed >= max || IsTap())) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine ResultUtility::WaitTap(float delay, float timeout) {
    m_ui_tap = false;
    if (delay > 0.0f) co_await engine::WaitForSecondsRealtime{delay};
    // The timeout starts after the delay: with the defaults the wait ends at the latest after
    // about 0.25 + 3 = 3.25 seconds.
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    for (;;) {
        if (IsTap()) co_return;
        if (timeout > 0.0f && engine::Time::realtimeSinceStartupAsDouble() - start >= timeout) co_return;
        co_await engine::NextFrame{};
    }
}

int ResultUtility::Language() {
    const GameMode* mode = GameMode::main.get();
    return mode ? mode->language() : 0;
}

void ResultUtility::ApplyNumber(LocalizableBase* text, int value) {
    if (text) text->Apply(Language(), {std::to_string(value)});
}

}  // namespace Tamsel
