/*
 * Holds the arithmetic and selection rules over the game's tuning data: levels from experience and
 * spectra, unlocked abilities and characters, the shuffle reel, and the hours at which
 * notifications may appear. OnAfterLoad repairs the loaded lists and divisors before the other
 * methods read them. Several questions come in two forms: one takes its inputs as arguments, the
 * other gathers them from the current save record and the active exhibition preset and passes them
 * on. Level sums are computed in 64 bits and clamped to 32 bits at the end.
 */
#include "data/GameSettings.h"

#include <algorithm>
#include <limits>

#include "data/AssetList.h"
#include "data/Character.h"
#include "data/CrystalPatternSpawnerSchedule.h"
#include "data/ExhibitionSettings.h"
#include "data/SaveState.h"
#include "data/ShopItem.h"
#include "data/StageProfile.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "foundation/Localization.h"

namespace Tamsel {
namespace {

// Clamps instead of wrapping: a sum of 3000000000 becomes 2147483647, where a plain cast would
// give a negative number.
int32_t SaturateToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// The level walk shared by the currency operations: whole levels in `xp` and what remains.
// Once the walk reaches the last step it repeats, so the rest is a division rather than a
// loop; a last step of 0 or less cannot be repeated and ends the walk.
struct LevelWalk {
    int64_t levels = 0;
    int64_t remaining = 0;
};

// `steps` must not be empty, or size() - 1 wraps to a huge index; the callers return early in that
// case. With steps 10, 20, 30 and 100 xp, the loop takes 10 and 20 and leaves 70. The last step
// then fits twice, so the result is 4 levels with 10 remaining.
LevelWalk WalkLevels(int64_t xp, const std::vector<int32_t>& steps) {
    LevelWalk w;
    w.remaining = xp;
    const size_t last = steps.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        // Having exactly the step's amount is enough for the level, since the walk stops just when
        // less remains.
        if (w.remaining < steps[i]) return w;
        w.remaining -= steps[i];
        ++w.levels;
    }
    const int64_t step = steps[last];
    // Testing for a step of 0 or less here also keeps the division and the remainder below from
    // dividing by zero.
    if (step <= 0 || w.remaining < step) return w;
    w.levels += w.remaining / step;
    w.remaining %= step;
    return w;
}

}  // namespace

// A list that was never set counts as a hole, while a list that is set but empty passes.
// OnAfterLoad has already removed null abilities, so after a load this throws for a null character
// or for either list being unset.
void GameSettings::Validate() const {
    auto holes = [](const auto& list) {
        return !list || std::any_of(list->begin(), list->end(), [](const auto& e) { return !e; });
    };
    if (holes(abilities) || holes(characters))
        throw engine::InvalidDataException("Unexpected null value in GameSettings asset list");
}

bool GameSettings::OnAfterLoad() {
    // The message is logged before the value is overwritten, so it shows the number found in the
    // file.
    auto atLeastOne = [this](int32_t& value, const char* field) {
        if (value >= 1) return;
        engine::Log::Error("{}: '{}' is {}, but it divides combo counts and must be at least 1; 1 is used",
                           assetPath(), field, value);
        value = 1;
    };
    atLeastOne(comboSeedPodDetonateInterval, "comboSeedPodDetonateInterval");
    atLeastOne(comboWeightUpperFreq, "comboWeightUpperFreq");
    // An ability file that cannot be read is left out: the game plays on without that ability.
    if (abilities) {
        // The survivors go into a separate list, so `i` stays the position in the loaded data,
        // which is what the lookup of the missing file below needs.
        std::vector<std::shared_ptr<Ability>> kept;
        for (size_t i = 0; i < abilities->size(); ++i) {
            if ((*abilities)[i]) {
                kept.push_back((*abilities)[i]);
                continue;
            }
            // The path is built from the registered field name and the index, for example
            // "abilities[3]". If no file is known for that place, the warning gives the position
            // instead.
            const std::string file = MissingReferenceAt("abilities[" + std::to_string(i) + "]");
            engine::Log::Warning("{}: the ability {} cannot be loaded; the game plays on without it",
                                 assetPath(), file.empty() ? "at " + std::to_string(i) : file);
        }
        abilities = std::move(kept);
    }
    // The lists that pick among the abilities drop the same holes without a word more.
    auto dropHoles = [](std::optional<std::vector<std::shared_ptr<Ability>>>& list) {
        // An unset list stays unset; it does not become an empty one.
        if (list) std::erase(*list, nullptr);
    };
    dropHoles(tutorialGiftAbilities);
    dropHoles(lightCatcherRewardAbilities);
    if (abilityPlayerLevelRequirements)
        for (AbilityPlayerLevelRequirement& r : *abilityPlayerLevelRequirements) dropHoles(r.abilities);
    // Null characters are left in place, unlike abilities. A character's index is its unlock level
    // and the stored selection, so closing a gap would shift the characters behind it.
    return true;
}

