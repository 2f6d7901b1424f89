/*
 * Builds a flat strip mesh once and then sways it together with the panel. Start creates the mesh
 * and a private material and hands both to the canvas renderer; Step, run there and in each
 * Update, derives one angle from the time and uses it for both the panel's rectangle and the two
 * shader bones, so plant and panel move as one.
 */
#include "levelselect/AbilitySelectRenderer.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/CanvasMeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Mathf2.h"
#include "foundation/Trigonometrics.h"

namespace Tamsel {

void AbilitySelectRenderer::Start() {
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector2> uvs;
    // Each row adds a left and a right vertex, with t running from 0 to 1; a weedWidth of 3 makes
    // the strip 6 wide.
    for (int i = 0; i < Rows; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(Rows - 1);
        positions.push_back({-weedWidth, t, 0.01f});
        positions.push_back({weedWidth, t, 0.01f});
        uvs.push_back({-1.0f, t});
        uvs.push_back({1.0f, t});
    }
    std::vector<uint32_t> triangles;
    // Two triangles join neighbouring rows with the same winding: 0, 1, 2 and 2, 1, 3 come first.
    // The last start is 56, ending at vertex 59 of 60.
    for (uint32_t i = 0; i + 3 < 2 * Rows; i += 2) {
        triangles.insert(triangles.end(), {i, i + 1, i + 2});
        triangles.insert(triangles.end(), {i + 2, i + 1, i + 3});
    }
    mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(positions);
    mesh->SetUVs(0, uvs);
    mesh->SetIndices(triangles);
    // The shader moves the strip along the bones: bounds around everything the sway reaches,
    // so the canvas orders it against what it covers.
    mesh->SetBounds(
        engine::Bounds({0.0f, -StemLength / 2.0f, 0.0f}, {2.0f * StemLength, 1.5f * StemLength, 1.0f}));
    mesh->UploadMeshData(false);
    // An instance of its own: the bones are this plant's, never the shared material's.
    if (material) instance_ = std::make_shared<engine::Material>(*material);
    if (engine::CanvasMeshRenderer* r = canvasRenderer.get()) {
        r->Clear();
        r->SetMesh(mesh);
        r->material = instance_;
    }
    // Places panel and bones at once; it comes after the material instance exists, which Step
    // writes to.
    Step();
}

void AbilitySelectRenderer::Update() {
    Step();
}

void AbilitySelectRenderer::Step() {
    // swayAmplitude scales the time and so sets the speed; swayAngle sets how far the plant leans,
    // in radians.
    const float a = Trigonometrics::Sin(engine::Time::unscaledTime() * swayAmplitude) * swayAngle;
    const engine::Vector2 root(0.0f, -StemLength);
    // A stem that leaves the root straight and bends evenly by a has its chord at a / 2, so an
    // angle of 0.1 places the panel along 0.05 while the tip points along 0.1.
    const engine::Vector2 position = root + Mathf2::AngleVec(a / 2.0f) * StemLength;
    if (engine::RectTransform* panel = abilitySelect.get()) {
        panel->anchoredPosition = position;
        // Converts radians to degrees: an angle of 0.1 turns the panel by about -5.73.
        panel->gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, -a * 57.29578f});
    }
    const engine::Vector2 tip = Mathf2::AngleVec(a);
    // A bone holds a place in x and y and a direction in z and w; the root's direction stays (0,
    // 1).
    bones_[0] = {root.x, root.y, 0.0f, 1.0f};
    bones_[1] = {position.x, position.y, tip.x, tip.y};
    if (instance_) instance_->SetVectorArray(boneID, bones_);
}

ENGINE_REGISTER(AbilitySelectRenderer, engine::Behaviour) {
    type.Field("canvasRenderer", &AbilitySelectRenderer::canvasRenderer);
    type.Field("material", &AbilitySelectRenderer::material);
    type.Field("abilitySelect", &AbilitySelectRenderer::abilitySelect);
    type.Field("weedWidth", &AbilitySelectRenderer::weedWidth);
    type.Field("swayAngle", &AbilitySelectRenderer::swayAngle);
    type.Field("swayAmplitude", &AbilitySelectRenderer::swayAmplitude);
}

}  // namespace Tamsel
