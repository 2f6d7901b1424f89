/*
 * Builds events from names and typed values and reports them to the analytics service's engine
 * sink. Most go out as they happen, but spice gets and uses are only counted, in two static caches
 * which SubmitSpice sends as one event each and then empties. Send does not look at enabled(), so
 * each handler has to check it first.
 */
#include "services/EngineAnalytics.h"

#include "data/Ability.h"
#include "data/GameSettings.h"
#include "services/AnalyticsAttribute.h"

namespace Tamsel {

namespace {

using Values = engine::AnalyticsService::Values;

// A linear search keeps the names in the order first seen: A, B, A gives A = 2, B = 1.
void Count(EngineAnalytics::Cache& cache, const std::string& name) {
    for (auto& [key, count] : cache)
        if (key == name) {
            ++count;
            return;
        }
    cache.emplace_back(name, 1);
}

// The ids are part of the value's name and the value is a constant 1. Stage 3, variation 1 and
// character 2 append Stage3_Var1 = 1 and Character2 = 1 after whatever the list already holds.
void AddStage(Values& values, int stageID, int variationID, int characterID) {
    values.emplace_back(EngineAnalytics::StringifyStage(stageID, variationID), int64_t{1});
    values.emplace_back(EngineAnalytics::StringifyCharacter(characterID), int64_t{1});
}

}  // namespace

// Also false while there is no settings object, so events at that time are dropped.
bool EngineAnalytics::enabled() {
    return GameSettings::main && GameSettings::main->engineAnalytics;
}

void EngineAnalytics::Send(const std::string& name, Values values) {
    engine::AnalyticsService::Get().Report(
        {engine::AnalyticsService::Sink::Engine, "custom", {name}, std::move(values)});
}

std::string EngineAnalytics::StringifyStage(int stageID, int variationID) {
    return "Stage" + std::to_string(stageID) + "_Var" + std::to_string(variationID);
}

std::string EngineAnalytics::StringifyCharacter(int characterID) {
    return "Character" + std::to_string(characterID);
}

// Counts are widened to 64-bit integers and the length to double; the braces would reject a
// conversion that could lose digits.
Values EngineAnalytics::StructToDictionary(const StageComplete& r) {
    return {{"seedAmount", int64_t{r.seedAmount}},
            {"crystalAmount", int64_t{r.crystalAmount}},
            {"pollenAmount", int64_t{r.pollenAmount}},
            {"playLength", double{r.playLength}}};
}

Values EngineAnalytics::StructToDictionary(const StageTimeout& r) {
    return {{"timeUpType", r.timeUpType},
            {"seedAmount", int64_t{r.seedAmount}},
            {"crystalAmount", int64_t{r.crystalAmount}},
            {"pollenAmount", int64_t{r.pollenAmount}},
            {"playLength", double{r.playLength}}};
}

void EngineAnalytics::OnTutorialFlag(ProgressKey key) {
    if (!enabled() || key == ProgressKey::NONE || !AnalyticsAttribute::IsAnalyticsKey(key)) return;
    Send("TutorialProgress", {{ProgressKeyName(key), int64_t{1}}});
}

void EngineAnalytics::OnStageBegin(int stageID, int variationID, int characterID) {
    if (!enabled()) return;
    Values values;
    AddStage(values, stageID, variationID, characterID);
    Send("StageStart", std::move(values));
}

void EngineAnalytics::OnStageComplete(int stageID, int variationID, int characterID,
                                      const StageComplete& stageComplete) {
    if (!enabled()) return;
    Values values = StructToDictionary(stageComplete);
    AddStage(values, stageID, variationID, characterID);
    Send("StageComplete", std::move(values));
}

void EngineAnalytics::OnStageTimeout(int stageID, int variationID, int characterID,
                                     const StageTimeout& stageTimeout) {
    if (!enabled()) return;
    Values values = StructToDictionary(stageTimeout);
    AddStage(values, stageID, variationID, characterID);
    Send("StageTimeout", std::move(values));
}

// The index goes into the value's name: bag 4 is sent as SpiceBag4 = 1.
void EngineAnalytics::OnSpiceBagGet(int index) {
    if (enabled()) Send("SpiceBagGet", {{"SpiceBag" + std::to_string(index), int64_t{1}}});
}

// Gets made while analytics is off are not counted later.
void EngineAnalytics::OnSpiceGet(const Ability& spice) {
    if (enabled()) Count(spiceGetCache, spice.name());
}

void EngineAnalytics::OnSpiceUse(const Ability& spice) {
    if (enabled()) Count(spiceUseCache, spice.name());
}

// When analytics is off this returns before touching the caches, so counts already gathered wait
// for the next submit with it on.
void EngineAnalytics::SubmitSpice() {
    if (!enabled()) return;
    // The pairs hold pointers, so the clear below empties the static caches themselves and not
    // copies.
    for (auto [cache, name] :
         {std::pair{&spiceGetCache, "SpiceGet"}, std::pair{&spiceUseCache, "SpiceUse"}}) {
        // No event is sent for a cache without entries.
        if (cache->empty()) continue;
        Values values;
        for (const auto& [key, count] : *cache) values.emplace_back(key, int64_t{count});
        Send(name, std::move(values));
        cache->clear();
    }
}

void EngineAnalytics::OnPlayerLevel(int level) {
    if (enabled()) Send("PLAYER_LEVEL", {{"PlayerLevel", int64_t{level}}});
}

// Both totals are sent as given, even when they are zero.
void EngineAnalytics::SubmitColorCatcherUsage(int confirm, int cancel) {
    if (enabled()) Send("COLOR_CATCHER_USAGE", {{"Confirm", int64_t{confirm}}, {"Cancel", int64_t{cancel}}});
}

}  // namespace Tamsel