// Reports the first hole in the character list, and an empty string means there is none. When the
// list is unset, or the hole's file is not known, this asset's own path is returned, so a problem
// still has a file to name.
std::string GameSettings::MissingCharacterFile() const {
    if (!characters) return assetPath();
    for (size_t i = 0; i < characters->size(); ++i)
        if (!(*characters)[i]) {
            const std::string file = MissingReferenceAt("characters[" + std::to_string(i) + "]");
            return file.empty() ? assetPath() : file;
        }
    return {};
}

// A missing or null entry for the chosen exhibition falls back to the NoExhibition entry. That one
// can be absent too, so the result may still be null.
std::shared_ptr<ExhibitionSettings> GameSettings::exhibitionSettings(
    const ExhibitionSettingsList& list) const {
    if (auto preset = list.GetSettings(exhibition)) return preset;
    return list.GetSettings(Exhibition::NoExhibition);
}

// Null when the registry or its exhibition list is not there; callers have to test for it.
std::shared_ptr<ExhibitionSettings> GameSettings::exhibitionSettings() const {
    if (!AssetList::main || !AssetList::main->exhibitionSettingsList) return nullptr;
    return exhibitionSettings(*AssetList::main->exhibitionSettingsList);
}

// The table is filled on the first call and kept, so this should not be called before the ability
// list is final: abilities added later would not be found. When two abilities share an id, the one
// listed first is returned.
std::shared_ptr<Ability> GameSettings::GetAbilityByID(IntHash id) const {
    if (!abilityTableBuilt_) {
        // A separate flag marks the table as built, because an empty table is also the valid
        // result of an empty ability list.
        abilityTableBuilt_ = true;
        if (abilities)
            for (const auto& a : *abilities)
                if (a && !abilityById_.count(a->id)) abilityById_[a->id] = a;
    }
    auto it = abilityById_.find(id);
    return it == abilityById_.end() ? nullptr : it->second;
}

// Matches by address, not by id, so a different object with the same id gives -1.
int GameSettings::GetAbilityIndex(const Ability* ability) const {
    if (!abilities) return -1;
    for (size_t i = 0; i < abilities->size(); ++i)
        if ((*abilities)[i].get() == ability) return static_cast<int>(i);
    return -1;
}

int GameSettings::GetCharacterIndex(const Character* character) const {
    if (!characters) return -1;
    for (size_t i = 0; i < characters->size(); ++i)
        if ((*characters)[i].get() == character) return static_cast<int>(i);
    return -1;
}

// The rarity's numeric value is the index into the key list, so the list has to follow the enum's
// order. A value without an entry logs a warning and gives None.
LocalizationKey GameSettings::GetAbilityRarityLocalizationKey(AbilityRarity rarity) const {
    const int i = static_cast<int>(rarity);
    if (i < 0 || i >= static_cast<int>(abilityRarityLocKeys.size())) {
        engine::Log::Warning("The tuning has no display name for ability rarity {}", i);
        return LocalizationKey::None;
    }
    return abilityRarityLocKeys[static_cast<size_t>(i)];
}

// Returns the code unchanged if one of the selectable names translates to it, and ENG otherwise.
// ENG is returned even when the list does not name it, so an empty list makes every input ENG.
int GameSettings::ConvertToSelectableLanguage(int code) const {
    for (const std::string& name : selectableLanguage)
        if (Localization::GetLanguageCodeFromName(name) == code) return code;
    return static_cast<int>(LanguageCode::ENG);
}

