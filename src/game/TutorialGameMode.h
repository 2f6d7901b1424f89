#pragma once
// The game mode of the tutorial stages.
// Stand-in: its scene singleton and the palette that stage events blend from; the mode itself
// comes with the tutorial work.

#include <memory>

#include "engine/core/Object.h"
#include "game/PlayableGameMode.h"

namespace Tamsel {

class Palette;

class TutorialGameMode : public PlayableGameMode {
public:
    static inline engine::Ref<TutorialGameMode> main;

    // The tutorial's only palette.
    std::shared_ptr<Palette> palette;

    std::shared_ptr<Palette> GetPalette() const override { return palette; }
};

}  // namespace Tamsel
