/*
 * Registers the mesh-drawing UI element with reflection as a Graphic, exposing its mesh.
 */
#include "engine/ui/CanvasMeshRenderer.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Mesh.h"

namespace engine {

ENGINE_REGISTER(CanvasMeshRenderer, Graphic) {
    type.Field("mesh", &CanvasMeshRenderer::mesh);
}

}  // namespace engine
