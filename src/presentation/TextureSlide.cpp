/*
 * Computes the texture offset from the total level time instead of adding up steps, so uneven
 * frames cause no drift.
 */
#include "presentation/TextureSlide.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Tamsel {

ENGINE_REGISTER(TextureSlide, engine::Behaviour) {
    type.Field("offset", &TextureSlide::offset);
}

void TextureSlide::Awake() {
    // Without a renderer or a shared material, `material` is not set here, and LateUpdate skips a
    // null one.
    if (engine::Renderer* r = GetComponent<engine::Renderer>(); r && r->sharedMaterial())
        material = r->material();
}

void TextureSlide::LateUpdate() {
    if (material) material->SetTextureOffset("_MainTex", offset * engine::Time::levelTime());
}

}  // namespace Tamsel
