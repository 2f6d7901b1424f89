/*
 * Reads the game mode's wind into a plain Input, then advances one weed's angle and derives its
 * push from that. Step touches no global state, so the caller keeps the angle between steps.
 */
#include "world/WeedWind.h"

#include <cmath>

#include "engine/core/Math.h"
#include "foundation/Trigonometrics.h"
#include "game/GameMode.h"

namespace Tamsel {

namespace {

constexpr float kRadToDeg = 57.29578f;

float WrapTurn(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // Adding 360 to a tiny negative angle can round to 360 itself, which would leave the half-open
    // range.
    return a >= 360.0f ? 0.0f : a;
}

}  // namespace

WeedWind::Input WeedWind::FromGameMode() {
    Input in;
    const GameMode* mode = GameMode::main.get();
    if (!mode) return in;
    in.valid = true;
    in.overrideSettings = mode->overrideWindSettings();
    in.direction = mode->windDirection();
    in.force = mode->windForce;
    in.amplitude = mode->windAmplitude;
    in.angle = mode->windAngle();
    return in;
}

WeedWind::Push WeedWind::Step(float& windAngle, const Input& input, float windForceScale, float dt) {
    Push push;
    if (!input.valid) return push;
    if (input.overrideSettings) {
        push.pushed = true;
        push.force = windForceScale * input.direction * input.force;
        return push;
    }
    // Wrapped every step, so the angle never grows without bound and keeps its precision.
    windAngle = WrapTurn(windAngle + input.amplitude * dt * kRadToDeg);
    // Positive when the weed's angle is ahead of the mode's, so the pull subtracts. A step of 0.02
    // s moves it back by 0.5 degrees.
    const float d = engine::Mathf::DeltaAngle(input.angle, windAngle);
    if (d < -Tolerance || d > Tolerance)
        windAngle = WrapTurn(windAngle - (d > 0.0f ? 1.0f : -1.0f) * PullBackSpeed * dt);
    // A weed with no wind scale gets no push, yet its angle has already turned.
    if (windForceScale > 0.0001f) {
        push.pushed = true;
        push.force = windForceScale * Trigonometrics::SinDeg(windAngle) * input.force;
    }
    return push;
}

}  // namespace Tamsel
