#pragma once
// Currencies and ability fragments of the saved record (SaveState::Inventory).

#include <cstdint>
#include <memory>
#include <vector>

#include "data/SpectraLevelInfo.h"
#include "foundation/IntHash.h"

namespace Tamsel {

class Ability;
class Character;

class Inventory {
public:
    // Fragments owned of one ability; the entry's existence means the ability was ever unlocked.
    struct AbilityValue {
        IntHash id;
        int32_t value = 0;
    };

    int32_t spectra = 0;
    int32_t seed = 0;
    int32_t pollen = 0;
    int32_t crystal = 0;
    int32_t gem = 0;
    // In the order abilities were first entered.
    std::vector<AbilityValue> abilities;

    // Derived from the counters and the tuning asset on every read.
    SpectraLevelInfo spectraLevelInfo() const;
    int spectraLevel() const { return spectraLevelInfo().level; }
    int seedLevel() const;
    int pollenLevel() const;
    int crystalLevel() const;
    // The tuning asset's abilities, in entry order, with at least one use owned.
    std::vector<std::shared_ptr<Ability>> unlockedAbilities() const;
    std::vector<std::shared_ptr<Character>> unlockedCharacters() const;
    // Some fragments of an ability the active exhibition preset does not hide.
    bool hasAnyFragments() const;

    int GetAbilityFragments(IntHash id) const;
    // Sets the entry to max(value, 0), making it when the value is above 0; reports the change.
    void SetAbilityFragments(IntHash id, int value);
    // Adds, not below 0, making the entry when `add` is above 0; reports the change.
    void AddAbilityFragments(IntHash id, int add);
    int GetAbilityUsableCount(const Ability* ability) const;
    int GetAbilityRelativeValue(const Ability* ability) const;
    bool IsAbilityEverUnlocked(const Ability* ability) const;
    // Makes an entry with no fragments when there is none; reports nothing.
    void CreateAbility(const Ability* ability);
    void DeleteAbility(const Ability* ability);
    // Caps the currencies (not gems) and the fragments of the abilities the tuning knows.
    void ApplyLimits(int inventoryLimit, int spiceLimit);

private:
    AbilityValue* Find(IntHash id);
    const AbilityValue* Find(IntHash id) const;
    void StoreFragments(IntHash id, int64_t value, bool createWhenPositive);
};

}  // namespace Tamsel