// An ability has to pass each of the tests below, and the result keeps the order of the ability
// list. The tests are independent: an ability that is both a tutorial gift and a light catcher
// reward needs both conditions met.
std::vector<std::shared_ptr<Ability>> GameSettings::GetUnlockedAbilities(
    const AbilityUnlockState& state) const {
    std::vector<std::shared_ptr<Ability>> out;
    if (!abilities) return out;
    // An unset list contains nothing, so a rule whose list is unset locks nothing.
    auto listed = [](const std::optional<std::vector<std::shared_ptr<Ability>>>& list, const Ability* a) {
        return list && std::any_of(list->begin(), list->end(), [a](const auto& e) { return e.get() == a; });
    };
    for (const auto& a : *abilities) {
        if (!a) continue;
        // Tutorial gifts stay locked until the first player level-up.
        if (!state.firstPlayerLevelUp && listed(tutorialGiftAbilities, a.get())) continue;
        // The callback is tested before it is called. A state without one counts as "nothing
        // rewarded yet", which keeps the light catcher's abilities locked.
        if (listed(lightCatcherRewardAbilities, a.get()) &&
            !(state.isLightCatcherRewarded && state.isLightCatcherRewarded(*a)))
            continue;
        // When several requirements list the same ability, the highest level decides. Listed at
        // levels 3 and 7, it is still locked at level 5 and opens at level 7.
        bool levelLocked = false;
        if (abilityPlayerLevelRequirements)
            for (const auto& req : *abilityPlayerLevelRequirements)
                if (req.playerLevel > state.playerLevel && listed(req.abilities, a.get())) levelLocked = true;
        if (levelLocked) continue;
        // Without a preset nothing is hidden.
        if (state.exhibition && !state.exhibition->IsAvailableAbility(a.get())) continue;
        out.push_back(a);
    }
    return out;
}

// Without a save record the state keeps its defaults. The exhibition is not filled in here; the
// overload below adds it. The callback holds a plain pointer to the record, so the state must not
// be kept longer than the record lives.
AbilityUnlockState GameSettings::CurrentUnlockState() const {
    AbilityUnlockState state;
    if (const SaveState* record = SaveState::main()) {
        state.firstPlayerLevelUp = record->progress.IsAchieved(ProgressKey::FIRST_PLAYER_LEVEL_UP);
        state.playerLevel = CalculateLevelFromSpectra(record->inventory.spectra);
        state.isLightCatcherRewarded = [record](const Ability& a) {
            return record->lightCatcherState.IsRewardedAbility(&a);
        };
    }
    return state;
}

std::vector<std::shared_ptr<Ability>> GameSettings::GetUnlockedAbilities() const {
    AbilityUnlockState state = CurrentUnlockState();
    // This local shared pointer keeps the preset alive while the state below carries a plain
    // pointer to it.
    const std::shared_ptr<ExhibitionSettings> preset = exhibitionSettings();
    state.exhibition = preset.get();
    return GetUnlockedAbilities(state);
}

// The level is an inclusive index: level 0 gives the first character and level 2 the first three.
// A negative level gives none, and a level past the end gives the whole list.
std::vector<std::shared_ptr<Character>> GameSettings::GetUnlockedCharacters(int level) const {
    std::vector<std::shared_ptr<Character>> out;
    if (!characters) return out;
    for (int i = 0; i < static_cast<int>(characters->size()) && i <= level; ++i)
        out.push_back((*characters)[i]);
    return out;
}

// The total at which a level is reached: an override if the table has one, else the quadratic
// formula. With a constant of 2 and no overrides, levels 0 to 4 need 2, 2, 4, 8 and 14. Taking and
// returning 64 bits keeps the square from overflowing for large 32-bit levels.
int64_t GameSettings::LevelSpectra64(int64_t level) const {
    if (level >= 0 && level < static_cast<int64_t>(spectraLevelOverrides.size()))
        return spectraLevelOverrides[static_cast<size_t>(level)];
    return level * level - level + spectraLevelConstant;
}

int32_t GameSettings::LevelSpectraFormula(int level) const {
    return SaturateToInt32(LevelSpectra64(level));
}

