/*
 * Turns the player's progress into one stored text and back, and holds the live record that the
 * game changes in memory. Loading passes the stored value through FromStoredText, which checks the
 * version mark and reads the body or falls back to a fresh record; AfterLoad then stamps and
 * tidies the result. A value that is rejected or only partly read goes through KeepAside first,
 * because the next Save writes over the same key. Load or Clear has to run before Save, which
 * refuses to work without a record.
 */
#include "data/SaveState.h"

#include <algorithm>
#include <charconv>

#include "data/Ability.h"
#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/SaveLinks.h"
#include "data/StageProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/XmlRecord.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

namespace {

// An identifier is stored as an element with one child "value", a signed 32-bit number.
[[maybe_unused]] const bool intHashForm = [] {
    // The constant exists only so that this call runs during static initialisation; nothing reads
    // its value.
    engine::XmlRecord::SetForm(typeid(IntHash), engine::XmlForm::IntegerChild("value", INT32_MIN, INT32_MAX));
    return true;
}();

// Accepts surrounding blanks and one leading plus, so " +2 " gives 2. Text such as "2a", an empty
// text or a number too large for int gives no value.
std::optional<int> ParseVersion(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // std::from_chars does not accept a plus sign, so it is removed by hand.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end pointer must reach the end of the text; otherwise "2a" would pass as 2.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// A stored value holds progress when its body reads as a record, whatever its version.
bool HoldsARecord(const engine::PreferenceStore::Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    if (!text) return false;
    const size_t semicolon = text->find(';');
    if (semicolon == std::string::npos || semicolon + 1 >= text->size()) return false;
    // The probe only tests whether the body reads; it is thrown away and main() is not touched.
    SaveState probe;
    return engine::XmlRecord::Read(probe, std::string_view(*text).substr(semicolon + 1)).readable;
}

// Backs up a stored value before a fresh record (or a partly read one) can replace it at
// the next save: anything under the key that is not a whole readable record is kept.
void KeepAside(const engine::PreferenceStore::Value& value, const std::string& why, bool restKept = false) {
    engine::PreferenceStore& store = engine::PreferenceStore::Get();
    // An empty key from the store means that no backup was made, and the warning then says so.
    const std::string key = store.KeepBackup(SaveState::BackupKey, value, HoldsARecord);
    const std::string where =
        key.empty() ? "it could not be backed up" : "the stored text is kept under " + key;
    if (restKept)
        engine::Log::Warning("The saved progress is read, all but {}; {}", why, where);
    else
        engine::Log::Warning("The saved progress cannot be used ({}); {} and a fresh record starts", why,
                             where);
}

}  // namespace

std::string SaveState::ToStoredText(const SaveState& record) {
    // FromStoredText takes the version from character 12 on, the length of VersionPrefix. A prefix
    // of another length needs the 12 and the 13 there changed too.
    return std::string(VersionPrefix) + std::to_string(CurrentVersion) + ";" +
           engine::XmlRecord::Write(record);
}

std::unique_ptr<SaveState> SaveState::FromStoredText(std::string_view text, bool* unreadable) {
    if (unreadable) *unreadable = false;
    auto fresh = [] { return std::make_unique<SaveState>(); };
    // No stored text is the normal first start, so nothing is backed up and `unreadable` stays
    // false.
    if (text.empty()) return fresh();
    const std::string whole(text);
    const size_t semicolon = text.find(';');
    // The first 12 characters are the prefix, not compared; the version follows up to ";".
    if (semicolon == std::string_view::npos || semicolon < 13) {
        if (unreadable) *unreadable = true;
        KeepAside(whole, semicolon == std::string_view::npos ? "no version mark" : "no version number");
        return fresh();
    }
    // For "SAVEVERSION=2;" the semicolon is at 13, so one character is taken: "2". A semicolon at
    // 12 would leave no version and was turned away above.
    const std::string_view versionText = text.substr(12, semicolon - 12);
    std::string_view body = text.substr(semicolon + 1);
    const std::optional<int> version = ParseVersion(versionText);
    // Version 1 and everything below it, zero and negatives included, is refused. A version that
    // did not parse skips this test and its body is still read.
    if (version && *version <= static_cast<int>(SaveStateVersion::InternalDev)) {
        // Development records are not carried over.
        if (unreadable) *unreadable = true;
        KeepAside(whole, "version " + std::to_string(*version) + " is not carried over");
        return fresh();
    }
    // Newer versions and version texts that are not numbers are read as this version.
    if (body.empty()) return fresh();
    auto record = fresh();
    // Read fills the record in place, so after a failure it may be half filled; the branch below
    // returns a new one instead.
    const engine::XmlRecord::ReadResult result = engine::XmlRecord::Read(*record, body);
    if (!result.readable) {
        if (unreadable) *unreadable = true;
        KeepAside(whole, result.error);
        return fresh();
    }
    // Here the record is still used with what could be read. The whole text is backed up as well,
    // because the next save would drop the unread elements for good.
    if (result.problems > 0) {
        if (unreadable) *unreadable = true;
        KeepAside(whole,
                  result.problems == 1 ? "one element that could not be read"
                                       : std::to_string(result.problems) + " elements that could not be read",
                  true);
    }
    return record;
}

// Replaces the live record, so pointers taken earlier from main() or GetLevelState are no longer
// valid afterwards.
bool SaveState::Load() {
    const auto stored = engine::PreferenceStore::Get().Get(Key);
    if (stored && !std::holds_alternative<std::string>(*stored)) {
        KeepAside(*stored, "it is stored as a number, not a text");
        main_ = std::make_unique<SaveState>();
    } else {
        // A missing key becomes an empty text and so a fresh record. The temporary string lives
        // until the call returns, which is long enough for the string_view parameter.
        main_ = FromStoredText(stored ? std::get<std::string>(*stored) : std::string());
    }
    main_->AfterLoad();
    return true;
}

// Runs on fresh records as well as on read ones. The three stamps overwrite whatever the stored
// text held.
void SaveState::AfterLoad() {
    info.gameVersion = engine::DeviceInfo::applicationVersion();
    info.deviceID = engine::DeviceInfo::deviceUniqueIdentifier();
    info.deviceName = engine::DeviceInfo::deviceModel();
    lightCatcherState.OnLoadCallback();
    CleanUpTutorialLevelStates();
}

// While the tutorial is unfinished, keeps only the states whose levelID belongs to a tutorial
// profile, in their old order. Of a tutorial state, a hole and another garden's state, just the
// first remains, so later slots move down.
void SaveState::CleanUpTutorialLevelStates() {
    if (hasCompletedTutorial) return;
    if (!AssetList::main) {
        // Without the registry nothing says which states are tutorial ones; keep them all.
        if (!levelStates.empty())
            engine::Log::Warning("No asset registry: the tutorial level states are not cleaned up");
        return;
    }
    const std::vector<std::shared_ptr<StageProfile>>& tutorials = AssetList::main->tutorialStageProfiles;
    std::vector<std::optional<LevelState>> kept;
    for (const std::optional<LevelState>& s : levelStates) {
        if (!s) continue;  // a hole is no tutorial state
        for (const auto& p : tutorials)
            if (p && p->levelID == s->levelID) {
                kept.push_back(s);
                // Stops at the first match, so a levelID listed by two profiles does not copy the
                // state twice.
                break;
            }
    }
    // `kept` is a subset in the same order, so an equal size means that nothing was dropped and
    // the list can stay as it is.
    if (kept.size() != levelStates.size()) levelStates = std::move(kept);
}

bool SaveState::Save() {
    if (!main_) {
        engine::Log::Error("There is no saved progress to write");
        return false;
    }
    // Without the tuning asset, fixed limits stand in, so the save can still go ahead.
    const int inventoryLimit = GameSettings::main ? GameSettings::main->maxInventoryValue : 9999999;
    const int spiceLimit = GameSettings::main ? GameSettings::main->maxSpiceValue : 99;
    // The caps are applied to the live record itself, so the game goes on with the capped amounts
    // after saving.
    main_->inventory.ApplyLimits(inventoryLimit, spiceLimit);
    engine::PreferenceStore& store = engine::PreferenceStore::Get();
    // SetString hands the text to the store and Flush commits it; the result of Save depends on
    // the commit. The live record stays in memory when that fails.
    store.SetString(Key, ToStoredText(*main_));
    if (!store.Flush()) {
        engine::Log::Error("The saved progress could not be written to {}", store.path());
        return false;
    }
    return true;
}

void SaveState::Clear() {
    // The old record is destroyed here, so pointers into it must not be used after this call.
    main_ = std::make_unique<SaveState>();
}

SaveState::LevelState* SaveState::GetLevelState(int slotIndex) {
    // With three slots, index 7 leads to slot 0 and not to null, so a non-null result does not
    // prove that the asked slot exists.
    const int i = CheckStoredIndex(slotIndex, levelStates.size(), "save slot");
    if (i < 0) return nullptr;
    std::optional<LevelState>& slot = levelStates[static_cast<size_t>(i)];
    // The pointer refers into levelStates and is good only until that list is resized or replaced.
    return slot ? &*slot : nullptr;
}

// Shuffle and app-update gardens share one set of markers: a garden marked through either setter
// is reported by both queries.
bool SaveState::IsRewardedShuffleGarden(const StageProfile* stage) const {
    return lightCatcherState.IsRewardedStage(stage);
}

bool SaveState::IsRewardedAppUpdateGarden(const StageProfile* stage) const {
    return lightCatcherState.IsRewardedStage(stage);
}

void SaveState::SetRewardShuffleGarden(const StageProfile* stage) {
    lightCatcherState.RewardStage(stage);
}

void SaveState::SetRewardAppUpdateGarden(const StageProfile* stage) {
    lightCatcherState.RewardStage(stage);
}

std::vector<std::shared_ptr<StageProfile>> SaveState::GetAvailableStageList() const {
    std::vector<std::shared_ptr<StageProfile>> out;
    if (!AssetList::main) return out;
    // Null when there is no tuning asset or no reward list; then no profile counts as a reward and
    // all of them are offered.
    const auto* rewards = GameSettings::main && GameSettings::main->lightCatcherRewardStages
                              ? &*GameSettings::main->lightCatcherRewardStages
                              : nullptr;
    for (const auto& p : AssetList::main->levelStageProfiles) {
        if (!p) continue;
        bool isReward = false;
        if (rewards)
            for (const auto& r : *rewards)
                if (r && (r == p || r->levelID == p->levelID)) isReward = true;
        if (!isReward || lightCatcherState.IsRewardedStage(p->levelID)) out.push_back(p);
    }
    return out;
}

// Uses the same marker as a normal reward, so GetAvailableStageList offers these gardens from then
// on.
void SaveState::DEBUG_FullStageUnlock() {
    if (!GameSettings::main || !GameSettings::main->lightCatcherRewardStages) return;
    for (const auto& stage : *GameSettings::main->lightCatcherRewardStages)
        if (stage) lightCatcherState.RewardStage(stage.get());
}

void SaveState::DEBUG_GenerateAllLevelStates(int variation) {
    std::vector<std::shared_ptr<StageProfile>> profiles;
    if (AssetList::main) profiles = AssetList::main->levelStageProfiles;
    const int attempts = GameSettings::main ? GameSettings::main->stageAttemptCount : 0;
    // The old states go first, so without an asset registry the list ends up empty.
    levelStates.clear();
    for (size_t i = 0; i < profiles.size(); ++i) {
        // A null profile still gets a state, with a default id, so that each state's position and
        // menuSlotIndex agree with the registry order.
        LevelState state(profiles[i] ? profiles[i]->levelID : IntHash());
        state.menuSlotIndex = static_cast<int32_t>(i);
        state.remainingAttempts = attempts;
        state.variation = variation;
        levelStates.push_back(std::move(state));
    }
}

void SaveState::DEBUG_LightCatcherAbilityUnlock() {
    if (!GameSettings::main || !GameSettings::main->lightCatcherRewardAbilities) return;
    for (const auto& ability : *GameSettings::main->lightCatcherRewardAbilities)
        if (ability) lightCatcherState.RewardAbility(ability.get());
}

void SaveState::DEBUG_SetAbilityAmountAll(int min, int max) {
    if (!GameSettings::main || !GameSettings::main->abilities) return;
    // Sorting the bounds lets the caller pass them in either order.
    const int lo = std::min(min, max);
    const int hi = std::max(min, max);
    for (const auto& ability : *GameSettings::main->abilities) {
        if (!ability) continue;
        // The upper bound of Range is not drawn, hence the + 1. With 2 and 4 the uses are 2, 3 or
        // 4; 3 uses of an ability that requires 10 store 30 fragments.
        const int uses = engine::Random::Range(lo, hi + 1);
        inventory.SetAbilityFragments(ability->id, uses * ability->requirement);
    }
}

}  // namespace Tamsel

