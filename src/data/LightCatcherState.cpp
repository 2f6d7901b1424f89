/*
 * Tracks the light catcher's cool-down and the abilities and stages it has already given. A reset
 * time of 0 means no cool-down, and the two public state tests differ only in how they treat it.
 * The reward lists take each id once, and nextChargeCount is worked out again from the charges
 * after a load.
 */
#include "data/LightCatcherState.h"

#include "data/Ability.h"
#include "data/GameSettings.h"
#include "data/RecordArrays.h"
#include "data/StageProfile.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

bool LightCatcherState::ResetTimePassed() const {
    // Compare like with like: a universal time with universal now, anything else with local now.
    const engine::DateTime reset = resetTime();
    const engine::DateTime now =
        reset.kind() == engine::DateTimeKind::Utc ? engine::DateTime::UtcNow() : engine::DateTime::Now();
    // Strictly earlier: at the exact reset time the cool-down still holds.
    return reset < now;
}

bool LightCatcherState::isAvailable() const {
    return resetTimeBinary == 0 || ResetTimePassed();
}

bool LightCatcherState::isUnlocked() const {
    // With a reset time of 0 this is false while isAvailable is true; once a set time has passed,
    // both are true.
    return resetTimeBinary != 0 && ResetTimePassed();
}

void LightCatcherState::RewardAbility(const Ability* ability) {
    if (ability) RecordArrays::AppendUnique(rewardedAbilities, ability->id);
}

bool LightCatcherState::IsRewardedAbility(const Ability* ability) const {
    return ability && RecordArrays::Contains(rewardedAbilities, ability->id);
}

int LightCatcherState::GetRewardedAbilityCount() const {
    return rewardedAbilities ? static_cast<int>(rewardedAbilities->size()) : 0;
}

void LightCatcherState::RewardStage(const StageProfile* stage) {
    // Passes on the stage's level id, so both overloads share one list.
    if (stage) RewardStage(stage->levelID);
}

bool LightCatcherState::IsRewardedStage(const StageProfile* stage) const {
    return stage && IsRewardedStage(stage->levelID);
}

void LightCatcherState::RewardStage(IntHash levelID) {
    RecordArrays::AppendUnique(rewardedStages, levelID);
}

bool LightCatcherState::IsRewardedStage(IntHash levelID) const {
    return RecordArrays::Contains(rewardedStages, levelID);
}

int LightCatcherState::GetRewardedStageCount() const {
    return rewardedStages ? static_cast<int>(rewardedStages->size()) : 0;
}

// With a tuning count of 3, 2 charges ask for 3 and 3 charges ask for 5. The tuning asset must be
// in place before this call for its count to be used; without one, 3 stands in.
void LightCatcherState::OnLoadCallback() {
    const int32_t chargeCount = GameSettings::main ? GameSettings::main->lightCatcherChargeCount : 3;
    // Past the first reward the count is the literal 5, whatever the tuning says.
    nextChargeCount = charges < chargeCount ? chargeCount : 5;
}

}  // namespace Tamsel

using Tamsel::LightCatcherState;

ENGINE_REGISTER(LightCatcherState, void) {
    type.Field("resetTimeBinary", &LightCatcherState::resetTimeBinary);
    type.Field("charges", &LightCatcherState::charges);
    type.Field("rewardedAbilities", &LightCatcherState::rewardedAbilities);
    type.Field("rewardedStages", &LightCatcherState::rewardedStages);
    type.Field("nextChargeCount", &LightCatcherState::nextChargeCount);
    // Works on the same value as resetTimeBinary, so setting either one changes the other.
    type.Property("resetTime", &LightCatcherState::resetTime, &LightCatcherState::SetResetTime);
}
