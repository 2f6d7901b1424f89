/*
 * Keeps the player's currencies and ability fragments and works out levels and usable counts from
 * them with the tuning asset. Setting and adding fragments both go through StoreFragments, which
 * clamps the count, stores it and then tells the SaveLinks callbacks. Creating, deleting and
 * capping entries change the list without a report. Entries are found by a linear search on the
 * id.
 */
#include "data/Inventory.h"

#include <algorithm>
#include <limits>

#include "data/Ability.h"
#include "data/AssetList.h"
#include "data/ExhibitionSettings.h"
#include "data/GameSettings.h"
#include "data/SaveLinks.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

namespace {

int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int CurrencyLevel(int32_t xp, const Currency* currency) {
    return currency ? GameSettings::CalculateLevel(xp, currency->experience) : 0;
}

// What the tuning asset says one use of the ability costs; null when it does not know the id.
std::shared_ptr<Ability> KnownAbility(IntHash id) {
    return GameSettings::main ? GameSettings::main->GetAbilityByID(id) : nullptr;
}

// Turns a change in fragments into callbacks. With a requirement of 5, going from 12 to 4 drops
// the whole uses from 2 to 0, so onSpiceUse runs twice and onFragmentAlter once with -8. A gain
// that completes a use runs only onFragmentAlter. Abilities the tuning does not know report
// nothing, and the requirement test also keeps the divisions below from dividing by zero.
void ReportChange(IntHash id, int oldValue, int newValue) {
    if (oldValue == newValue) return;
    const std::shared_ptr<Ability> ability = KnownAbility(id);
    if (!ability || ability->requirement <= 0) return;
    const SaveLinks& links = SaveLinks::main();
    const int before = oldValue / ability->requirement;
    const int after = newValue / ability->requirement;
    if (after < before && links.onSpiceUse)
        for (int i = 0; i < before - after; ++i) links.onSpiceUse(*ability);
    if (links.onFragmentAlter) links.onFragmentAlter(*ability, newValue - oldValue);
}

}  // namespace

SpectraLevelInfo Inventory::spectraLevelInfo() const {
    if (!GameSettings::main) return SpectraLevelInfo{};
    return GameSettings::main->CalculateSpectraLevel(spectra);
}

int Inventory::seedLevel() const {
    return GameSettings::main && GameSettings::main->seed ? CurrencyLevel(seed, &*GameSettings::main->seed)
                                                          : 0;
}

int Inventory::pollenLevel() const {
    return GameSettings::main && GameSettings::main->pollen
               ? CurrencyLevel(pollen, &*GameSettings::main->pollen)
               : 0;
}

int Inventory::crystalLevel() const {
    return GameSettings::main && GameSettings::main->crystal
               ? CurrencyLevel(crystal, &*GameSettings::main->crystal)
               : 0;
}

std::vector<std::shared_ptr<Ability>> Inventory::unlockedAbilities() const {
    std::vector<std::shared_ptr<Ability>> out;
    for (const AbilityValue& e : abilities) {
        std::shared_ptr<Ability> a = KnownAbility(e.id);
        // One use means holding at least the requirement; ids the tuning does not know are left
        // out.
        if (a && e.value >= a->requirement) out.push_back(std::move(a));
    }
    return out;
}

std::vector<std::shared_ptr<Character>> Inventory::unlockedCharacters() const {
    if (!GameSettings::main) return {};
    return GameSettings::main->GetUnlockedCharacters(spectraLevel());
}

bool Inventory::hasAnyFragments() const {
    std::shared_ptr<ExhibitionSettings> preset;
    if (GameSettings::main && AssetList::main && AssetList::main->exhibitionSettingsList)
        preset = GameSettings::main->exhibitionSettings(*AssetList::main->exhibitionSettingsList);
    const ExhibitionSettings* exhibition = preset.get();
    for (const AbilityValue& e : abilities)
        if (e.value > 0 && (!exhibition || exhibition->IsAvailableAbility(e.id))) return true;
    return false;
}

Inventory::AbilityValue* Inventory::Find(IntHash id) {
    for (AbilityValue& e : abilities)
        if (e.id == id) return &e;
    return nullptr;
}

const Inventory::AbilityValue* Inventory::Find(IntHash id) const {
    for (const AbilityValue& e : abilities)
        if (e.id == id) return &e;
    return nullptr;
}

int Inventory::GetAbilityFragments(IntHash id) const {
    const AbilityValue* e = Find(id);
    return e ? e->value : 0;
}

