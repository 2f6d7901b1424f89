#pragma once
// The mode of the flying scenes, between the game-mode base and the stage modes.
// Stand-in: the saved player attach only (markers reported during play are kept once; the
// restored ones fire their attach events once the objects have initialised); the stage
// set-up, player spawn and per-scene saving come with the playable-mode work.

#include <vector>

#include "foundation/IntHash.h"
#include "game/GameMode.h"

namespace Tamsel {

class ObjectSavePlayerAttach;

class PlayableGameMode : public GameMode {
public:
    static inline engine::Ref<PlayableGameMode> main;

    // Markers the player attached to in this visit, each once.
    std::vector<IntHash> savedPlayerAttachIds;
    // Markers of an earlier visit whose attach events run again at stage start.
    std::vector<IntHash> restoredPlayerAttachIds;

    void Awake() override;
    void PostInitializeObjects() override;
    virtual void OnSavePlayerAttachObject(ObjectSavePlayerAttach* marker);
};

}  // namespace Tamsel
