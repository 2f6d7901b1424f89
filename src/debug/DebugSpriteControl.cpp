/*
 * Steps a texture offset across the cells of a sheet as time passes. Start checks the renderer,
 * its material and the cell counts, then sets the texture scale to one cell; Update advances t and
 * moves the offset to the cell that Offset gives. When a check fails the component is disabled and
 * count stays 0, which Update also tests.
 */
#include "debug/DebugSpriteControl.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Tamsel {

namespace {

// The corner arrays share their indices, and the two triangles meet along the diagonal from corner
// 0 to corner 2.
void FillQuad(engine::Mesh& mesh) {
    const engine::Vector3 positions[] = {
        {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    const engine::Vector2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const engine::Color colors[] = {engine::Color::white(), engine::Color::white(), engine::Color::white(),
                                    engine::Color::white()};
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    mesh.SetVertices(positions);
    mesh.SetUVs(0, uvs);
    mesh.SetColors(colors);
    mesh.SetTriangles(triangles);
}

}  // namespace

void DebugSpriteControl::Start() {
    engine::MeshRenderer* renderer = meshRenderer.get();
    if (!renderer) {
        SetEnabled(false);
        return;
    }
    if (!renderer->sharedMaterial()) {
        SetEnabled(false);
        return;
    }
    // A sheet without cells cannot be played (and would divide by zero).
    if (width < 1 || height < 1) {
        engine::Log::Warning("{}: a sprite sheet of {} x {} cells cannot play", gameObject().name(), width,
                             height);
        SetEnabled(false);
        return;
    }
    if (auto* filter = renderer->gameObject().GetComponent<engine::MeshFilter>();
        filter && filter->mesh()->vertexCount() == 0)
        FillQuad(*filter->mesh());
    count = width * height;
    uv = {1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)};
    renderer->material()->SetTextureScale("_MainTex", uv);
    renderer->material()->SetTextureOffset("_MainTex", Offset(0, width, uv));
}

void DebugSpriteControl::Update() {
    engine::MeshRenderer* renderer = meshRenderer.get();
    if (!renderer || count <= 0) return;
    t += engine::Time::deltaTime() * speed;
    int frame = static_cast<int>(std::floor(t));
    if (loop) {
        frame %= count;
        // The remainder takes the sign of the dividend, so a negative speed gives negative frames:
        // with 8 cells, frame -1 becomes 7.
        if (frame < 0) frame += count;
    } else if (frame >= count) {
        engine::Object::Destroy(&gameObject());
        // Returns at once so that no offset past the last cell is set on the object being
        // destroyed.
        return;
    }
    renderer->material()->SetTextureOffset("_MainTex", Offset(frame, width, uv));
}

// With 4 columns and 2 rows a cell is {0.25, 0.5}, so frame 5 is column 1, row 1 and gives {0.25,
// 0.5}. The width must not be zero.
engine::Vector2 DebugSpriteControl::Offset(int frame, int width, engine::Vector2 cell) {
    return {static_cast<float>(frame % width) * cell.x, static_cast<float>(frame / width) * cell.y};
}

ENGINE_REGISTER(DebugSpriteControl, engine::Behaviour) {
    type.Field("meshRenderer", &DebugSpriteControl::meshRenderer);
    type.Field("width", &DebugSpriteControl::width);
    type.Field("height", &DebugSpriteControl::height);
    type.Field("speed", &DebugSpriteControl::speed);
    type.Field("loop", &DebugSpriteControl::loop);
}

}  // namespace Tamsel
