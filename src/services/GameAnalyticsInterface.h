#pragma once
// The game's one analytics sink: one operation per game event, reached through `main`.
// Callers never test consent; the implementation drops what it must not send.

#include "data/ProgressKey.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tamsel {

class Ability;
struct GameVersion;

class GameAnalyticsInterface : public engine::Behaviour {
public:
    // Set by the implementation when it is created; empty until the game mode makes it.
    static inline engine::Ref<GameAnalyticsInterface> main;
    // Names the build condition under which the sink is built in.
    static constexpr const char* Condition = "TAMSEL_USE_GA";

    virtual void Initialize() = 0;
    virtual void BeginSession() = 0;
    virtual void EndSession() = 0;
    virtual void OnStageStart(int stageID, int variationID) = 0;
    virtual void OnStageComplete(int stageID, int variationID, int pollenCollected) = 0;
    virtual void OnStageFail(int stageID, int variationID, int pollenCollected) = 0;
    virtual void OnTutorialStart(int index) = 0;
    virtual void OnTutorialComplete(int index, int totalCompleted) = 0;
    virtual void OnTutorialFlag(ProgressKey key) = 0;
    virtual void OnCharacterGet(int characterID) = 0;
    virtual void OnCharacterUse(int characterID) = 0;
    virtual void OnLevelUp(int level) = 0;
    virtual void OnSpiceGet(const Ability& spice) = 0;
    virtual void OnSpiceUse(const Ability& spice) = 0;
    virtual void OnConfirmCamera() = 0;
    virtual void OnConfirmSharePhoto() = 0;
    virtual void OnColorCatcherFull() = 0;
    virtual void ForcedUpdate(const GameVersion& version, bool accepted) = 0;
    virtual void OnStageReward(int crystal, int seed) = 0;
    virtual void OnFragmentAlter(const Ability& ability, int fragments) = 0;
};

}  // namespace Tamsel
