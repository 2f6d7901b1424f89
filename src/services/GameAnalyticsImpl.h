#pragma once
// The analytics sink: turns each game event into a progression, design or resource event of
// the platform's analytics service. The first instance wins and lives across scene loads; a
// later one destroys its object at once. Nothing is sent until Initialize (the game calls it
// only with the player's consent); events before it are lost, not kept.

#include <string>
#include <string_view>
#include <utility>

#include "services/GameAnalyticsInterface.h"

namespace Tamsel {

class GameAnalyticsImpl : public GameAnalyticsInterface {
public:
    // Events are sent only while it is true.
    static inline bool sessionActive = false;

    void Initialize() override;
    void BeginSession() override;
    void EndSession() override;
    void OnStageStart(int stageID, int variationID) override;
    void OnStageComplete(int stageID, int variationID, int pollenCollected) override;
    void OnStageFail(int stageID, int variationID, int pollenCollected) override;
    void OnTutorialStart(int index) override;
    void OnTutorialComplete(int index, int totalCompleted) override;
    void OnTutorialFlag(ProgressKey key) override;
    void OnCharacterGet(int characterID) override;
    void OnCharacterUse(int characterID) override;
    void OnLevelUp(int level) override;
    void OnSpiceGet(const Ability& spice) override;
    void OnSpiceUse(const Ability& spice) override;
    void OnConfirmCamera() override;
    void OnConfirmSharePhoto() override;
    void OnColorCatcherFull() override;
    void ForcedUpdate(const GameVersion& version, bool accepted) override;
    void OnStageReward(int crystal, int seed) override;
    void OnFragmentAlter(const Ability& ability, int fragments) override;

    void Awake() override;

    // "7" -> "007"; longer numbers stay as they are.
    static std::string FormatInt(int i);
    // "SPICE_hover" -> "SpiceHover": each part between underscores capitalised and joined; a
    // text without "_" is returned unchanged; only underscores gives "X".
    static std::string FormatString(std::string_view str);
    // The two progression names: "Stage007", "Variation002".
    static std::pair<std::string, std::string> StringifyStage(int stageID, int variationID);

    // The record's analytics calls (the save links) go to both sinks; set when the first
    // sink is made.
    static void LinkSaveRecord();

private:
    static void Design(const std::string& id);
    static void Progression(const char* status, int stageID, int variationID, const int* score);
    static void Resource(bool source, const char* currency, double amount, const char* itemType,
                         const std::string& itemId);
};

}  // namespace Tamsel
