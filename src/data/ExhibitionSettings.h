#pragma once
// An exhibition preset: abilities it hides from every source, and whether it turns a fresh
// record into one where everything is open.

#include <memory>
#include <vector>

#include "data/Ability.h"
#include "engine/core/Asset.h"

namespace Tamsel {

enum class Exhibition;
class SaveState;

class ExhibitionSettings : public engine::Asset {
public:
    bool fullKorvellExperience = false;
    std::vector<std::shared_ptr<Ability>> notAvailableAbilities;

    // True unless this very ability is hidden.
    bool IsAvailableAbility(const Ability* ability) const;
    // True unless an ability with that id is hidden.
    bool IsAvailableAbility(IntHash abilityId) const;

    // When the active preset opens everything, turns the record into one where everything is
    // open: the tutorial done, every progress flag, every garden on the strip, the light
    // catcher's rewards handed out, 3 to 10 uses of every ability and 508 spectra (level 23).
    // Returns whether it did; the caller marks the record for saving.
    static bool ApplyFullKorvellExperience(SaveState& record);
    static constexpr int32_t kFullUnlockSpectra = 508;
};

// One preset per exhibition value, indexed by it.
class ExhibitionSettingsList {
public:
    std::vector<std::shared_ptr<ExhibitionSettings>> list;

    // The entry of that exhibition; null when the list has no such entry.
    std::shared_ptr<ExhibitionSettings> GetSettings(Exhibition exhibition) const;
};

}  // namespace Tamsel
