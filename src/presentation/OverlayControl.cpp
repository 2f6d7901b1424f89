/*
 * Drives one image's colour and alpha from coroutines. Each public fade or flash stops the running
 * routine and starts its own, and every alpha change goes through SetAlpha, which also switches
 * the image on or off. Awake has to run first, since it finds the image and records the colour
 * that fades return to.
 */
#include "presentation/OverlayControl.h"

#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "foundation/Utility.h"

namespace Tamsel {

namespace {
constexpr float kInstantDuration = 0.01f;
constexpr float kShownAlpha = 0.0001f;
constexpr int kHoldFrames = 3;
}  // namespace

void OverlayControl::Awake() {
    main = Utility::EnsureInstance(main, this);
    // An instance that isn't main leaves before the image lookup, so SetAlpha finds no image on it
    // and returns.
    if (main.get() != this) return;
    image = GetComponent<engine::Image>();
    if (engine::Image* i = image.get()) defaultColor = i->color;
}

void OverlayControl::FadeIn(float delay, float duration) {
    StopAllRoutines();
    StartRoutine(FadeRoutine(delay, duration, true));
}

void OverlayControl::FadeOut(float delay, float duration) {
    StopAllRoutines();
    StartRoutine(FadeRoutine(delay, duration, false));
}

void OverlayControl::Flash(float duration) {
    StopAllRoutines();
    StartRoutine(FlashRoutine(duration));
}

void OverlayControl::SetAlpha(float alpha) {
    engine::Image* i = image.get();
    if (!i) return;
    i->color.a = engine::Mathf::Clamp01(alpha);
    i->SetEnabled(alpha >= kShownAlpha);
}

engine::Routine OverlayControl::FadeRoutine(float delay, float duration, bool fadeIn) {
    // Puts back the default colour, which a flash may have left white.
    if (engine::Image* i = image.get()) i->color = defaultColor;
    const float from = fadeIn ? 1.0f : 0.0f;
    const float to = fadeIn ? 0.0f : 1.0f;
    SetAlpha(from);
    for (int i = 0; i < kHoldFrames; ++i) co_await engine::WaitForEndOfFrame{};
    if (delay > 0.0f) co_await engine::WaitForSecondsRealtime{delay};
    if (duration <= kInstantDuration) {
        SetAlpha(to);
        co_return;
    }
    float timer = duration;
    while (timer > 0.0f) {
        timer -= engine::Time::unscaledDeltaTime();
        // A fade in of 2 s with 0.5 s left gives alpha 0.25. The last step can take the timer
        // below zero; SetAlpha's clamp absorbs the overshoot.
        SetAlpha(to + (from - to) * timer / duration);
        co_await engine::WaitForEndOfFrame{};
    }
}

engine::Routine OverlayControl::FlashRoutine(float duration) {
    if (engine::Image* i = image.get()) i->color = engine::Color::white();
    if (duration <= kInstantDuration) {
        SetAlpha(0.0f);
        co_return;
    }
    float timer = duration;
    while (timer > 0.0f) {
        timer -= engine::Time::unscaledDeltaTime();
        // Unlike the fades, a flash starts to drop at once, with no held frames or delay.
        SetAlpha(timer / duration);
        co_await engine::WaitForEndOfFrame{};
    }
}

ENGINE_REGISTER(OverlayControl, engine::Behaviour) {
    // The cast picks the overload that takes only a duration, as the name alone is ambiguous.
    type.Method("FadeIn", static_cast<void (OverlayControl::*)(float)>(&OverlayControl::FadeIn));
    type.Method("FadeOut", static_cast<void (OverlayControl::*)(float)>(&OverlayControl::FadeOut));
    type.Method("Flash", &OverlayControl::Flash);
}

}  // namespace Tamsel
