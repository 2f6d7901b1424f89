#pragma once
// What the level select hands to the stage, and the stage's three ability slots.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/IntHash.h"

namespace Tamsel {

class Ability;
class PlayerBehaviour;
class StageProfile;

// What the level select hands to the stage: the stage, save slot, variation, start scene
// and the three ability slots.
class GameSelection {
public:
    static constexpr int SlotCount = 3;

    std::array<IntHash, SlotCount> m_abilities{};
    std::shared_ptr<StageProfile> stageProfile;
    int levelStateIndex = -1;
    int activeVariation = 0;
    std::string spawnScenePath;
    int introSpectraCount = 0;
    std::vector<std::shared_ptr<Ability>> m_cached_ability_list;

    bool isFilledAbilities() const { return countUseAbilitySlot() == SlotCount; }
    int countUseAbilitySlot() const;
    void ClearAbilities();
    int FindEmptyAbilitySlot() const;
    int FindAbilitySlot(IntHash id) const;
    // Empties the slot and moves the later slots one place forward; returns the slot's id.
    IntHash EraseAbilityToSlot(int slot);
    int CountAbility(IntHash id) const;
    // Resets the ability modifiers, then keeps the slots whose ability the inventory can pay
    // for (each slot judged alone) and empties the others.
    void PreFetchAbilities();
    // Applies the stage-start modifiers of the fetched abilities.
    void DispatchAbilityLevelStart() const;
    // Hands every other modifier of the fetched abilities to the player.
    void DispatchAbilityPlayerStart(PlayerBehaviour* player) const;
    // Takes each filled slot's requirement from the inventory's fragments.
    void ConsumeAbilities() const;
    // None for an empty slot.
    std::shared_ptr<Ability> GetAbilityBySlot(int slot) const;
};

}  // namespace Tamsel
