/*
 * Keeps a running total inside the window of its level, from xpBase up to xpRequired; InitXP
 * places the window and each IncrementLevel moves it up one level without touching xp.
 */
#include "ui/BaseCountupStatus.h"

#include <algorithm>

#include "data/GameSettings.h"
#include "engine/core/Log.h"

namespace Tamsel {

float BaseCountupStatus::xpNormalized() const {
    // An empty window would divide by zero here.
    if (xpRequired == xpBase) return 0.0f;
    const float t = static_cast<float>(xp - xpBase) / static_cast<float>(xpRequired - xpBase);
    return std::clamp(t, 0.0f, 1.0f);
}

void BaseCountupStatus::CheckStep() {
    // The latch also makes levelUpFinished() true, which ends canLevelUp().
    if (stalled_ || xpRequired > xpBase) return;
    stalled_ = true;
    engine::Log::Warning(
        "Result count-up: level {} needs no experience (a level step of 0 or less, or no "
        "level table); the count levels up no further",
        level);
}

void VariableXPCountupStatus::InitXP(int x) {
    xp = x;
    level = oldLevel = GameSettings::CalculateLevel(x, xpSettings);
    xpBase = GameSettings::CalculateRequiredXP(level, xpSettings);
    xpRequired = GameSettings::CalculateRequiredXP(level + 1, xpSettings);
    CheckStep();
}

void VariableXPCountupStatus::IncrementLevel() {
    ++level;
    xpBase = xpRequired;
    xpRequired = GameSettings::CalculateRequiredXP(level + 1, xpSettings);
    CheckStep();
}

void ConstantXPCountupStatus::InitXP(int x) {
    const int step = xpConstantRequirement;
    // With a step of 100, a total of 250 gives level 2 and the window 200 to 300, half filled. A
    // step of 0 or less skips the division.
    level = oldLevel = step > 0 ? x / step : 0;
    xp = x;
    xpBase = step * level;
    xpRequired = xpBase + step;
    CheckStep();
}

void ConstantXPCountupStatus::IncrementLevel() {
    ++level;
    xpBase = xpRequired;
    xpRequired += xpConstantRequirement;
    CheckStep();
}

}  // namespace Tamsel