// Walks up to the first level whose total is out of reach, then steps back one. With the totals 2,
// 2, 4, 8, 14, a player with 8 spectra stops at level 4 and is therefore level 3. Levels are
// expected to need rising totals, since the walk ends at the first one that is too high.
int GameSettings::CalculateLevelFromSpectra(int32_t spectra) const {
    if (spectra <= 0) return 0;
    // f grows quadratically past the overrides, so the walk ends long before the cap for any
    // 32-bit total; the cap only bounds hand-made tables.
    int64_t level = 0;
    while (level < kLevelWalkCap && LevelSpectra64(level) <= spectra) ++level;
    // The lower bound of 0 covers a player who has spectra but fewer than level 0 itself asks for.
    return static_cast<int>(std::max<int64_t>(level - 1, 0));
}

// Splits a total into the level and the progress within it. With the totals 2, 2, 4, 8, 14, a
// total of 10 is level 3: the next level is at 14 and this one began at 8, so progress is 2 of 6.
// Negative totals are treated as 0.
SpectraLevelInfo GameSettings::CalculateSpectraLevel(int32_t spectra) const {
    const int32_t total = std::max(spectra, 0);
    SpectraLevelInfo info;
    info.level = CalculateLevelFromSpectra(total);
    const int64_t target = LevelSpectra64(static_cast<int64_t>(info.level) + 1);
    info.totalTarget = SaturateToInt32(target);
    info.totalSpectra = total;
    if (info.level > 0) {
        const int64_t start = LevelSpectra64(info.level);
        info.currentSpectra = SaturateToInt32(total - start);
        info.currentTarget = SaturateToInt32(target - start);
    } else {
        // Level 0 measures progress from zero, not from its own table entry, so a new player's bar
        // starts empty.
        info.currentSpectra = total;
        info.currentTarget = info.totalTarget;
    }
    return info;
}

int32_t GameSettings::CalculateSpectraFromLevel(int level) const {
    int64_t sum = 0;
    const int64_t last = std::min<int64_t>(level, kLevelWalkCap);
    for (int64_t l = 0; l <= last; ++l) {
        sum += LevelSpectra64(l);
        if (sum > std::numeric_limits<int32_t>::max()) break;
    }
    return SaturateToInt32(sum);
}

// Both hours are inclusive, and only the hour is compared. With 9 and 21, 07:30 moves to 09:00 the
// same day, 21:40 stays as it is, and 22:15 moves to 09:00 the next day.
engine::DateTime GameSettings::GetAvailableNotificationDate(engine::DateTime time) const {
    // Clamping to 0..23 keeps badly tuned hours within a day, so the result cannot move further
    // than the next morning's first hour.
    const int first = std::clamp(notificationHourMin, 0, 23);
    const int last = std::clamp(notificationHourMax, 0, 23);
    const int64_t firstHour = first * engine::DateTime::TicksPerHour;
    if (time.hour() < first) return time.date().AddTicks(firstHour);
    if (time.hour() > last) return time.date().AddTicks(engine::DateTime::TicksPerDay + firstHour);
    return time;
}

int GameSettings::CalculateLevel(int32_t xp, const std::vector<int32_t>& levelExperience) {
    // WalkLevels needs at least one step, so an empty table is answered here.
    if (levelExperience.empty()) return 0;
    return SaturateToInt32(WalkLevels(xp, levelExperience).levels);
}

// Adds up the steps from level 0 to `level`, repeating the last one past the end of the table,
// just as WalkLevels does. With steps 10, 20, 30, level 4 costs 10 + 20 + 30 + 30 = 90, and
// CalculateLevel turns 90 back into 4.
int32_t GameSettings::CalculateRequiredXP(int level, const std::vector<int32_t>& levelExperience) {
    if (levelExperience.empty() || level <= 0) return 0;
    const size_t n = levelExperience.size();
    int64_t sum = 0;
    const size_t direct = std::min<size_t>(static_cast<size_t>(level), n);
    for (size_t i = 0; i < direct; ++i) sum += levelExperience[i];
    if (static_cast<size_t>(level) > n)
        sum += static_cast<int64_t>(level - static_cast<int64_t>(n)) * levelExperience[n - 1];
    return SaturateToInt32(sum);
}

