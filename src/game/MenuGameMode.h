#pragma once
// The older vertically scrolling garden mode. No scene flow creates it and nothing sets
// `main`, so the world components that ask for it (the spice-bag pickup's tap) always find
// none.
// Stand-in: the singleton and the gate-animation flag those components read; the rest of
// the mode comes with the title work.

#include "engine/core/Object.h"
#include "game/GameMode.h"

namespace Tamsel {

class MenuGameMode : public GameMode {
public:
    static inline engine::Ref<MenuGameMode> main;

    bool stageGateAnimationPlaying() const { return stageGateAnimationPlayingValue; }

protected:
    bool stageGateAnimationPlayingValue = false;
};

}  // namespace Tamsel
