#pragma once
// The engine's own analytics: custom events (a name and named values) sent only while the
// tuning asset's `engineAnalytics` is set, and by the service only with the player's
// consent. Spice unlocks and uses are counted between two submits and sent at a stage's end.

#include <string>
#include <utility>
#include <vector>

#include "data/ProgressKey.h"
#include "engine/platform/AnalyticsService.h"

namespace Tamsel {

class Ability;

class EngineAnalytics {
public:
    static constexpr const char* Condition = "TAMSEL_USE_UA";

    struct StageComplete {
        int seedAmount = 0;
        int crystalAmount = 0;
        int pollenAmount = 0;
        float playLength = 0.0f;
    };
    struct StageTimeout {
        std::string timeUpType;
        int seedAmount = 0;
        int crystalAmount = 0;
        int pollenAmount = 0;
        float playLength = 0.0f;
    };

    // Ability asset name -> count, in the order first seen.
    using Cache = std::vector<std::pair<std::string, int>>;
    static inline Cache spiceGetCache;
    static inline Cache spiceUseCache;

    static void OnTutorialFlag(ProgressKey key);
    static void OnStageBegin(int stageID, int variationID, int characterID);
    static void OnStageComplete(int stageID, int variationID, int characterID,
                                const StageComplete& stageComplete);
    static void OnStageTimeout(int stageID, int variationID, int characterID,
                               const StageTimeout& stageTimeout);
    static void OnSpiceBagGet(int index);
    static void OnSpiceGet(const Ability& spice);
    static void OnSpiceUse(const Ability& spice);
    static void SubmitSpice();
    static void OnPlayerLevel(int level);
    static void SubmitColorCatcherUsage(int confirm, int cancel);

    // "Stage3_Var1".
    static std::string StringifyStage(int stageID, int variationID);
    // "Character2".
    static std::string StringifyCharacter(int characterID);
    // One entry per field, in declared order, keyed by the field's name.
    static engine::AnalyticsService::Values StructToDictionary(const StageComplete& record);
    static engine::AnalyticsService::Values StructToDictionary(const StageTimeout& record);

private:
    static bool enabled();
    static void Send(const std::string& name, engine::AnalyticsService::Values values);
};

}  // namespace Tamsel