// The xp left after the levels already paid for: with steps 10, 20, 30 and 100 xp this is 10.
// Without a table there are no levels to pay for, so the whole amount remains.
int32_t GameSettings::CalculateRelativeXP(int32_t xp, const std::vector<int32_t>& levelExperience) {
    if (levelExperience.empty()) return xp;
    return SaturateToInt32(WalkLevels(xp, levelExperience).remaining);
}

std::vector<ShuffleReward> GameSettings::GetShuffleRewards() const {
    const SaveState* record = SaveState::main();
    // Without a record the tutorial counts as not completed, which selects the reel without
    // gardens.
    if (!record) return GetShuffleRewards(false, nullptr);
    return GetShuffleRewards(record->hasCompletedTutorial,
                             [record](const StageProfile& p) { return record->IsRewardedShuffleGarden(&p); });
}

// Picks a reward list, spreads it into single entries and shuffles them. An entry's count is
// therefore its weight: count 3 beside count 1 fills three of four places.
std::vector<ShuffleReward> GameSettings::GetShuffleRewards(
    bool tutorialComplete, const std::function<bool(const StageProfile&)>& isRewardedGarden) const {
    static const std::vector<ShuffleReward> none;
    const std::vector<ShuffleReward>& noGarden = shuffleRewardsNoGarden ? *shuffleRewardsNoGarden : none;
    const std::vector<ShuffleReward>* source = &noGarden;
    std::vector<ShuffleReward> withGardens;
    if (tutorialComplete && shuffleRewardsHasGarden) {
        // The garden list is used only if it still offers a garden. Once the gardens in it have
        // been rewarded, its spice bag entries are dropped as well, and the no-garden list takes
        // over completely.
        bool gardenToWin = false;
        for (const ShuffleReward& r : *shuffleRewardsHasGarden) {
            if (r.garden) {
                // Without a callback no garden counts as rewarded, so the gardens stay in the
                // list.
                if (isRewardedGarden && isRewardedGarden(*r.garden)) continue;
                gardenToWin = true;
            }
            withGardens.push_back(r);
        }
        if (gardenToWin) source = &withGardens;
    }
    std::vector<ShuffleReward> reel;
    for (const ShuffleReward& r : *source)
        for (int32_t i = 0; i < r.count; ++i) {
            // Each copy carries a count of 1, so adding up the counts in the reel still gives the
            // authored total. An entry with a count of 0 or less adds nothing.
            ShuffleReward one = r;
            one.count = 1;
            reel.push_back(std::move(one));
        }
    // From the last position down, swap with a uniformly chosen position at or below it.
    for (int i = static_cast<int>(reel.size()); i > 1; --i)
        std::swap(reel[engine::Random::Range(0, i)], reel[i - 1]);
    return reel;
}

}  // namespace Tamsel

using namespace Tamsel;

// The numbers have to match the enum's values. For Exhibition they are also the positions in the
// preset list, so a changed number would select another preset.
ENGINE_REGISTER_ENUM(Tamsel::Exhibition, {{"NoExhibition", 0}, {"MediaParty", 1}, {"FullKorvell", 2}});
ENGINE_REGISTER_ENUM(Tamsel::ContentVersion, {{"Base", 0}, {"Patch1", 1}});

ENGINE_REGISTER(Currency, void) {
    type.Field("experience", &Currency::experience);
}
// Names Currency as its base, so the inherited `experience` field is registered there and not
// repeated here.
ENGINE_REGISTER(SpiceBagCurrency, Currency) {
    type.Field("tiers", &SpiceBagCurrency::tiers);
}
ENGINE_REGISTER(FragmentCurrency, Currency) {
    type.Field("tiers", &FragmentCurrency::tiers);
}

ENGINE_REGISTER(SpiceBagRewardTier, void) {
    type.Field("percentage", &SpiceBagRewardTier::percentage);
    type.Field("reward", &SpiceBagRewardTier::reward);
}
ENGINE_REGISTER(FragmentRewardTier, void) {
    type.Field("percentage", &FragmentRewardTier::percentage);
    type.Field("rarity", &FragmentRewardTier::rarity);
    type.Field("min", &FragmentRewardTier::min);
    type.Field("max", &FragmentRewardTier::max);
}
ENGINE_REGISTER(ShuffleReward, void) {
    type.Field("garden", &ShuffleReward::garden);
    type.Field("spiceBag", &ShuffleReward::spiceBag);
    type.Field("count", &ShuffleReward::count);
}

