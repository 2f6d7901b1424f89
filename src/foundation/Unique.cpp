#include "foundation/Unique.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Tamsel {
namespace {

// Every IUnique component under the roots of the scene, inactive objects included.
std::vector<IUnique*> SceneUniques(const IUnique* unique) {
    auto* component = dynamic_cast<const engine::Component*>(unique);
    engine::Scene* scene = component ? component->gameObject().scene() : &engine::World::Get().activeScene();
    std::vector<IUnique*> out;
    if (!scene) return out;
    for (engine::SceneObject* root : scene->GetRootGameObjects())
        root->GetComponentsInChildren<IUnique>(out, true);
    return out;
}

}  // namespace

void Unique::Ensure(IUnique* unique) {
    if (!unique || unique->uniqueID()) return;
    std::vector<IUnique*> all = SceneUniques(unique);
    unique->SetUniqueID(IntHash::Random());
    // Draw again until a full walk meets no other holder of the identifier.
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] == unique || all[i]->uniqueID() != unique->uniqueID()) continue;
        unique->SetUniqueID(IntHash::Random());
        i = static_cast<size_t>(-1);
    }
}

}  // namespace Tamsel
