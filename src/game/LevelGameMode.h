#pragma once
// The timed stage's game mode.
// Stand-in: its singleton and the pollen tally the pollen bridge credits; the timer, victory
// and rewards come with the stage work (which also puts the playable mode between it and the
// base).

#include "game/PlayableGameMode.h"

namespace Tamsel {

class LevelGameMode : public PlayableGameMode {
public:
    static inline engine::Ref<LevelGameMode> main;

    int pollenCollected = 0;

    void Awake() override;
};

}  // namespace Tamsel
