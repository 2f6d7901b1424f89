#pragma once
// The light catcher's part of the saved record (SaveState::LightCatcherState): charges, the
// cool-down end and the rewards already handed out.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/data/DateTime.h"
#include "foundation/IntHash.h"

namespace Tamsel {

class Ability;
class StageProfile;

class LightCatcherState {
public:
    // When the light catcher becomes usable again, in binary date-time form; 0: no cool-down.
    int64_t resetTimeBinary = 0;
    int32_t charges = 0;
    std::optional<std::vector<IntHash>> rewardedAbilities;
    // Reward gardens handed out by level id; shared with the garden shuffle and the app update.
    std::optional<std::vector<IntHash>> rewardedStages;
    int32_t nextChargeCount = 0;

    // The stored property over resetTimeBinary.
    engine::DateTime resetTime() const { return engine::DateTime::FromBinary(resetTimeBinary); }
    void SetResetTime(engine::DateTime time) { resetTimeBinary = time.ToBinary(); }

    // No cool-down, or its end has passed.
    bool isAvailable() const;
    // A cool-down was ever set and its end has passed.
    bool isUnlocked() const;

    void RewardAbility(const Ability* ability);
    bool IsRewardedAbility(const Ability* ability) const;
    int GetRewardedAbilityCount() const;
    void RewardStage(const StageProfile* stage);
    bool IsRewardedStage(const StageProfile* stage) const;
    void RewardStage(IntHash levelID);
    bool IsRewardedStage(IntHash levelID) const;
    int GetRewardedStageCount() const;

    // After a load: the charges the next reward needs.
    void OnLoadCallback();

private:
    bool ResetTimePassed() const;
};

}  // namespace Tamsel