void Inventory::StoreFragments(IntHash id, int64_t value, bool createWhenPositive) {
    // Worked out in 64 bits and capped, so a huge grant cannot wrap into a negative count.
    const int32_t stored = ClampToInt32(std::max<int64_t>(value, 0));
    if (AbilityValue* e = Find(id)) {
        const int old = e->value;
        // Stored before the report, so a callback that reads this inventory sees the new count.
        e->value = stored;
        ReportChange(id, old, stored);
        return;
    }
    if (!createWhenPositive) return;
    abilities.push_back(AbilityValue{id, stored});
    ReportChange(id, 0, stored);
    // onSpiceGet runs only when the entry is made here, after the change report. An entry that
    // CreateAbility made earlier with 0 fragments takes the branch above, so its first fragments
    // do not trigger it.
    const SaveLinks& links = SaveLinks::main();
    if (links.onSpiceGet)
        if (const std::shared_ptr<Ability> ability = KnownAbility(id)) links.onSpiceGet(*ability);
}

void Inventory::SetAbilityFragments(IntHash id, int value) {
    // Setting 0 or less empties an existing entry but does not make one.
    StoreFragments(id, value, std::max(value, 0) > 0);
}

void Inventory::AddAbilityFragments(IntHash id, int add) {
    // Widened before the sum: 2,000,000,000 plus 2,000,000,000 would overflow an int, but here it
    // reaches StoreFragments whole and is stored as 2,147,483,647.
    const int64_t old = GetAbilityFragments(id);
    StoreFragments(id, old + add, add > 0);
}

// With a requirement of 5, 13 fragments give 2 uses here and 3 left over in
// GetAbilityRelativeValue.
int Inventory::GetAbilityUsableCount(const Ability* ability) const {
    if (!ability || ability->requirement <= 0) return 0;
    return GetAbilityFragments(ability->id) / ability->requirement;
}

int Inventory::GetAbilityRelativeValue(const Ability* ability) const {
    if (!ability || ability->requirement <= 0) return 0;
    return GetAbilityFragments(ability->id) % ability->requirement;
}

bool Inventory::IsAbilityEverUnlocked(const Ability* ability) const {
    // An entry with 0 fragments still counts, so spending all of them does not lock the ability
    // again.
    return ability && Find(ability->id);
}

void Inventory::CreateAbility(const Ability* ability) {
    if (ability && !Find(ability->id)) abilities.push_back(AbilityValue{ability->id, 0});
}

// Dropping the entry also makes IsAbilityEverUnlocked false again, unlike setting the fragments to
// 0.
void Inventory::DeleteAbility(const Ability* ability) {
    if (!ability) return;
    auto it =
        std::find_if(abilities.begin(), abilities.end(), [&](const auto& e) { return e.id == ability->id; });
    if (it != abilities.end()) abilities.erase(it);
}

void Inventory::ApplyLimits(int inventoryLimit, int spiceLimit) {
    spectra = std::min(spectra, inventoryLimit);
    seed = std::min(seed, inventoryLimit);
    pollen = std::min(pollen, inventoryLimit);
    crystal = std::min(crystal, inventoryLimit);
    for (AbilityValue& e : abilities) {
        const std::shared_ptr<Ability> a = KnownAbility(e.id);
        if (!a) continue;
        // The spice limit counts uses, so it is scaled to fragments: a limit of 10 with a
        // requirement of 5 caps the entry at 50. The product is taken in 64 bits so that it cannot
        // overflow.
        const int64_t cap = static_cast<int64_t>(spiceLimit) * a->requirement;
        if (e.value > cap) e.value = ClampToInt32(cap);
    }
}

}  // namespace Tamsel

using Tamsel::Inventory;
using AbilityValue = Tamsel::Inventory::AbilityValue;
// Registered under its own name; stored as the saved record's "inventory".
using SaveStateInventory = Tamsel::Inventory;

ENGINE_REGISTER(AbilityValue, void) {
    type.Field("id", &AbilityValue::id);
    type.Field("value", &AbilityValue::value);
}

ENGINE_REGISTER(SaveStateInventory, void) {
    // Only the raw counts are registered; the levels are derived again on each read.
    type.Field("spectra", &Inventory::spectra);
    type.Field("seed", &Inventory::seed);
    type.Field("pollen", &Inventory::pollen);
    type.Field("crystal", &Inventory::crystal);
    type.Field("gem", &Inventory::gem);
    type.Field("abilities", &Inventory::abilities);
}
