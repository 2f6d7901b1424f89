/*
 * Runs the base setup, then writes localScale() to the transform and gives the sprite a shared
 * material, taking the renderer's default when MaterialList offers none.
 */
#include "debug/SandboxStageObject.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/MaterialList.h"

namespace Tamsel {

void SandboxStageObject::InitializeComponents() {
    ObjectBehaviour::InitializeComponents();
    transform().SetLocalScale({localScale().x, localScale().y, 1.0f});
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    // An object without a sprite still gets its scale; only the material step is skipped.
    if (!sprite) return;
    std::shared_ptr<engine::Material> base = MaterialList::main && MaterialList::main->spriteMaterial
                                                 ? MaterialList::main->spriteMaterial
                                                 : engine::SpriteRenderer::defaultMaterial();
    ApplyMaterialShared(sprite, base, 0);
}

ENGINE_REGISTER(SandboxStageObject, ObjectBehaviour) {}

}  // namespace Tamsel
