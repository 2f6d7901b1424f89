/*
 * Answers whether an exhibition preset hides an ability, picks the preset for an exhibition value,
 * and opens up a save record when the active preset asks for it.
 */
#include "data/ExhibitionSettings.h"

#include <algorithm>

#include "data/GameSettings.h"
#include "data/SaveState.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

// Compares addresses, so a second object with the same id is not caught here; the overload below
// catches it. An empty list hides nothing.
bool ExhibitionSettings::IsAvailableAbility(const Ability* ability) const {
    return std::none_of(notAvailableAbilities.begin(), notAvailableAbilities.end(),
                        [ability](const auto& a) { return a && a.get() == ability; });
}

bool ExhibitionSettings::IsAvailableAbility(IntHash abilityId) const {
    return std::none_of(notAvailableAbilities.begin(), notAvailableAbilities.end(),
                        [abilityId](const auto& a) { return a && a->id == abilityId; });
}

bool ExhibitionSettings::ApplyFullKorvellExperience(SaveState& record) {
    if (!GameSettings::main) return false;
    const std::shared_ptr<ExhibitionSettings> preset = GameSettings::main->exhibitionSettings();
    // The checks come before the first write, so a false result leaves the record untouched.
    if (!preset || !preset->fullKorvellExperience) return false;
    record.hasGeneratedTutorial = true;
    record.hasCompletedTutorial = true;
    record.progress.DEBUG_AchieveAll();
    record.DEBUG_FullStageUnlock();
    record.DEBUG_GenerateAllLevelStates(0);
    record.DEBUG_LightCatcherAbilityUnlock();
    record.DEBUG_SetAbilityAmountAll(3, 10);
    // This replaces the earlier total instead of adding to it, so repeated calls end at the same
    // value.
    record.inventory.spectra = kFullUnlockSpectra;
    return true;
}

std::shared_ptr<ExhibitionSettings> ExhibitionSettingsList::GetSettings(Exhibition exhibition) const {
    const int i = static_cast<int>(exhibition);
    // The range test guards the cast below against values outside the list.
    // Exhibition::FullKorvell is 2 and picks the third entry, which may itself be null.
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(i)];
}

}  // namespace Tamsel

using Tamsel::ExhibitionSettings;
using Tamsel::ExhibitionSettingsList;

ENGINE_REGISTER(ExhibitionSettings, engine::Asset) {
    type.Field("fullKorvellExperience", &ExhibitionSettings::fullKorvellExperience);
    type.Field("notAvailableAbilities", &ExhibitionSettings::notAvailableAbilities);
}

ENGINE_REGISTER(ExhibitionSettingsList, void) {
    type.Field("list", &ExhibitionSettingsList::list);
}
