#pragma once
// The large crystal: worth more, with an object of its own shown on pick-up.

#include "engine/core/Object.h"
#include "world/CrystalBehaviour.h"

namespace engine {
class SceneObject;
}

namespace Tamsel {

class LargeCrystalBehaviour : public CrystalBehaviour {
public:
    engine::Ref<engine::SceneObject> pickupAnimObject;

    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override;
    void InitEntity() override;

protected:
    void OnPickup(PlayerBehaviour* player) override;
};

}  // namespace Tamsel
