#pragma once
// The wind a weed feels. Each weed keeps its own wind angle, turning at the game mode's
// amplitude and pulled back towards the mode's angle whenever it drifts more than a degree away;
// the horizontal push is the sine of that angle times the mode's force. A mode that overrides
// the wind gives every weed its own direction and force instead.

namespace Tamsel {

struct WeedWind {
    struct Input {
        bool valid = false;  // false without a game mode: no wind at all
        bool overrideSettings = false;
        float direction = 0.0f;  // used when overriding
        float force = 0.0f;
        float amplitude = 0.0f;  // radians per second of the angle's turn
        float angle = 0.0f;      // the mode's angle, degrees
    };
    struct Push {
        bool pushed = false;
        float force = 0.0f;  // horizontal
    };

    static constexpr float PullBackSpeed = 25.0f;  // degrees per second
    static constexpr float Tolerance = 1.0f;       // degrees

    static Input FromGameMode();
    // Turns `windAngle` (degrees, kept in [0, 360)) by one step and answers the push.
    static Push Step(float& windAngle, const Input& input, float windForceScale, float dt);
};

}  // namespace Tamsel
