#pragma once
// The spike pod: its body bursts like a plain pod, but its spikes cut the player's silk unless
// the silk is invincible.

#include "engine/core/Object.h"
#include "world/PodBase.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Tamsel {

class SpikePodBehaviour : public PodBase {
public:
    engine::Ref<engine::SpriteRenderer> animSpriteRenderer;
    std::shared_ptr<engine::Sprite> animSprite;

    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override;
    void OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool on_enter) override;
    void OnPlayerSilkHit(PlayerBehaviour* player) override;
};

}  // namespace Tamsel
