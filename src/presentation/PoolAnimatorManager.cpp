#include "presentation/PoolAnimatorManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"

namespace Tamsel {

engine::SceneObject* PoolAnimatorManager::Play(engine::Vector2 position) {
    if (!template_) return nullptr;
    engine::SceneObject* picked = nullptr;
    for (const auto& ref : instances_)
        if (engine::SceneObject* o = ref.get(); o && !o->activeSelf()) {
            picked = o;
            break;
        }
    if (!picked) {
        picked = engine::Instantiate(*template_);
        if (!picked) return nullptr;
        instances_.emplace_back(picked);
    }
    picked->transform().SetPosition({position.x, position.y, 0.0f});
    picked->SetActive(true);
    return picked;
}

}  // namespace Tamsel
