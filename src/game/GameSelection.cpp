/*
 * Keeps the ability ids chosen for a stage in fixed slots and turns them into modifiers and
 * fragment costs. An id that tests false marks an empty slot. PreFetchAbilities has to run before
 * the two dispatch methods, because they walk the list it caches and not the slots.
 * ConsumeAbilities goes back to the slots, so it charges what the prefetch left in them.
 */
#include "game/GameSelection.h"

#include "data/Ability.h"
#include "data/AbilityModifier.h"
#include "data/GameSettings.h"
#include "data/SaveState.h"
#include "player/PlayerBehaviour.h"

namespace Tamsel {

int GameSelection::countUseAbilitySlot() const {
    int n = 0;
    for (const IntHash& id : m_abilities)
        if (id) ++n;
    return n;
}

void GameSelection::ClearAbilities() {
    m_abilities.fill(IntHash());
}

int GameSelection::FindEmptyAbilitySlot() const {
    for (int i = 0; i < SlotCount; ++i)
        if (!m_abilities[static_cast<size_t>(i)]) return i;
    return -1;
}

int GameSelection::FindAbilitySlot(IntHash id) const {
    for (int i = 0; i < SlotCount; ++i)
        if (m_abilities[static_cast<size_t>(i)] == id) return i;
    return -1;
}

// Erasing slot 1 of A, B, C returns B and leaves A, C, empty. A slot out of range changes nothing
// and returns an empty id.
IntHash GameSelection::EraseAbilityToSlot(int slot) {
    if (slot < 0 || slot >= SlotCount) return IntHash();
    const IntHash erased = m_abilities[static_cast<size_t>(slot)];
    for (int i = slot; i + 1 < SlotCount; ++i)
        m_abilities[static_cast<size_t>(i)] = m_abilities[static_cast<size_t>(i + 1)];
    // Without this the last id would remain in two slots after the shift.
    m_abilities[SlotCount - 1] = IntHash();
    return erased;
}

int GameSelection::CountAbility(IntHash id) const {
    int n = 0;
    for (const IntHash& a : m_abilities)
        if (a == id) ++n;
    return n;
}

void GameSelection::PreFetchAbilities() {
    AbilityModifier::AbilitiesReset();
    m_cached_ability_list.clear();
    const GameSettings* settings = GameSettings::main.get();
    const SaveState* record = SaveState::main();
    // Taken by reference, so a rejected slot is emptied in place. Later slots do not move up, and
    // gaps can remain.
    for (IntHash& id : m_abilities) {
        if (!id) continue;
        std::shared_ptr<Ability> ability = settings ? settings->GetAbilityByID(id) : nullptr;
        // Missing settings or a missing save also fail this test and empty every filled slot.
        if (ability && record && ability->requirement <= record->inventory.GetAbilityFragments(id))
            m_cached_ability_list.push_back(std::move(ability));
        else
            id = IntHash();
    }
}

void GameSelection::DispatchAbilityLevelStart() const {
    for (const auto& ability : m_cached_ability_list)
        if (ability && ability->modifiers)
            for (const AbilityModifier& m : *ability->modifiers)
                if (m.timing == AbilityModifierApplyTiming::ApplyOnLevelStart) m.DispatchModifier();
}

// Takes exactly the timings that DispatchAbilityLevelStart leaves out, so no modifier is applied
// by both.
void GameSelection::DispatchAbilityPlayerStart(PlayerBehaviour* player) const {
    if (!player) return;
    for (const auto& ability : m_cached_ability_list)
        if (ability && ability->modifiers)
            for (const AbilityModifier& m : *ability->modifiers)
                if (m.timing != AbilityModifierApplyTiming::ApplyOnLevelStart) player->AddUpdatedModifier(m);
}

void GameSelection::ConsumeAbilities() const {
    const GameSettings* settings = GameSettings::main.get();
    SaveState* record = SaveState::main();
    if (!settings || !record) return;
    for (const IntHash& id : m_abilities) {
        if (!id) continue;
        const std::shared_ptr<Ability> ability = settings->GetAbilityByID(id);
        if (!ability) continue;
        // Charged per slot: an ability with requirement 3 in two slots takes 10 fragments down to
        // 4.
        record->inventory.SetAbilityFragments(
            id, record->inventory.GetAbilityFragments(id) - ability->requirement);
    }
}

std::shared_ptr<Ability> GameSelection::GetAbilityBySlot(int slot) const {
    if (slot < 0 || slot >= SlotCount) return nullptr;
    const IntHash id = m_abilities[static_cast<size_t>(slot)];
    if (!id || !GameSettings::main) return nullptr;
    return GameSettings::main->GetAbilityByID(id);
}

}  // namespace Tamsel
