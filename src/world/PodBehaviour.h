#pragma once
// The plain pod: bursts on any contact, with its body or the player's silk.

#include "world/PodBase.h"

namespace Tamsel {

class PodBehaviour : public PodBase {
public:
    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override;
    void OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool on_enter) override;
    void OnPlayerSilkHit(PlayerBehaviour* player) override;
};

}  // namespace Tamsel