ENGINE_REGISTER(GameSettings::VersionPair, void) {
    type.Field("max", &GameSettings::VersionPair::max);
    type.Field("min", &GameSettings::VersionPair::min);
}
ENGINE_REGISTER(GameSettings::AbilityPlayerLevelRequirement, void) {
    type.Field("playerLevel", &GameSettings::AbilityPlayerLevelRequirement::playerLevel);
    type.Field("abilities", &GameSettings::AbilityPlayerLevelRequirement::abilities);
}
ENGINE_REGISTER(GameSettings::LocalizedPopup, void) {
    type.Field("title", &GameSettings::LocalizedPopup::title);
    type.Field("text", &GameSettings::LocalizedPopup::text);
    type.Field("accept", &GameSettings::LocalizedPopup::accept);
    type.Field("decline", &GameSettings::LocalizedPopup::decline);
}
ENGINE_REGISTER(GameSettings::LinearFunction, void) {
    type.Field("initial", &GameSettings::LinearFunction::initial);
    type.Field("step", &GameSettings::LinearFunction::step);
}

// Some of these names are also written out in code: OnAfterLoad and MissingCharacterFile build
// paths from "abilities" and "characters", and the divisor checks print their field names. A name
// changed here has to change there too.
ENGINE_REGISTER(GameSettings, engine::Asset) {
    type.Field("engineAnalytics", &GameSettings::engineAnalytics);
    type.Field("exhibition", &GameSettings::exhibition);
    type.Field("contentVersion", &GameSettings::contentVersion);
    type.Field("updateRequestIntervalHours", &GameSettings::updateRequestIntervalHours);
    type.Field("androidVersionRange", &GameSettings::androidVersionRange);
    type.Field("androidStoreLink", &GameSettings::androidStoreLink);
    type.Field("selectableLanguage", &GameSettings::selectableLanguage);
    type.Field("targetDPI", &GameSettings::targetDPI);
    type.Field("targetFrameRate", &GameSettings::targetFrameRate);
    type.Field("conservationFrameRate", &GameSettings::conservationFrameRate);
    type.Field("conservationModeDelay", &GameSettings::conservationModeDelay);
    type.Field("idlePauseDelay", &GameSettings::idlePauseDelay);

    type.Field("cameraViewHeight", &GameSettings::cameraViewHeight);
    type.Field("cameraZoomHeight", &GameSettings::cameraZoomHeight);
    type.Field("cameraZoomHeightWithSwing", &GameSettings::cameraZoomHeightWithSwing);
    type.Field("scrollLimitHeight", &GameSettings::scrollLimitHeight);
    type.Field("scrollLimitWidth", &GameSettings::scrollLimitWidth);
    type.Field("antiAliasScale", &GameSettings::antiAliasScale);
    type.Field("enemySpawnRadius", &GameSettings::enemySpawnRadius);
    type.Field("weedBehaviourDefaultCrystalPatternSchedule",
               &GameSettings::weedBehaviourDefaultCrystalPatternSchedule);

    type.Field("comboCrystalInterval", &GameSettings::comboCrystalInterval);
    type.Field("comboCrystalCount", &GameSettings::comboCrystalCount);
    type.Field("podDetonateRadius", &GameSettings::podDetonateRadius);
    // OnAfterLoad raises this and comboWeightUpperFreq to at least 1, because both are used as
    // divisors.
    type.Field("comboSeedPodDetonateInterval", &GameSettings::comboSeedPodDetonateInterval);
    type.Field("comboExplosionThresholds", &GameSettings::comboExplosionThresholds);
    type.Field("comboWeight", &GameSettings::comboWeight);
    type.Field("comboWeightUpper", &GameSettings::comboWeightUpper);
    type.Field("comboWeightUpperFreq", &GameSettings::comboWeightUpperFreq);
    type.Field("pollenColorFadeSpeed", &GameSettings::pollenColorFadeSpeed);
    type.Field("pollenAlphaFadeSpeed", &GameSettings::pollenAlphaFadeSpeed);
    type.Field("pollenSpawnVelocityMin", &GameSettings::pollenSpawnVelocityMin);
    type.Field("pollenSpawnVelocityMax", &GameSettings::pollenSpawnVelocityMax);
    type.Field("pollenSpawnAddVelocityPerCombo", &GameSettings::pollenSpawnAddVelocityPerCombo);
    type.Field("pollenSpawnActivationTimer", &GameSettings::pollenSpawnActivationTimer);
    type.Field("pollenMoveTowardsGravity", &GameSettings::pollenMoveTowardsGravity);
    type.Field("pollenMoveTowardsSeed", &GameSettings::pollenMoveTowardsSeed);
    type.Field("pollenMoveTowardsFade", &GameSettings::pollenMoveTowardsFade);
    type.Field("pollenDespawnRadius", &GameSettings::pollenDespawnRadius);
    type.Field("podSpeedRatioInSpurt", &GameSettings::podSpeedRatioInSpurt);
    type.Field("seedFullLockDuration", &GameSettings::seedFullLockDuration);
    type.Field("spectraPositionAnimSpawnRadius", &GameSettings::spectraPositionAnimSpawnRadius);

    type.Field("levelSelectStageCount", &GameSettings::levelSelectStageCount);
    type.Field("stageAttemptCount", &GameSettings::stageAttemptCount);
    type.Field("completeXStagesCount", &GameSettings::completeXStagesCount);
    type.Field("playerSwingTipRequired", &GameSettings::playerSwingTipRequired);
    type.Field("lightCatcherChargeCount", &GameSettings::lightCatcherChargeCount);
    type.Field("lightCatcherRechargeMinuteDuration", &GameSettings::lightCatcherRechargeMinuteDuration);
    type.Field("lightCatcherRewardStages", &GameSettings::lightCatcherRewardStages);
    type.Field("lightCatcherRewardAbilities", &GameSettings::lightCatcherRewardAbilities);
    type.Field("exceededLightCatcherRewardTiers", &GameSettings::exceededLightCatcherRewardTiers);
    type.Field("appUpdateRewardGarden", &GameSettings::appUpdateRewardGarden);
    type.Field("variationLocKeys", &GameSettings::variationLocKeys);

    type.Field("enableFirstSpiceBonus", &GameSettings::enableFirstSpiceBonus);
    type.Field("seed", &GameSettings::seed);
    type.Field("pollen", &GameSettings::pollen);
    type.Field("crystal", &GameSettings::crystal);
    type.Field("exceededCharacterUnlockTiers", &GameSettings::exceededCharacterUnlockTiers);
    type.Field("spectraLevelMax", &GameSettings::spectraLevelMax);
    // Feeds the formula in LevelSpectra64 for levels the override table does not cover. Changing
    // it moves those totals, so a stored spectra total can then stand for a different level.
    type.Field("spectraLevelConstant", &GameSettings::spectraLevelConstant);
    type.Field("spectraLevelOverrides", &GameSettings::spectraLevelOverrides);
    type.Field("shuffleRewardsHasGarden", &GameSettings::shuffleRewardsHasGarden);
    type.Field("shuffleRewardsNoGarden", &GameSettings::shuffleRewardsNoGarden);
    type.Field("abilities", &GameSettings::abilities);
    type.Field("abilityPlayerLevelRequirements", &GameSettings::abilityPlayerLevelRequirements);
    type.Field("abilityRarityLocKeys", &GameSettings::abilityRarityLocKeys);
    type.Field("tutorialGiftAbilities", &GameSettings::tutorialGiftAbilities);
    type.Field("characters", &GameSettings::characters);
    type.Field("maxInventoryValue", &GameSettings::maxInventoryValue);
    type.Field("maxSpiceValue", &GameSettings::maxSpiceValue);
    type.Field("shareSubject", &GameSettings::shareSubject);
    type.Field("shareDescription", &GameSettings::shareDescription);
    type.Field("localizedAnalyticsPopupLoc", &GameSettings::localizedAnalyticsPopupLoc);
    type.Field("localizedUpdatePopupLoc", &GameSettings::localizedUpdatePopupLoc);
    // The notification hours are not corrected at load; GetAvailableNotificationDate clamps them
    // on each use.
    type.Field("notificationHourMin", &GameSettings::notificationHourMin);
    type.Field("notificationHourMax", &GameSettings::notificationHourMax);
}