using Tamsel::SaveState;
// Registered under their own names; stored as the record's "info" and "shopInfo".
using SaveStateInfo = Tamsel::SaveState::Info;
using SaveStateShopInfo = Tamsel::SaveState::ShopInfo;

// These values are saved with the record but replaced by AfterLoad, so what a loaded text holds
// here does not last.
ENGINE_REGISTER(SaveStateInfo, void) {
    type.Field("gameVersion", &SaveStateInfo::gameVersion);
    type.Field("deviceID", &SaveStateInfo::deviceID);
    type.Field("deviceName", &SaveStateInfo::deviceName);
}

// Each daily-sale or free-pack slot is spread over parallel lists, spices and flags, that share
// one index.
ENGINE_REGISTER(SaveStateShopInfo, void) {
    type.Field("dailySaleDate", &SaveStateShopInfo::dailySaleDate);
    type.Field("dailySaleSpices", &SaveStateShopInfo::dailySaleSpices);
    type.Field("dailySaleHasPurchased", &SaveStateShopInfo::dailySaleHasPurchased);
    type.Field("isNotificationActive", &SaveStateShopInfo::isNotificationActive);
    type.Field("freePackReferenceDate", &SaveStateShopInfo::freePackReferenceDate);
    type.Field("freePackSpices", &SaveStateShopInfo::freePackSpices);
    type.Field("freePackHasUsed", &SaveStateShopInfo::freePackHasUsed);
}

// The names given here identify the fields in the stored form, so renaming one would cut existing
// saves off from that value. A new member of SaveState is not stored until it is listed here.
ENGINE_REGISTER(SaveState, void) {
    type.Field("info", &SaveState::info);
    type.Field("shopInfo", &SaveState::shopInfo);
    type.Field("inventory", &SaveState::inventory);
    type.Field("levelStates", &SaveState::levelStates);
    type.Field("menuLevelCount", &SaveState::menuLevelCount);
    type.Field("lightCatcherState", &SaveState::lightCatcherState);
    type.Field("progress", &SaveState::progress);
    type.Field("infiniteModeState", &SaveState::infiniteModeState);
    type.Field("lifetimeStagesCompleted", &SaveState::lifetimeStagesCompleted);
    type.Field("hasGeneratedTutorial", &SaveState::hasGeneratedTutorial);
    type.Field("hasCompletedTutorial", &SaveState::hasCompletedTutorial);
}
